#include "native_bridge/reachbility_manager.h"

#include "native_bridge/connectivity_platform.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReachability, "qorvi.native_bridge.reachability")

namespace qorvi::native_bridge {

ReachbilityManager::ReachbilityManager(std::shared_ptr<ConnectivityPlatform> platform)
    : _platform(std::move(platform)) {}

ReachbilityManager::~ReachbilityManager() = default;

ReachbilityManager& ReachbilityManager::shared() {
  static ReachbilityManager manager;
  return manager;
}

std::shared_ptr<ConnectivityPlatform> ReachbilityManager::platform() const {
  return _platform ? _platform : ConnectivityPlatform::instance();
}

QCoro::Task<PlatformResult<ReachabilityReport>> ReachbilityManager::status() {
  const std::shared_ptr<ConnectivityPlatform> source = platform();
  co_return co_await source->checkConnectivity();
}

ReachbilityManager::Cancel ReachbilityManager::subscribe(Listener listener) {
  auto subscription = std::make_shared<streams::Subscription>();
  // The listener keeps its own subscription alive: it lasts until cancelled,
  // whether or not the caller keeps the cancel function. Cancelling lets the
  // stream drop the listener, which ends the cycle.
  *subscription = platform()->onConnectivityChanged().listen(
      [subscription, listener = std::move(listener)](const PlatformResult<ReachabilityReport>& report) {
        if (!report) {
          qCWarning(lcReachability).noquote() << "connectivity changes end:" << report.error().message;
          subscription->cancel();
          return;
        }
        listener(*report);
      });
  return [subscription] { subscription->cancel(); };
}

}  // namespace qorvi::native_bridge
