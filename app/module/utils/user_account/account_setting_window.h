// Opening the trade-account settings window (kind "trade_account_setting"):
// 375 x 725, kept at that ratio between 1 and 1.5 times the size, centred,
// never full screen; at most one, a second open brings it to the front.
// Also the calls a settings window makes to the main window (group
// "accountSetting"), so opener, window and group agree on one set of names.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module {

class AccountSettingWindow final {
public:
  inline static const QString kType = QStringLiteral("trade_account_setting");
  static constexpr QSize kSize{375, 725};

  AccountSettingWindow() = delete;

  // From any window: raises the open window, or opens one.
  static QCoro::Task<void> show();
  [[nodiscard]] static window::WindowOptions windowOptions();
};

// What a settings window asks of the main window, where the accounts and
// their credentials live. A call the main window cannot answer throws
// window::WindowCallError.
class AccountSettingWindowMethods final {
public:
  inline static const QString kGroup = QStringLiteral("accountSetting");

  AccountSettingWindowMethods() = delete;

  // The trade-login dialog for the current account, in the main window.
  static QCoro::Task<Json> callAccountLogin();
  // The flag stored and shared by the main window; false when refused.
  static QCoro::Task<bool> updateBiology2FA(QString accountNo, bool on);
  static QCoro::Task<void> updateExpireTime(QString accountNo, int minutes);
  // Logs the current account out of trading; true when it was logged in.
  static QCoro::Task<bool> logout();
  static QCoro::Task<std::optional<QString>> getPhoneNum();
  // The main window unbinds with the account's own credentials.
  static QCoro::Task<std::pair<bool, QString>> unbindAccount(QString accountNo, qint64 captchaId, QString smsCode);
  static QCoro::Task<void> handleSessionInvalid(QString accountNo);
  // Refetches the bound accounts with `accountNo` as the current one.
  static QCoro::Task<void> fetchAccounts(QString accountNo);

  // One method of the group, sent to the main window.
  static QCoro::Task<Json> call(QString name, Json data = Json::object());
};

}  // namespace qorvi::module
