// Like BatchAssetSubscribe, for ready-made socket subscriptions: one
// registration while it exists, `isSubscribed` is on and the set is not empty;
// pushes forwarded only while subscribed; connection states and quote resets
// are not passed on. A changed set (by subscriber equality, order and repeats
// aside) is applied to the same registration in place.
#pragma once

#include "app/quote/socket/subscriber.h"
#include "app/widgets/quote/quote_registration.h"
#include "app/widgets/watchers/single_child_host.h"

#include <QSet>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::ui {

class RawSubscribe final : public SingleChildHost {
  Q_OBJECT

public:
  struct Params {
    std::vector<quote::Subscriber> subscriptions;
    bool isSubscribed = true;
    std::function<void(const quote::Dispatcher&)> onChanged;
  };

  RawSubscribe(QWidget* child, Params params, QWidget* parent = nullptr);
  ~RawSubscribe() override;

  // The wrapper built again with new parameters.
  void setParams(Params params);
  [[nodiscard]] const Params& params() const { return *_params; }
  [[nodiscard]] bool isRegistered() const { return _registration.isHeld(); }
  [[nodiscard]] const QuoteRegistration& registration() const { return _registration; }

private:
  [[nodiscard]] QuoteRegistration::Callbacks callbacks();
  void apply(bool inputsChanged);

  std::shared_ptr<const Params> _params;
  QSet<quote::Subscriber> _set;
  QuoteRegistration _registration;
};

}  // namespace qorvi::ui
