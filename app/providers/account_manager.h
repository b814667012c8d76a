// The trading accounts bound to the signed-in user and the current one.
// Whether an account is signed in for trading is a property of the account.
//
// The main window owns the state and keeps the list in the secure credential
// store. Shared with every window under the handle "account_manager",
// without credentials: a present trade session travels as the placeholder,
// tokens and trade keys not at all. From a share the main window takes only
// the accounts' display settings, the current account and the trade logins
// another window dropped; never a credential.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/window/shareable_change_notifier.h"
#include "app/providers/models/account.h"
#include "app/providers/models/trade_login_resp.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace qorvi::providers {

enum class AccountSwitchResult { didLogin, isSame, noExist, notLogin };

class AccountManager final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("account_manager");
  inline static const QString kAccountListPath = QStringLiteral("/account/list/v1");
  // The trade-login dialog: the action "/account_login" of the module "/userAccount".
  inline static const QString kTradeLoginAction = QStringLiteral("userAccount/account_login");

  [[nodiscard]] static AccountManager& shared();

  [[nodiscard]] QString handle() const override { return kHandle; }
  // Empty while there is no current account (but for an empty "accountList"
  // once the list is empty); else "currentAccountNo" and "accountList" (JSON
  // text of the accounts without credentials).
  [[nodiscard]] Json sharedData() const override;
  void onDataShared(const Json& data) override;

  // What the layers above supply; the composition root fills it. Unset
  // members do nothing (a dialog reads as not opened).
  struct Hooks {
    // Unset: signed in when UserManager says so.
    std::function<bool()> hasUserSession;
    std::function<QCoro::Task<void>(QStringList accounts)> clearBiometricExclude;
    std::function<QCoro::Task<void>(QString account)> clearBiometricInfo;
    std::function<QCoro::Task<bool>(QString account, QString token)> saveBiometricToken;
    std::function<void()> dismissLoading;
    std::function<void(const QString& message)> showError;
    // Opens the action of a path and waits for its result (unset: the
    // running controller's action; a missing one fails).
    std::function<QCoro::Task<QVariant>(QString path, QVariantMap arguments)> invokeAction;
    // The trade-login dialog through the modal guard: false at once when
    // another modal dialog is up, else true once the dialog has closed.
    std::function<QCoro::Task<bool>(QWidget* context, AccountPtr account)> showModalTradeLogin;
    // The dialogs after a first trade login; they complete the flow gate.
    std::function<QCoro::Task<void>()> showAfterAccountLoginDialog;
    // The enrolled biometrics changed since the tokens were stored (status 1 or 5 only).
    std::function<QCoro::Task<bool>()> biometricsChanged;
    std::function<QCoro::Task<void>()> showBiometricsChangedDialog;
    // Closes this window (close-on-logout; unset: WindowManager's).
    std::function<void()> closeCurrentWindow;
  };
  static void setHooks(Hooks hooks);
  [[nodiscard]] static Hooks& hooks();

  // Loads to start when the current account changes to one holding a
  // session, run in the order added (trade and fund data). Filled at start-up.
  static void addCurrentAccountChangedHook(std::function<void(const AccountPtr& account)> hook);
  static void clearCurrentAccountChangedHooksForTesting();

  // Most recently signed in first; never signed in last. Sorts the list in
  // place (no work when it is in order already).
  [[nodiscard]] const QList<AccountPtr>& accountList();
  [[nodiscard]] const AccountPtr& account() const { return _account; }
  // A current account exists and is signed in.
  [[nodiscard]] bool isAccountLogin() const;
  [[nodiscard]] QList<AccountPtr> loginAccountList() const;
  // The trade sessions of the signed-in accounts.
  [[nodiscard]] QStringList sessions() const;
  // The first account of the sorted list with that number, or null.
  [[nodiscard]] AccountPtr getAccount(const QString& accountNo);
  // A trade-login dialog of tradeLogin is up.
  [[nodiscard]] bool pending() const { return _pending; }

  // The start-up restore from the store (main window; not awaited). A value
  // read ahead by the user's restore is used instead of reading again.
  void initialize();
  void setStoredAccounts(std::optional<QString> stored);

  // Refetches the bound accounts: without a user session forgets them all;
  // a failed fetch changes nothing. The current account stays when still
  // bound (or becomes `targetActNo`), else the most recently signed-in one.
  QCoro::Task<void> fetchAccounts(std::optional<QString> targetActNo = std::nullopt);

  // Replaces the list; listeners hear of it.
  void updateAccountList(QList<AccountPtr> accounts);
  // Makes the account current (null: none): a signed-in one starts its data
  // loads; listeners hear of it.
  void updateCurrentAccount(AccountPtr account);
  [[nodiscard]] AccountSwitchResult switchToAccount(const QString& accountNo);
  // Drops that account's trade session and announces it (TradeAccountStatusChangedEvent
  // with false); yields the account, null when no account has the number.
  AccountPtr handleSessionInvalid(const QString& accountNo);
  // handleSessionInvalid for every account.
  void clearAllAccountLoginInfo();
  // Keeps only that account signed in.
  void logoutOtherAccounts(const QString& accountNo);
  void updateCurrencyType(core::CurrencyType currency);
  void updatePrivateMode(bool on);
  // Forgets every account.
  void userLogout();
  // Forgets every account and its trade session in this run only: the stored
  // list stays for the next start (the environment changed under it).
  void forgetSessions();
  // This window closes 100 ms after its current account is seen signed out.
  AccountManager& setWindowCloseOnLogout();

  // Trade login and account settings. The two sign-ins run in the main
  // window only (its dialog holds the typed password); elsewhere they fail
  // at once and send nothing.
  QCoro::Task<core::Result<TradeLoginResp, core::CError>> login(QString accountNo, QString password);
  QCoro::Task<core::Result<TradeLoginResp, core::CError>> twoFALoginForPassowrd(QString accountNo, QString password);
  QCoro::Task<std::optional<Account>> bindAccount(QString accountNo, QString signInCacheId, QString smsCaptcha,
                                                  qint64 smsCaptchaId);
  // The binding itself, in the main window (a sub-window's bindAccount hands
  // it over): the request, the biometric token, `onBound`, then the refetch
  // and the new session. No dialog or overlay of its own.
  QCoro::Task<core::Result<Account, core::CError>> bindInMainWindow(QString accountNo, QString signInCacheId,
                                                                   QString smsCaptcha, qint64 smsCaptchaId,
                                                                   std::function<void()> onBound = {});
  QCoro::Task<bool> updateAccount(QString accountNo, std::optional<QString> tradePrivateKey,
                                  std::optional<QString> tradeSession);
  void updateSession(const QString& accountNo, std::optional<QString> tradeSession,
                     std::optional<QString> tradePrivateKey = std::nullopt);
  // Keeps the old trade key when no new one is given; does not store, share or notify.
  bool updateAccountAndDontNotify(const QString& accountNo, std::optional<QString> tradeSession,
                                  std::optional<QString> tradePrivateKey = std::nullopt);
  // The trade-login gate: true when the dialog signed an account in (it
  // closes without a value then) or passed the trade-password check; false at
  // once while another call's dialog is up, and for the close icon.
  static QCoro::Task<bool> tradeLogin(AccountPtr account = nullptr);
  // Runs `action` once the current account is signed in (asking for a trade
  // login first), else `failedAction`; none when the guard refused the dialog.
  QCoro::Task<std::optional<bool>> interceptForCheckAccountStatus(
      QWidget* context, std::function<QCoro::Task<bool>(QWidget*)> action,
      std::function<QCoro::Task<bool>()> failedAction);
  // (succeeded, message)
  QCoro::Task<std::pair<bool, QString>> unbindAccount(QString accountNo, QString smsCaptcha, qint64 smsCaptchaId);
  // Minutes 1…180 only; true when the server took it.
  QCoro::Task<bool> updateExpireTime(QString accountNo, int minutes);
  QCoro::Task<bool> updateBiology2FA(QString accountNo, bool on, bool isLocal);
  // False when the biometrics changed and every trade login was dropped.
  QCoro::Task<bool> checkAccountBiometricInfo();

  // Tests: back to the state of construction.
  void resetForTesting();

private:
  AccountManager();
  QCoro::Task<void> restore(std::optional<QString> stored);
  // Replaces the list, drops the biometric data of accounts no longer in it,
  // stores it, then shares and notifies.
  void replaceAccountList(QList<AccountPtr> accounts);
  void storeList(const QList<AccountPtr>& accounts);
  void shareThenNotify();
  void afterSharedChange(bool wasLogin);

  QList<AccountPtr> _accounts;
  AccountPtr _account;
  bool _closeOnLogout = false;
  bool _pending = false;
  bool _restoreStarted = false;
  std::optional<std::optional<QString>> _storedAhead;
};

}  // namespace qorvi::providers
