// The signed-in application user of this window: the user record, the user
// session, the open session and the user's private key. A user counts as
// signed in exactly while the user session is set.
//
// The main window owns the state, restores it at start-up and keeps it in
// the secure credential store; the other windows hold copies kept in step
// under the handle "user_manager". Credentials never leave the main window:
// a share carries a present session as a placeholder, never the session, the
// open session or the key, and a share the main window receives can only
// sign the user out there.
#pragma once

#include "app/core/utils/request/broker_request.h"
#include "app/core/window/shareable_change_notifier.h"
#include "app/providers/models/user.h"
#include "state/change_notifier.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace qorvi::providers {

class UserManager final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("user_manager");
  // The user-login dialog: the action "/user_login" of the module "/userAccount".
  inline static const QString kUserLoginAction = QStringLiteral("userAccount/user_login");
  inline static const QString kBindAmountPath = QStringLiteral("/account/bindAmount/v1");

  [[nodiscard]] static UserManager& shared();

  // What the user operations show and open; the layers above fill it at
  // start-up. Unset members do nothing (a dialog reads as closed with false).
  struct Hooks {
    std::function<void(const QString& text)> showToast;
    std::function<void()> showLoading;
    std::function<void()> dismissLoading;
    // Drops the cached image of an address from the network-image cache.
    std::function<QCoro::Task<void>(QString url)> evictNetworkImage;
    // The "unbind the trading accounts first" question; true for its button.
    std::function<QCoro::Task<bool>(QWidget* context)> askUnbindBeforeLogout;
    // The trade-account settings window.
    std::function<QCoro::Task<bool>(QWidget* context)> showAccountSettingWindow;
    // The internet-user log-off window, with the user's mobile number.
    std::function<void(QWidget* context, QString mobileNo)> showLogoutInternetUserWindow;
    // Opens the action of a path and waits for its result (unset: the
    // running controller's action; a missing one fails).
    std::function<QCoro::Task<QVariant>(QString path, QVariantMap arguments)> invokeAction;
    // Closes every sub-window (unset: WindowManager's).
    std::function<QCoro::Task<void>()> closeAllSubWindow;
    // The wait of the account closing's overlay (unset: 1 s).
    std::function<QCoro::Task<void>()> closingDelay;
  };
  static void setHooks(Hooks hooks);
  [[nodiscard]] static const Hooks& hooks();

  [[nodiscard]] QString handle() const override { return kHandle; }
  // "user" (JSON text, without credentials; only while a record is set),
  // "userSession" and "openSession" (the placeholder or null),
  // "userPrivateKey" (always null).
  [[nodiscard]] Json sharedData() const override;
  void onDataShared(const Json& data) override;

  [[nodiscard]] const std::optional<User>& user() const { return _user; }
  [[nodiscard]] const std::optional<QString>& userSession() const { return _userSession; }
  [[nodiscard]] const std::optional<QString>& openSession() const { return _openSession; }
  [[nodiscard]] const std::optional<QString>& userPrivateKey() const { return _userPrivateKey; }
  [[nodiscard]] bool isLogin() const { return _userSession.has_value(); }
  // The login page is to be shown (true until a sign-in closes it).
  [[nodiscard]] bool showLoginPage() const { return _showLoginPage; }
  // The user may bind further trading accounts.
  [[nodiscard]] bool whiteListSwitchOn() const { return _whiteListSwitchOn; }
  // Stores and notifies, changed or not.
  void setWhiteListSwitchOn(bool on);
  // A login dialog of userLogin is up.
  [[nodiscard]] bool pending() const { return _pending; }

  // The start-up restore of a remembered login (main window; awaited).
  QCoro::Task<void> initialize();

  // The SMS-code login. A cancelled token drops the request; an answer that
  // arrives all the same is still adopted (the caller signs it out again).
  QCoro::Task<core::Result<User, core::CError>> login(QString mobileNo, QString smsCaptcha, qint64 smsCaptchaId,
                                                      app_core::request::CancelToken cancelToken = {});
  // One poll of the QR-code login: the status text ("" on failure). A
  // "LOGIN_SUCCESS" signs in only when the answer carries a user with a session.
  QCoro::Task<QString> queryQrCodeLoginStatus(QString device, app_core::request::CancelToken cancelToken = {});
  // True when a user is signed in, already or through the login dialog; false
  // at once while another call's dialog is up.
  static QCoro::Task<bool> userLogin();

  // Merges fresh user data into the record; true when it came.
  QCoro::Task<bool> updateUserInfo();
  // As updateUserInfo, with the request's error: true when merged, false
  // without a session to ask with.
  QCoro::Task<core::Result<bool, core::CError>> refreshUserInfo(app_core::request::CancelToken cancelToken = {});
  // The codes by which the broker rejects a user session.
  [[nodiscard]] static bool isSessionRejection(const core::CError& error);
  // Asks whether another trading account may be bound.
  QCoro::Task<void> bindMoreAccountsAllowed();

  // Sets the record, notifies and stores it.
  void setUser(std::optional<User> user);
  // A session equal to the current one (both none included) changes nothing,
  // not even the open session or the key; otherwise all three are set,
  // listeners notified and the store updated.
  void updateSession(std::optional<QString> session, std::optional<QString> openSession,
                     std::optional<QString> privateKey);
  // Back to signed out with the login page up; the trading accounts are forgotten.
  void cleanSession();
  // Signed out in this run only: the stored entries stay for the next start
  // (a restored session that could not be checked, as opposed to one refused).
  void forgetSession();
  // The server's logout, then the local one whatever it answered.
  QCoro::Task<bool> logout();
  // The local logout after the user account was closed.
  QCoro::Task<void> unRegisterClean();
  // The login page closed after a sign-in.
  void closeLoginPage();

  // Profile operations.
  QCoro::Task<bool> modifyNickname(QString nickname);
  // Toasts and the record update follow the answer.
  QCoro::Task<void> modifyUserInfo(std::optional<QString> avatar = std::nullopt,
                                   std::optional<QString> userName = std::nullopt);
  QCoro::Task<void> getUpdateAvatarUrl(QByteArray bytes);
  QCoro::Task<void> uploadAvatar(QString url, QByteArray bytes);
  void showUploadAvatarFailed(const QString& msg = QString());
  QCoro::Task<core::Result<User, core::CError>> changeMobilePhone(QString captchaToken, QString mobileNo,
                                                                  QString smsCaptcha, qint64 smsCaptchaId,
                                                                  QString oldMobileNo);
  // The first step of closing the user account.
  static QCoro::Task<void> userUnregister(QWidget* context);

  // Tests: back to the state of construction, nothing stored.
  void resetForTesting();

private:
  UserManager();
  // Runs after the user or session changed: the accounts follow.
  void syncUserChanged(bool fromCache = false);
  QCoro::Task<void> localLogout();
  // Sets the signed-in user of a login answer.
  QCoro::Task<void> adoptLogin(User user, bool bindUserCacheFirst);

  std::optional<User> _user;
  std::optional<QString> _userSession;
  std::optional<QString> _openSession;
  std::optional<QString> _userPrivateKey;
  bool _showLoginPage = true;
  bool _whiteListSwitchOn = false;
  // A bind-allowance request is on its way: a trade login makes its account
  // current twice in one turn, and one answer (one share) serves both.
  bool _bindAllowanceAsked = false;
  bool _pending = false;
};

}  // namespace qorvi::providers
