#include "streams/subscription.h"

#include "error_guard/error_guard.h"

namespace qorvi::streams {

namespace {

class CallbackNode final : public detail::SubscriptionNode {
public:
  explicit CallbackNode(std::function<void()> onCancel) : _onCancel(std::move(onCancel)) {}
  void cancel() noexcept override {
    if (auto fn = std::move(_onCancel)) {
      _onCancel = nullptr;
      try {
        fn();
      } catch (...) {
        // Never let it escape through a destructor; the guard still hears of it.
        reportUncaught(std::current_exception());
      }
    }
  }
  [[nodiscard]] bool active() const noexcept override { return static_cast<bool>(_onCancel); }

private:
  std::function<void()> _onCancel;
};

}  // namespace

Subscription Subscription::fromCallback(std::function<void()> onCancel) {
  if (!onCancel) {
    return {};
  }
  return Subscription(std::make_shared<CallbackNode>(std::move(onCancel)));
}

}  // namespace qorvi::streams
