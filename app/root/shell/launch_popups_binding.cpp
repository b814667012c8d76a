#include "app/root/shell/launch_popups_binding.h"

#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/activity/activity_manager.h"
#include "app/module/_main/pages/landing/landing_page.h"
#include "app/module/_main/pages/navigation_bar/navigation_bar_host.h"
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/module/launch_manager/launch_popup_hosts.h"
#include "app/module/launch_manager/launch_popup_manager.h"
#include "app/module/user_account/pages/trade_login/mainland_investor_declaration.h"
#include "app/module/utils/user_account/bcan_manager.h"
#include "app/module/utils/user_account/crpq.h"
#include "app_core/log/qorv_log.h"
#include "app/module/main/upgrade/app_upgrade.h"
#include "app/module/splash_screen/splash_container.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "app/widgets/utils/image_utils.h"
#include "async/spawn.h"

namespace qorvi {

namespace {

class AppUpgradePrompt final : public module::UpgradePromptHost {
public:
  QCoro::Task<bool> checkNeedUpgrade() override {
    co_return co_await upgrade::AppUpgrade::instance().checkNeedUpgrade();
  }
  QCoro::Task<void> handleFoundUpgrade(QWidget* context) override {
    upgrade::AppUpgrade& upgrade = upgrade::AppUpgrade::instance();
    if (const std::optional<upgrade::AppUpgradeModel> offer = upgrade.cachedOffer()) {
      co_await upgrade.handleUpgrade(context, *offer);
    }
  }
};

class LandingGuide final : public module::LandingGuideHost {
public:
  [[nodiscard]] bool hasLanding() const override { return module::main2::LandingPage::hasLanding(); }
  [[nodiscard]] QWidget* buildGuide(QWidget* parent, std::function<void()> finish) override {
    return new module::main2::LandingPage(false, std::move(finish), parent);
  }
};

// The run's activity manager as the queue's list; loaded once, when the
// queue asks.
class Activities final : public module::ActivityList {
public:
  QCoro::Task<void> loaded() override {
    QCoro::Task<void> loading = _manager.updatePopupActivities();
    co_await std::move(loading);
  }
  QCoro::Task<void> next(QWidget* context) override {
    QCoro::Task<void> showing = _manager.next(context);
    co_await std::move(showing);
  }
  [[nodiscard]] int index() const override { return _manager.position(); }
  [[nodiscard]] int length() const override { return _manager.length(); }

private:
  module::main2::ActivityManager _manager;
};

// The tab layout's root page is on top of the main window's navigator.
bool tabLayoutOnTop() {
  controller::AppController* app = controller::AppController::instance();
  if (!app) return false;
  const std::shared_ptr<controller::Target> home = app->find(QStringLiteral("/main2/"));
  return home && app->appRouter().isTop(*home);
}

}  // namespace

module::main2::NavigationBarHost tabLayoutHost() {
  using module::LaunchPopupManager;
  module::main2::NavigationBarHost host;
  host.visibilityChanged = [](QWidget* context, bool visible) {
    async::spawn(LaunchPopupManager::instance().onNavigationBarVisibilityChanged(context, visible));
  };
  host.buildPopupPage = [](QWidget* parent) -> QWidget* {
    const LaunchPopupManager::PopupPtr current = LaunchPopupManager::instance().currentPopup().value();
    if (!current || !current->isPage() || current->isCompleted()) return nullptr;
    return current->buildPage(parent);
  };
  host.listenCurrentPopup = [](QObject* context, std::function<void()> changed) {
    LaunchPopupManager::instance().currentPopup().listen(context, std::move(changed));
  };
  host.listenShown = [](std::function<void(bool)> shown) {
    return LaunchPopupManager::instance().shown().listen(
        [shown = std::move(shown)](const LaunchPopupManager::PopupPtr& popup) {
          if (popup) shown(popup->type() == u"splash" || popup->type() == u"landing");
        });
  };
  host.queueFinished = [] { return LaunchPopupManager::instance().finished().isCompleted(); };
  host.queueDone = []() -> QCoro::Task<void> {
    const async::Completer<void> finished = LaunchPopupManager::instance().finished();
    co_await finished.future();
  };
  return host;
}

void registerAfterLoginSteps() {
  module::AfterAccountLoginPopupManager::clearSteps();
  // A failed declaration skips the consent check of the same sequence; the
  // questionnaire status is asked whatever happened before.
  static bool declarationFailed = false;
  module::AfterAccountLoginPopupManager::addStep([]() -> QCoro::Task<void> {
    declarationFailed = true;
    QCoro::Task<void> declared = module::user_account::MainlandInvestorDeclarationDialog::showIfNeeded();
    co_await std::move(declared);
    declarationFailed = false;
  });
  module::AfterAccountLoginPopupManager::addStep([]() -> QCoro::Task<void> {
    if (declarationFailed) {
      app_core::QORVLog::error(QStringLiteral("after login: the declaration step failed; consent check skipped"));
      co_return;
    }
    QCoro::Task<void> checked = module::BCanManager::shared().getBcanProtocolStatus();
    co_await std::move(checked);
  });
  module::AfterAccountLoginPopupManager::addStep([]() -> QCoro::Task<void> {
    QCoro::Task<void> asked = module::Crpq::showCRPQStatusDialog();
    co_await std::move(asked);
  });
}

void bindLaunchPopups() {
  registerAfterLoginSteps();
  splash::SplashScreenManagerImp::Hooks splashHooks = splash::SplashScreenManagerImp::hooks();
  splashHooks.decodeImage = [](QString file) { return ui::ImageUtils::decodeImage(std::move(file)); };
  splash::SplashScreenManagerImp::setHooks(std::move(splashHooks));

  module::LaunchPopupHosts hosts = module::LaunchPopupHosts::get();
  hosts.upgrade = std::make_shared<AppUpgradePrompt>();
  hosts.splashPage = [](QWidget* parent, async::Completer<void> done) -> QWidget* {
    return new module::splash_screen::SplashContainer(std::move(done), parent);
  };
  hosts.landing = std::make_shared<LandingGuide>();
  hosts.activities = [] { return std::make_shared<Activities>(); };
  hosts.homeOnTop = &tabLayoutOnTop;
  module::LaunchPopupHosts::set(std::move(hosts));
  module::main2::NavigationBarHost::set(tabLayoutHost());
}

}  // namespace qorvi
