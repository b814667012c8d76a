#include "app/module/launch_manager/launch_popups.h"

#include "app/core/controller/app_controller.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "error_guard/error_guard.h"

namespace qorvi::module {

namespace {

LaunchPopupHosts& launchHostSlot() {
  static LaunchPopupHosts hosts;
  return hosts;
}

QCoro::Task<void> loadInto(std::shared_ptr<ActivityList> activities, async::Completer<void> loaded) {
  try {
    co_await activities->loaded();
  } catch (...) {
    ErrorGuard::instance().reportCurrent();
  }
  loaded.complete();
}

}  // namespace

void LaunchPopupHosts::set(LaunchPopupHosts hosts) { launchHostSlot() = std::move(hosts); }

const LaunchPopupHosts& LaunchPopupHosts::get() { return launchHostSlot(); }

bool launchHomeOnTop() {
  const LaunchPopupHosts& hosts = LaunchPopupHosts::get();
  if (hosts.homeOnTop) return hosts.homeOnTop();
  controller::AppController* controller = controller::AppController::instance();
  if (!controller || !controller->mainRoute()) return false;
  return controller->appRouter().isTop(*controller->mainRoute());
}

QCoro::Task<bool> LandingPopup::needShow() {
  const std::shared_ptr<LandingGuideHost> landing = LaunchPopupHosts::get().landing;
  co_return landing && !landing->hasLanding();
}

QWidget* LandingPopup::buildPage(QWidget* parent) {
  const std::shared_ptr<LandingGuideHost> landing = LaunchPopupHosts::get().landing;
  if (!landing) return nullptr;
  const async::Completer<void> done = completer();
  return landing->buildGuide(parent, [done] { done.complete(); });
}

QCoro::Task<bool> SplashPopup::needShow() {
  const LaunchPopupHosts& hosts = LaunchPopupHosts::get();
  // Nothing could draw it, and the queue would wait on it for good.
  if (!hosts.splashPage) co_return false;
  if (hosts.splashReady) co_return hosts.splashReady();
  const splash::SplashScreenManagerImp& manager = splash::SplashScreenManagerImp::instance();
  co_return manager.showSplash() && manager.hasImage();
}

QWidget* SplashPopup::buildPage(QWidget* parent) {
  const LaunchPopupHosts& hosts = LaunchPopupHosts::get();
  return hosts.splashPage ? hosts.splashPage(parent, completer()) : nullptr;
}

QCoro::Task<bool> UpgradePopup::needShow() {
  const std::shared_ptr<UpgradePromptHost> upgrade = LaunchPopupHosts::get().upgrade;
  if (!upgrade) co_return false;
  co_return co_await upgrade->checkNeedUpgrade();
}

QCoro::Task<void> UpgradePopup::handler(QWidget* context) {
  if (!launchHomeOnTop()) co_return;
  if (const std::shared_ptr<UpgradePromptHost> upgrade = LaunchPopupHosts::get().upgrade) {
    co_await upgrade->handleFoundUpgrade(context);
  }
  complete();
}

ActivityPopup::ActivityPopup() : LaunchPopup(QStringLiteral("activity"), Kind::dialog) {
  const LaunchPopupHosts& hosts = LaunchPopupHosts::get();
  if (hosts.activities) _activities = hosts.activities();
  if (_activities) {
    (void)loadInto(_activities, _loaded);
  } else {
    _loaded.complete();
  }
}

bool ActivityPopup::anyLeft() const { return _activities && _activities->index() < _activities->length(); }

QCoro::Task<bool> ActivityPopup::needShow() {
  co_await _loaded.future();
  co_return anyLeft();
}

QCoro::Task<void> ActivityPopup::handler(QWidget* context) {
  if (!launchHomeOnTop()) co_return;
  // Held across the wait: the pop-up may be dropped meanwhile (tests).
  const std::shared_ptr<ActivityList> activities = _activities;
  if (activities) co_await activities->next(context);
  if (!activities || activities->index() >= activities->length()) complete();
}

}  // namespace qorvi::module
