#include "app/module/user_account/windows/retrieve_window_infos.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/user_account/pages/retrieve_account/retrieve_account.h"
#include "app/module/user_account/pages/retrieve_account_password/retrieve_account_password.h"
#include "app/module/utils/user_account/retrieve_windows.h"
#include "app/providers/account_manager.h"
#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "state/provider_scope.h"

namespace qorvi::module::user_account {

namespace {

void provideShared(state::ProviderScope& scope) {
  scope.provide<providers::AccountManager>(&providers::AccountManager::shared());
  scope.provide<providers::UserManager>(&providers::UserManager::shared());
  scope.provide<providers::CaptchaSwitchManager>(&providers::CaptchaSwitchManager::shared());
}

window::MethodGroupTable sharingGroups() {
  return {{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()}};
}

}  // namespace

QString RetrieveTradeAccountWindowInfo::type() const { return kRetrieveTradeAccountType; }

QString RetrieveTradeAccountWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).window_retrieve_account_title();
}

window::MethodGroupTable RetrieveTradeAccountWindowInfo::methodGroups() { return sharingGroups(); }

void RetrieveTradeAccountWindowInfo::provide(state::ProviderScope& scope) { provideShared(scope); }

QWidget* RetrieveTradeAccountWindowInfo::windowEntry(QWidget* parent) { return new RetrieveAccount(parent); }

RetrieveTradeAccountPasswordWindowInfo::RetrieveTradeAccountPasswordWindowInfo(QString defaultAccount)
    : _defaultAccount(std::move(defaultAccount)) {}

QString RetrieveTradeAccountPasswordWindowInfo::type() const { return kRetrieveTradeAccountPasswordType; }

QString RetrieveTradeAccountPasswordWindowInfo::title(const QWidget* context) const {
  return l10n::L10n::of(context).window_forgot_pwd_title();
}

window::MethodGroupTable RetrieveTradeAccountPasswordWindowInfo::methodGroups() { return sharingGroups(); }

void RetrieveTradeAccountPasswordWindowInfo::provide(state::ProviderScope& scope) { provideShared(scope); }

QWidget* RetrieveTradeAccountPasswordWindowInfo::windowEntry(QWidget* parent) {
  return new RetrieveAccountPassword(_defaultAccount, parent);
}

std::shared_ptr<window::WindowInfo> retrieveTradeAccountWindowInfoCreator(const Json&) {
  return std::make_shared<RetrieveTradeAccountWindowInfo>();
}

std::shared_ptr<window::WindowInfo> retrieveTradeAccountPasswordWindowInfoCreator(const Json& arguments) {
  QString account;
  if (arguments.is_object()) {
    const auto it = arguments.find("defaultAccount");
    if (it != arguments.end() && it->is_string()) account = QString::fromStdString(it->get<std::string>());
  }
  return std::make_shared<RetrieveTradeAccountPasswordWindowInfo>(account);
}

void registerRetrieveWindows() {
  window::WindowManager& manager = window::WindowManager::instance();
  manager.registerWindow(kRetrieveTradeAccountType, &retrieveTradeAccountWindowInfoCreator);
  manager.registerWindow(kRetrieveTradeAccountPasswordType, &retrieveTradeAccountPasswordWindowInfoCreator);
}

}  // namespace qorvi::module::user_account
