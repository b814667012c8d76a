#include "app/module/main/pages/asset/setting/account_setting_method_group.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_info.h"
#include "app/module/utils/user_account/account_requests.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "async/spawn.h"

namespace qorvi::module::main {

using providers::AccountManager;
using providers::AccountPtr;

void AccountSettingMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(AccountSettingWindowMethods::kGroup,
                                              [] { return std::make_shared<AccountSettingMethodGroup>(); });
}

QCoro::Task<Json> AccountSettingMethodGroup::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  AccountManager& accounts = AccountManager::shared();
  const QString accountNo = core::asString(data, "accountNo");
  if (name == u"currentAccount") {
    const AccountPtr& account = accounts.account();
    co_return Json(account ? json::dump(account->withoutCredentials().toJson()) : std::string());
  }
  if (name == u"accountProfile") {
    QCoro::Task<core::Result<Json, core::CError>> fetching = fetchClientDetail(accountNo);
    const core::Result<Json, core::CError> answer = co_await std::move(fetching);
    co_return answer.isSuccess() ? answer.success() : Json(std::string());
  }
  if (name == u"updateAccountInfo") {
    QCoro::Task<bool> updating = updateAccountAlias(accountNo, core::asString(data, "alias"));
    co_return Json(co_await std::move(updating));
  }
  if (name == u"updateBiology2FA") {
    QCoro::Task<bool> updating =
        accounts.updateBiology2FA(accountNo, core::asBool(data, "biology2FA"), core::asBool(data, "isLocal"));
    co_return Json(co_await std::move(updating));
  }
  if (name == u"getPhoneNum") {
    const auto& user = providers::UserManager::shared().user();
    if (!user || !user->mobileNo || user->mobileNo->isEmpty()) co_return Json(nullptr);
    co_return json::str(*user->mobileNo);
  }
  if (name == u"unbindAccount") {
    // Any "tradeSession" passed is ignored: the request names its account.
    QCoro::Task<std::pair<bool, QString>> unbinding =
        accounts.unbindAccount(accountNo, core::asString(data, "smsCode"), core::asInt(data, "captchaId"));
    const auto [ok, message] = co_await std::move(unbinding);
    co_return Json{{"success", ok}, {"msg", message.toStdString()}};
  }
  if (name == u"updateExpireTime") {
    QCoro::Task<bool> updating = accounts.updateExpireTime(accountNo, int(core::asInt(data, "expireTime")));
    (void)co_await std::move(updating);
    co_return Json(nullptr);
  }
  if (name == u"logout") {
    const AccountPtr account = accounts.account();
    if (!account || !account->isLogin()) co_return Json(false);
    accounts.handleSessionInvalid(account->accountNo);
    co_return Json(true);
  }
  if (name == u"handleSessionInvalid") {
    accounts.handleSessionInvalid(accountNo);
    co_return Json(nullptr);
  }
  if (name == u"callAccountLogin") {
    // Not awaited: the caller hears back at once, the dialog stays here.
    async::spawn(AccountManager::tradeLogin(accounts.account()));
    co_return Json(nullptr);
  }
  if (name == u"fetchAccounts") {
    async::spawn(accounts.fetchAccounts(accountNo.isEmpty() ? std::nullopt : std::optional<QString>(accountNo)));
    co_return Json(nullptr);
  }
  // "changePassword" among them: passwords never cross windows.
  co_return Json(nullptr);
}

}  // namespace qorvi::module::main
