#include "app/module/utils/user_account/account_setting_window.h"

#include "app/core/window/fixed_window_options.h"
#include "app/core/window/w_method.h"
#include "app/core/window/window_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <exception>

namespace qorvi::module {

window::WindowOptions AccountSettingWindow::windowOptions() { return window::fixedRatioWindowOptions(kSize); }

QCoro::Task<void> AccountSettingWindow::show() {
  window::WindowManager& manager = window::WindowManager::instance();
  try {
    QCoro::Task<bool> checked = manager.isWindowOpen(kType);
    if (co_await std::move(checked)) {
      QCoro::Task<void> raising = window::WindowManager::bringToFront(kType);
      co_await std::move(raising);
      co_return;
    }
    QCoro::Task<qint64> opening = manager.openWindow(kType, Json{{"type", kType.toStdString()}}, windowOptions());
    co_await std::move(opening);
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("account setting: the window did not open: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<Json> AccountSettingWindowMethods::call(QString name, Json data) {
  QCoro::Task<Json> answer = window::WindowManager::instance().invokeMethod(
      window::WMethod{std::move(name), kGroup, std::move(data)}, window::kMainWindowId);
  co_return co_await std::move(answer);
}

QCoro::Task<Json> AccountSettingWindowMethods::callAccountLogin() {
  QCoro::Task<Json> answer = call(QStringLiteral("callAccountLogin"));
  co_return co_await std::move(answer);
}

QCoro::Task<bool> AccountSettingWindowMethods::updateBiology2FA(QString accountNo, bool on) {
  QCoro::Task<Json> answer = call(QStringLiteral("updateBiology2FA"),
                                  Json{{"accountNo", accountNo.toStdString()}, {"biology2FA", on}, {"isLocal", false}});
  const Json result = co_await std::move(answer);
  co_return result.is_boolean() && result.get<bool>();
}

QCoro::Task<void> AccountSettingWindowMethods::updateExpireTime(QString accountNo, int minutes) {
  QCoro::Task<Json> answer =
      call(QStringLiteral("updateExpireTime"), Json{{"accountNo", accountNo.toStdString()}, {"expireTime", minutes}});
  (void)co_await std::move(answer);
}

QCoro::Task<bool> AccountSettingWindowMethods::logout() {
  QCoro::Task<Json> answer = call(QStringLiteral("logout"));
  const Json result = co_await std::move(answer);
  co_return result.is_boolean() && result.get<bool>();
}

QCoro::Task<std::optional<QString>> AccountSettingWindowMethods::getPhoneNum() {
  QCoro::Task<Json> answer = call(QStringLiteral("getPhoneNum"));
  const Json result = co_await std::move(answer);
  if (!result.is_string() || result.get_ref<const std::string&>().empty()) co_return std::nullopt;
  co_return QString::fromStdString(result.get<std::string>());
}

QCoro::Task<std::pair<bool, QString>> AccountSettingWindowMethods::unbindAccount(QString accountNo, qint64 captchaId,
                                                                                 QString smsCode) {
  QCoro::Task<Json> answer = call(QStringLiteral("unbindAccount"), Json{{"accountNo", accountNo.toStdString()},
                                                                       {"captchaId", captchaId},
                                                                       {"smsCode", smsCode.toStdString()}});
  const Json result = co_await std::move(answer);
  if (!result.is_object()) co_return std::pair<bool, QString>{false, QString()};
  const bool ok = result.value("success", false);
  co_return std::pair<bool, QString>{ok, QString::fromStdString(result.value("msg", std::string()))};
}

QCoro::Task<void> AccountSettingWindowMethods::handleSessionInvalid(QString accountNo) {
  QCoro::Task<Json> answer = call(QStringLiteral("handleSessionInvalid"), Json{{"accountNo", accountNo.toStdString()}});
  (void)co_await std::move(answer);
}

QCoro::Task<void> AccountSettingWindowMethods::fetchAccounts(QString accountNo) {
  QCoro::Task<Json> answer = call(QStringLiteral("fetchAccounts"), Json{{"accountNo", accountNo.toStdString()}});
  (void)co_await std::move(answer);
}

}  // namespace qorvi::module
