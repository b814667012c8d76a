#include "app/module/main/pages/asset/setting/account_setting_window_info.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/asset/setting/account_setting_container.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "state/provider_scope.h"

namespace qorvi::module::main {

AccountSettingWindowInfo::AccountSettingWindowInfo()
    : _groups{{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()}} {}

QString AccountSettingWindowInfo::type() const { return AccountSettingWindow::kType; }

QString AccountSettingWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).window_account_setting_title();
}

window::MethodGroupTable AccountSettingWindowInfo::methodGroups() { return _groups; }

void AccountSettingWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<providers::AccountManager>(&providers::AccountManager::shared().setWindowCloseOnLogout());
  scope.provide<providers::UserManager>(&providers::UserManager::shared());
  scope.provide<providers::CaptchaSwitchManager>(&providers::CaptchaSwitchManager::shared());
}

QWidget* AccountSettingWindowInfo::windowEntry(QWidget* parent) { return new AccountSettingContainer(parent); }

void AccountSettingWindowInfo::registerWindow() {
  window::WindowManager::instance().registerWindow(
      AccountSettingWindow::kType, [](const Json&) { return std::make_shared<AccountSettingWindowInfo>(); });
}

}  // namespace qorvi::module::main
