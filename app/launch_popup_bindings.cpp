#include "app/launch_popup_bindings.h"

#include "app/module/launch_manager/launch_popup_hosts.h"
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

void bindLaunchPopups() {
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
