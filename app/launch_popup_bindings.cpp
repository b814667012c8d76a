#include "app/launch_popup_bindings.h"

#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/module/launch_manager/launch_popup_hosts.h"
#include "app/module/user_account/pages/trade_login/mainland_investor_declaration.h"
#include "app/module/utils/user_account/bcan_manager.h"
#include "app/module/utils/user_account/crpq.h"
#include "app_core/log/qorv_log.h"
#include "app/module/main/upgrade/app_upgrade.h"
#include "app/module/splash_screen/splash_container.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "app/widgets/utils/image_utils.h"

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

}  // namespace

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
  module::LaunchPopupHosts::set(std::move(hosts));
}

}  // namespace qorvi
