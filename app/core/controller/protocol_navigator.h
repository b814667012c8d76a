// In-app links: scheme "qorv", the command as host part, then module and
// route ("qorv://invoke/function/deposit"), optionally followed by query
// parameters that become the text arguments of the page or action.
#pragma once

#include "app/core/controller/executor.h"

namespace qorvi::controller {

// A link to a page meant for developers fails as if the page did not exist,
// unless `reachDevelopmentRoutes` (a development build).
class ProtocolNavigator final : public Executor {
public:
  explicit ProtocolNavigator(QString scheme, bool reachDevelopmentRoutes = kDataReachesDevelopmentRoutes);

  [[nodiscard]] const QString& scheme() const { return _scheme; }

  // The scheme, compared without regard to case.
  [[nodiscard]] bool match(const Link& link) const override;
  // Command, then target, then arguments; the command's operation runs with
  // the interceptors as a direct call would.
  [[nodiscard]] QCoro::Task<QVariant> run(Link link) override;

private:
  QString _scheme;
  bool _reachDevelopmentRoutes;
};

}  // namespace qorvi::controller
