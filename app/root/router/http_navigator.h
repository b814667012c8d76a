// Web addresses (http and https only) open in a web window of their own.
#pragma once

#include "app/core/controller/executor.h"

#include <QSize>

namespace qorvi::config {

class HttpNavigator final : public controller::Executor {
public:
  static constexpr QSize kWindowSize{700, 730};

  [[nodiscard]] bool match(const controller::Link& link) const override;
  // A 700 × 730 web window on the address, tagged with it, with an empty title
  // that the page does not change. Fails when the window cannot open.
  [[nodiscard]] QCoro::Task<QVariant> run(controller::Link link) override;
};

}  // namespace qorvi::config
