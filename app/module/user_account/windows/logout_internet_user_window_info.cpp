#include "app/module/user_account/windows/logout_internet_user_window_info.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/user_account/pages/logout_user/logout_user_page.h"
#include "app/module/user_account/windows/log_off_internet_user_method_group.h"
#include "app/module/utils/user_account/logout_internet_user_window.h"
#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "state/provider_scope.h"

namespace qorvi::module::user_account {

LogoutInternetUserWindowInfo::LogoutInternetUserWindowInfo(std::optional<QString> mobileNo)
    : _mobileNo(std::move(mobileNo)) {}

QString LogoutInternetUserWindowInfo::type() const { return LogoutInternetUserWindow::kType; }

QString LogoutInternetUserWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).window_unregister_title();
}

window::MethodGroupTable LogoutInternetUserWindowInfo::methodGroups() {
  return {{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()},
          {LogoffInternetUserWindowMethods::kGroup, std::make_shared<LogOffInternetUserMethodGroup>()}};
}

void LogoutInternetUserWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<providers::UserManager>(&providers::UserManager::shared());
  scope.provide<providers::CaptchaSwitchManager>(&providers::CaptchaSwitchManager::shared());
}

QWidget* LogoutInternetUserWindowInfo::windowEntry(QWidget* parent) {
  return new LogoutUserContainer(_mobileNo.value_or(QString()), parent);
}

std::shared_ptr<window::WindowInfo> logoutInternetUserWindowInfoCreator(const Json& arguments) {
  std::optional<QString> mobileNo;
  if (arguments.is_object()) {
    if (const auto it = arguments.find("mobileNo"); it != arguments.end() && it->is_string()) {
      mobileNo = QString::fromStdString(it->get<std::string>());
    }
  }
  return std::make_shared<LogoutInternetUserWindowInfo>(std::move(mobileNo));
}

void registerLogoutInternetUserWindow() {
  window::WindowManager::instance().registerWindow(LogoutInternetUserWindow::kType,
                                                   &logoutInternetUserWindowInfoCreator);
}

}  // namespace qorvi::module::user_account
