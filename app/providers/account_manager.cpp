#include "app/providers/account_manager.h"

#include "clock/clock.h"
#include "app/core/controller/app_controller.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/providers/api/api_service.h"
#include "app/providers/credential_store.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/session_relay.h"
#include "app/providers/user_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "security/security_tools.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>

namespace qorvi::providers {

namespace {

// Signed out: the session goes, and the trade key is no longer held parsed.
void signOutAccount(Account& account) {
  if (account.secretKey) security::SecurityTools::instance().forgetKey(*account.secretKey);
  account.logout();
}

bool newerLoginFirst(const AccountPtr& a, const AccountPtr& b) { return a->lastLoginTs() > b->lastLoginTs(); }

AccountManager::Hooks& accountHooks() {
  static AccountManager::Hooks h;
  return h;
}

std::vector<std::function<void(const AccountPtr&)>>& currentAccountHooks() {
  static std::vector<std::function<void(const AccountPtr&)>> h;
  return h;
}

bool userSignedIn() {
  return accountHooks().hasUserSession ? accountHooks().hasUserSession() : UserManager::shared().isLogin();
}

AccountPtr firstAccountWith(const QList<AccountPtr>& accounts, const QString& accountNo) {
  for (const AccountPtr& a : accounts) {
    if (a->accountNo == accountNo) return a;
  }
  return nullptr;
}

QCoro::Task<QVariant> invokeAccountAction(QString path, QVariantMap arguments) {
  if (accountHooks().invokeAction) {
    QCoro::Task<QVariant> invoked = accountHooks().invokeAction(std::move(path), std::move(arguments));
    co_return co_await std::move(invoked);
  }
  QCoro::Task<QVariant> result = controller::AppController::invokePath(std::move(path), std::move(arguments));
  co_return co_await std::move(result);
}

void dismissAccountLoading() {
  if (accountHooks().dismissLoading) accountHooks().dismissLoading();
}

void showAccountError(const QString& message) {
  if (accountHooks().showError) accountHooks().showError(message);
}

// In UTC: the list sorts by this time on every read, and a UTC time gives its
// milliseconds without a zone lookup.
QDateTime loginNow() { return clock::defaultClock().nowUtc(); }

}  // namespace

void AccountManager::setHooks(Hooks h) { accountHooks() = std::move(h); }
AccountManager::Hooks& AccountManager::hooks() { return accountHooks(); }

void AccountManager::addCurrentAccountChangedHook(std::function<void(const AccountPtr&)> hook) {
  currentAccountHooks().push_back(std::move(hook));
}

void AccountManager::clearCurrentAccountChangedHooksForTesting() { currentAccountHooks().clear(); }

AccountManager::AccountManager() { async::spawn(initChangeNotifier()); }

AccountManager& AccountManager::shared() {
  static AccountManager* manager = new AccountManager();  // lives as long as the engine
  return *manager;
}

Json AccountManager::sharedData() const {
  Json out = Json::object();
  if (!_account) {
    // An emptied list still goes out: no window keeps accounts after a logout.
    if (_accounts.isEmpty()) out["accountList"] = "[]";
    return out;
  }
  Json list = Json::array();
  for (const AccountPtr& a : _accounts) {
    list.push_back(a->withoutCredentials().toJson());
  }
  out["currentAccountNo"] = json::str(_account->accountNo);
  out["accountList"] = json::dump(list);
  return out;
}

void AccountManager::onDataShared(const Json& data) {
  if (!data.is_object()) return;
  const bool wasLogin = isAccountLogin();
  const auto listIt = data.find("accountList");
  if (listIt != data.end() && listIt->is_string()) {
    QList<AccountPtr> received;
    try {
      const std::optional<Json> decoded = json::parse(listIt->get<std::string>());
      if (!decoded || !decoded->is_array()) throw std::runtime_error("not a list");
      for (const Json& item : *decoded) {
        received.append(std::make_shared<Account>(Account::fromJson(item).withoutCredentials()));
      }
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("account_manager: a shared account list could not be read: ") +
                                 QString::fromUtf8(e.what()));
      return;
    }
    const auto currentIt = data.find("currentAccountNo");
    const QString current = currentIt != data.end() && currentIt->is_string() ? json::qstr(*currentIt) : QString();
    if (window::inMainWindow()) {
      // Only display settings, the current account and dropped logins come in.
      QStringList dropped;
      for (const AccountPtr& theirs : received) {
        const AccountPtr own = firstAccountWith(_accounts, theirs->accountNo);
        if (!own) continue;
        own->isPrivateMode = theirs->isPrivateMode;
        own->currencyType = theirs->currencyType;
        own->accountAlias = theirs->accountAlias;
        // A login the other window saw and dropped; one it never saw (its
        // copy older than this login) is no sign-out.
        if (!theirs->tradeSession && own->tradeSession && theirs->lastLoginTs() >= own->lastLoginTs()) {
          dropped << own->accountNo;
        }
      }
      if (const AccountPtr chosen = firstAccountWith(_accounts, current)) _account = chosen;
      storeList(_accounts);
      if (!dropped.isEmpty()) {
        QTimer::singleShot(0, this, [this, dropped] {
          for (const QString& accountNo : dropped) handleSessionInvalid(accountNo);
        });
      }
    } else {
      _accounts = std::move(received);
      _account = _accounts.isEmpty() ? nullptr : firstAccountWith(_accounts, current);
    }
  }
  afterSharedChange(wasLogin);
}

void AccountManager::afterSharedChange(bool wasLogin) {
  const bool nowLogin = isAccountLogin();
  if (_closeOnLogout && !nowLogin) {
    QTimer::singleShot(100, this, [] {
      if (accountHooks().closeCurrentWindow) {
        accountHooks().closeCurrentWindow();
      } else {
        async::spawn(window::WindowManager::closeCurrentWindow());
      }
    });
    return;
  }
  if (!wasLogin && nowLogin && window::inMainWindow() && accountHooks().showAfterAccountLoginDialog) {
    async::spawn(accountHooks().showAfterAccountLoginDialog());
  }
}

void AccountManager::storeList(const QList<AccountPtr>& accounts) {
  CredentialStore& store = CredentialStore::shared();
  const QString key = QString::fromLatin1(CredentialStore::kAccountsKey);
  if (accounts.isEmpty()) {
    store.remove(key);
    return;
  }
  Json list = Json::array();
  for (const AccountPtr& a : accounts) list.push_back(a->toJson());
  store.write(key, QString::fromStdString(json::dump(list)));
}

void AccountManager::shareThenNotify() {
  // The share is queued first; this window's listeners (the response cache
  // among them) hear of the change at once.
  async::spawn(shareData());
  notifyLocalListeners();
}

void AccountManager::replaceAccountList(QList<AccountPtr> accounts) {
  _accounts = std::move(accounts);
  if (accountHooks().clearBiometricExclude) {
    QStringList numbers;
    for (const AccountPtr& a : _accounts) numbers.append(a->accountNo);
    async::spawn(accountHooks().clearBiometricExclude(numbers));
  }
  storeList(_accounts);
  shareThenNotify();
}

void AccountManager::setStoredAccounts(std::optional<QString> stored) { _storedAhead = std::move(stored); }

void AccountManager::initialize() {
  if (!window::inMainWindow()) return;
  std::optional<QString> ahead;
  const bool haveAhead = _storedAhead.has_value();
  if (haveAhead) ahead = *_storedAhead;
  _storedAhead.reset();
  if (haveAhead) {
    async::spawn(restore(std::move(ahead)));
    return;
  }
  async::spawn([this]() -> QCoro::Task<void> {
    QCoro::Task<std::optional<QString>> reading =
        CredentialStore::shared().read(QString::fromLatin1(CredentialStore::kAccountsKey));
    std::optional<QString> stored = co_await std::move(reading);
    QCoro::Task<void> restoring = restore(std::move(stored));
    co_await std::move(restoring);
  });
}

QCoro::Task<void> AccountManager::restore(std::optional<QString> stored) {
  if (!stored || stored->isEmpty()) co_return;
  QList<AccountPtr> accounts;
  try {
    const std::optional<Json> decoded = json::parse(stored->toStdString());
    if (!decoded || !decoded->is_array()) throw std::runtime_error("the stored account list is not a list");
    for (const Json& item : *decoded) accounts.append(std::make_shared<Account>(Account::fromJson(item)));
  } catch (const std::exception& e) {
    // The error guard hears of it; the list stays as it was.
    (void)e;
    qorvi::reportUncaught(std::current_exception());
    co_return;
  }
  if (accounts.isEmpty()) co_return;
  replaceAccountList(accounts);
  // The stored login of the last session does not outlive the run.
  handleSessionInvalid(accounts.first()->accountNo);
  updateCurrentAccount(accounts.first());
}

QCoro::Task<void> AccountManager::fetchAccounts(std::optional<QString> targetActNo) {
  if (!userSignedIn()) {
    userLogout();
    co_return;
  }
  const async::Alive alive = async::guard(this);
  QCoro::Task<ApiResult<QList<Account>>> sent = APIService::getBindedAccountList();
  const ApiResult<QList<Account>> answer = co_await std::move(sent);
  if (!alive || answer.isFailure()) {
    co_return;
  }
  QList<AccountPtr> fetched;
  for (const Account& a : answer.success()) fetched.append(std::make_shared<Account>(a));
  // Local settings and the login state survive a refetch.
  const QList<AccountPtr> old = accountList();
  for (const AccountPtr& before : old) {
    if (const AccountPtr received = firstAccountWith(fetched, before->accountNo)) {
      received->tradeSession = before->tradeSession;
      received->lastLoginTime = before->lastLoginTime;
      received->currencyType = before->currencyType;
      received->isPrivateMode = before->isPrivateMode;
      received->secretKey = before->secretKey;
      received->biology2FA = before->biology2FA;
    }
  }
  const AccountPtr oldCurrent = _account;
  if (oldCurrent && oldCurrent->isLogin() && !firstAccountWith(fetched, oldCurrent->accountNo)) {
    // Unbound elsewhere: its session and biometric data go first.
    handleSessionInvalid(oldCurrent->accountNo);
    if (accountHooks().clearBiometricInfo) {
      QCoro::Task<void> cleared = accountHooks().clearBiometricInfo(oldCurrent->accountNo);
      co_await std::move(cleared);
      if (!alive) co_return;
    }
  }
  replaceAccountList(std::move(fetched));
  const QList<AccountPtr>& sorted = accountList();
  storeList(sorted);
  if (sorted.isEmpty()) {
    updateCurrentAccount(nullptr);
    co_return;
  }
  const QString wanted = targetActNo ? *targetActNo : oldCurrent ? oldCurrent->accountNo : QString();
  const AccountPtr next = firstAccountWith(sorted, wanted);
  updateCurrentAccount(next ? next : sorted.first());
}

const QList<AccountPtr>& AccountManager::accountList() {
  if (!std::is_sorted(_accounts.cbegin(), _accounts.cend(), newerLoginFirst)) {
    std::stable_sort(_accounts.begin(), _accounts.end(), newerLoginFirst);
  }
  return _accounts;
}

bool AccountManager::isAccountLogin() const { return _account && _account->isLogin(); }

QList<AccountPtr> AccountManager::loginAccountList() const {
  QList<AccountPtr> out;
  for (const AccountPtr& a : _accounts) {
    if (a->isLogin()) out.append(a);
  }
  return out;
}

QStringList AccountManager::sessions() const {
  QStringList out;
  for (const AccountPtr& a : loginAccountList()) {
    if (a->tradeSession) out.append(*a->tradeSession);
  }
  return out;
}

AccountPtr AccountManager::getAccount(const QString& accountNo) { return firstAccountWith(accountList(), accountNo); }

void AccountManager::updateAccountList(QList<AccountPtr> accounts) {
  _accounts = std::move(accounts);
  notifyListeners();
}

void AccountManager::updateCurrentAccount(AccountPtr account) {
  _account = std::move(account);
  if (_account && _account->tradeSession && window::inMainWindow() && !currentAccountHooks().empty()) {
    // The other windows hear of the new account before its data loads start.
    const AccountPtr current = _account;
    async::spawn([this, current]() -> QCoro::Task<void> {
      const async::Alive alive = async::guard(this);
      QCoro::Task<void> sharing = shareData();
      co_await std::move(sharing);
      if (!alive) co_return;
      for (const auto& hook : currentAccountHooks()) hook(current);
    });
  }
  if (window::inMainWindow()) {
    async::spawn(UserManager::shared().bindMoreAccountsAllowed());
  }
  notifyListeners();
}

AccountSwitchResult AccountManager::switchToAccount(const QString& accountNo) {
  const AccountPtr found = getAccount(accountNo);
  if (!found) {
    return AccountSwitchResult::noExist;
  }
  if (_account && _account->accountNo == accountNo) {
    return AccountSwitchResult::isSame;
  }
  updateCurrentAccount(found);
  return found->isLogin() ? AccountSwitchResult::didLogin : AccountSwitchResult::notLogin;
}

AccountPtr AccountManager::handleSessionInvalid(const QString& accountNo) {
  if (accountNo.isEmpty()) return nullptr;
  const AccountPtr found = getAccount(accountNo);
  if (found) signOutAccount(*found);
  AppUtils::instance().eventBus().fire(events::TradeAccountStatusChangedEvent{false});
  storeList(_accounts);
  shareThenNotify();
  return found;
}

void AccountManager::clearAllAccountLoginInfo() {
  const QList<AccountPtr> accounts = _accounts;
  for (const AccountPtr& a : accounts) {
    handleSessionInvalid(a->accountNo);
  }
  shareThenNotify();
}

void AccountManager::logoutOtherAccounts(const QString& accountNo) {
  for (const AccountPtr& a : _accounts) {
    if (a->accountNo != accountNo) signOutAccount(*a);
  }
  replaceAccountList(_accounts);
}

void AccountManager::updateCurrencyType(core::CurrencyType currency) {
  if (!_account) return;
  const std::string_view name = utils::enumName(currency);
  _account->currencyType = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
  storeList(accountList());
  notifyListeners();
}

void AccountManager::updatePrivateMode(bool on) {
  if (!_account) return;
  _account->isPrivateMode = on;
  storeList(accountList());
  notifyListeners();
}

void AccountManager::userLogout() {
  for (const AccountPtr& a : _accounts) signOutAccount(*a);
  replaceAccountList({});
  _account.reset();
  notifyListeners();
}

void AccountManager::forgetSessions() {
  for (const AccountPtr& a : _accounts) signOutAccount(*a);
  _accounts.clear();
  _account.reset();
  AppUtils::instance().eventBus().fire(events::TradeAccountStatusChangedEvent{false});
  shareThenNotify();
}

AccountManager& AccountManager::setWindowCloseOnLogout() {
  _closeOnLogout = true;
  return *this;
}

namespace {

// A trade password is typed into the main window's sign-in dialog and goes
// nowhere else: a sub-window that gets here is refused without sending it.
ApiResult<TradeLoginResp> refusedOutsideMainWindow() {
  app_core::QORVLog::warning(QStringLiteral("a trade login was refused outside the main window"));
  return core::Failure<core::CError>{core::CError{.type = core::ErrorType::unknown,
                                                  .msg = QStringLiteral("登录失败"),
                                                  .delivery = app_core::request::Delivery::notSent}};
}

}  // namespace

QCoro::Task<ApiResult<TradeLoginResp>> AccountManager::login(QString accountNo, QString password) {
  if (!window::inMainWindow()) co_return refusedOutsideMainWindow();
  QCoro::Task<ApiResult<TradeLoginResp>> sent = APIService::tradeLogin(accountNo, std::move(password));
  ApiResult<TradeLoginResp> answer = co_await std::move(sent);
  if (answer.isSuccess()) {
    const TradeLoginResp& r = answer.success();
    if (r.tradeSession && !r.tradeSession->isEmpty()) {
      QCoro::Task<bool> updating = updateAccount(accountNo, r.tradePrivateKey, r.tradeSession);
      co_await std::move(updating);
    }
    co_return answer;
  }
  core::CError error = answer.failure();
  const QString code = error.code.value_or(QString());
  if (code == u"49999" || code == u"99999") {
    error.msg = l10n::L10nHelper::l10n().trade_login_abnormal_message() + QStringLiteral("(") + code +
                QStringLiteral(")");
  }
  co_return core::Failure<core::CError>{std::move(error)};
}

QCoro::Task<ApiResult<TradeLoginResp>> AccountManager::twoFALoginForPassowrd(QString accountNo, QString password) {
  if (!window::inMainWindow()) co_return refusedOutsideMainWindow();
  QCoro::Task<ApiResult<TradeLoginResp>> sent = APIService::tradeLogin(accountNo, std::move(password));
  ApiResult<TradeLoginResp> answer = co_await std::move(sent);
  if (answer.isSuccess()) {
    const TradeLoginResp& r = answer.success();
    if (r.tradeSession && !r.tradeSession->isEmpty()) {
      updateAccountAndDontNotify(accountNo, r.tradeSession, r.tradePrivateKey);
    }
  }
  co_return answer;
}

QCoro::Task<std::optional<Account>> AccountManager::bindAccount(QString accountNo, QString signInCacheId,
                                                                QString smsCaptcha, qint64 smsCaptchaId) {
  ApiResult<Account> answer = core::Failure<core::CError>{core::CError{}};
  try {
    if (window::inMainWindow()) {
      QCoro::Task<ApiResult<Account>> binding = bindInMainWindow(
          std::move(accountNo), std::move(signInCacheId), std::move(smsCaptcha), smsCaptchaId, dismissAccountLoading);
      answer = co_await std::move(binding);
    } else {
      // The session and key are issued to the main window; this one reads the share.
      QCoro::Task<Json> asked = session_relay::ask(
          QString::fromLatin1(session_relay::kBindAccount),
          Json{{"accountNo", accountNo.toStdString()}, {"signInCacheId", signInCacheId.toStdString()},
               {"smsCaptcha", smsCaptcha.toStdString()}, {"smsCaptchaId", smsCaptchaId}});
      const Json relayed = co_await std::move(asked);
      if (session_relay::isSuccess(relayed)) {
        answer = core::Success<Account>{Account::fromJson(session_relay::valueOf(relayed))};
      } else {
        answer = core::Failure<core::CError>{session_relay::errorOf(relayed)};
      }
    }
  } catch (...) {
    dismissAccountLoading();
    throw;
  }
  dismissAccountLoading();
  if (answer.isFailure()) {
    const QString message = answer.failure().msg.value_or(QString());
    showAccountError(message.isEmpty() ? QStringLiteral("登录失败") : message);
    co_return std::nullopt;
  }
  co_return answer.success();
}

QCoro::Task<ApiResult<Account>> AccountManager::bindInMainWindow(QString accountNo, QString signInCacheId,
                                                                 QString smsCaptcha, qint64 smsCaptchaId,
                                                                 std::function<void()> onBound) {
  QCoro::Task<ApiResult<Account>> sent =
      APIService::bindAccount(std::move(accountNo), std::move(signInCacheId), std::move(smsCaptcha), smsCaptchaId);
  ApiResult<Account> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return answer;
  const Account bound = answer.success();
  if (!bound.token.isEmpty()) {
    if (accountHooks().saveBiometricToken) {
      async::spawn([](QCoro::Task<bool> saving) -> QCoro::Task<void> {
        (void)co_await std::move(saving);
      }(accountHooks().saveBiometricToken(bound.accountNo, bound.token)));
    }
  } else if (accountHooks().clearBiometricInfo) {
    async::spawn(accountHooks().clearBiometricInfo(bound.accountNo));
  }
  if (onBound) onBound();
  QCoro::Task<bool> updating = updateAccount(bound.accountNo, bound.secretKey, bound.tradeSession);
  co_await std::move(updating);
  co_return answer;
}

QCoro::Task<bool> AccountManager::updateAccount(QString accountNo, std::optional<QString> tradePrivateKey,
                                                std::optional<QString> tradeSession) {
  QCoro::Task<void> fetching = fetchAccounts(accountNo);
  co_await std::move(fetching);
  updateSession(accountNo, std::move(tradeSession), std::move(tradePrivateKey));
  co_return true;
}

void AccountManager::updateSession(const QString& accountNo, std::optional<QString> tradeSession,
                                   std::optional<QString> tradePrivateKey) {
  const AccountPtr found = getAccount(accountNo);
  if (!found) return;
  found->updateSession(loginNow(), std::move(tradeSession), std::move(tradePrivateKey));
  storeList(accountList());
  updateCurrentAccount(found);
}

bool AccountManager::updateAccountAndDontNotify(const QString& accountNo, std::optional<QString> tradeSession,
                                                std::optional<QString> tradePrivateKey) {
  const auto apply = [&](const AccountPtr& a) {
    a->tradeSession = tradeSession;
    // Without the key every later trade request of this session would go out unsigned.
    if (tradePrivateKey) a->secretKey = tradePrivateKey;
  };
  if (_account && _account->accountNo == accountNo) apply(_account);
  if (const AccountPtr found = getAccount(accountNo)) {
    apply(found);
    found->lastLoginTime = loginNow();
  }
  return true;
}

QCoro::Task<bool> AccountManager::tradeLogin(AccountPtr account) {
  AccountManager& accounts = shared();
  if (accounts._pending) co_return false;
  accounts._pending = true;
  QVariant result;
  try {
    if (!UserManager::shared().isLogin()) {
      QCoro::Task<bool> signingIn = UserManager::userLogin();
      const bool signedIn = co_await std::move(signingIn);
      if (!signedIn) {
        accounts._pending = false;
        co_return false;
      }
    }
    QVariantMap arguments;
    arguments.insert(QStringLiteral("account"), account ? QVariant::fromValue(account) : QVariant());
    QCoro::Task<QVariant> dialog = invokeAccountAction(kTradeLoginAction, std::move(arguments));
    result = co_await std::move(dialog);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("trade login dialog failed: ") + QString::fromUtf8(e.what()));
  }
  // Reset on every way out: a flag left set would refuse every later trade login.
  accounts._pending = false;
  // The dialog closes without a value after a password or SMS sign-in and
  // with true after a passed trade-password check; its close icon gives false.
  const bool passed = result.typeId() == QMetaType::Bool && result.toBool();
  const bool signedIn = !result.isValid() && accounts.isAccountLogin();
  if (passed || signedIn) {
    if (accounts.isAccountLogin()) AppUtils::instance().eventBus().fire(events::TradeLoginNotification{});
    co_return true;
  }
  co_return false;
}

QCoro::Task<std::optional<bool>> AccountManager::interceptForCheckAccountStatus(
    QWidget* context, std::function<QCoro::Task<bool>(QWidget*)> action,
    std::function<QCoro::Task<bool>()> failedAction) {
  const auto runAction = [&]() -> QCoro::Task<std::optional<bool>> {
    if (!action) co_return std::nullopt;
    QCoro::Task<bool> running = action(context);
    co_return co_await std::move(running);
  };
  if (isAccountLogin()) {
    QCoro::Task<std::optional<bool>> running = runAction();
    co_return co_await std::move(running);
  }
  bool opened = false;
  if (accountHooks().showModalTradeLogin) {
    QCoro::Task<bool> showing = accountHooks().showModalTradeLogin(context, _account);
    opened = co_await std::move(showing);
  }
  if (!opened) co_return std::nullopt;
  if (!isAccountLogin()) {
    if (!failedAction) co_return std::nullopt;
    QCoro::Task<bool> failing = failedAction();
    co_return co_await std::move(failing);
  }
  QCoro::Task<std::optional<bool>> running = runAction();
  co_return co_await std::move(running);
}

QCoro::Task<std::pair<bool, QString>> AccountManager::unbindAccount(QString accountNo, QString smsCaptcha,
                                                                    qint64 smsCaptchaId) {
  const async::Alive alive = async::guard(this);
  QCoro::Task<ApiResult<bool>> sent = APIService::unbindAccount(accountNo, std::move(smsCaptcha), smsCaptchaId);
  const ApiResult<bool> answer = co_await std::move(sent);
  dismissAccountLoading();
  if (answer.isFailure()) {
    QString message = answer.failure().msg.value_or(QString());
    if (message.isEmpty()) message = QStringLiteral("解绑失败，请重试");
    showAccountError(message);
    co_return std::pair<bool, QString>{false, message};
  }
  if (!alive) co_return std::pair<bool, QString>{true, QString()};
  if (getAccount(accountNo)) {
    QList<AccountPtr> rest;
    for (const AccountPtr& a : accountList()) {
      if (a->accountNo != accountNo) rest.append(a);
    }
    replaceAccountList(rest);
    if (rest.isEmpty()) {
      updateCurrentAccount(nullptr);
    } else if (_account && _account->accountNo == accountNo) {
      updateCurrentAccount(rest.first());
    } else {
      async::spawn(UserManager::shared().bindMoreAccountsAllowed());
    }
  }
  co_return std::pair<bool, QString>{true, QString()};
}

QCoro::Task<bool> AccountManager::updateExpireTime(QString accountNo, int minutes) {
  if (minutes < 1 || minutes > 180) co_return false;
  const async::Alive alive = async::guard(this);
  QCoro::Task<ApiResult<bool>> sent = APIService::updateAccountExpireTime(accountNo, minutes);
  const ApiResult<bool> answer = co_await std::move(sent);
  if (!alive || answer.isFailure() || !answer.success()) co_return false;
  QCoro::Task<void> fetching = fetchAccounts();
  co_await std::move(fetching);
  co_return true;
}

QCoro::Task<bool> AccountManager::updateBiology2FA(QString accountNo, bool on, bool isLocal) {
  const auto applyLocally = [this, &accountNo, on] {
    if (const AccountPtr found = getAccount(accountNo)) {
      found->biology2FA = on;
      storeList(accountList());
      notifyListeners();
    }
  };
  if (isLocal) {
    applyLocally();
    co_return true;
  }
  const async::Alive alive = async::guard(this);
  QCoro::Task<ApiResult<bool>> sent = APIService::updateBiology2FA(accountNo, on);
  const ApiResult<bool> answer = co_await std::move(sent);
  if (!alive) co_return false;
  // A refusal is no change: the settings page must not show a switch the
  // server did not turn.
  const bool accepted = answer.isSuccess() && answer.success();
  if (accepted) applyLocally();
  co_return accepted;
}

QCoro::Task<bool> AccountManager::checkAccountBiometricInfo() {
  bool changed = false;
  if (accountHooks().biometricsChanged) {
    QCoro::Task<bool> asking = accountHooks().biometricsChanged();
    changed = co_await std::move(asking);
  }
  if (!changed) co_return true;
  clearAllAccountLoginInfo();
  if (accountHooks().showBiometricsChangedDialog) {
    QCoro::Task<void> showing = accountHooks().showBiometricsChangedDialog();
    co_await std::move(showing);
  }
  co_return false;
}

void AccountManager::resetForTesting() {
  _accounts.clear();
  _account.reset();
  _closeOnLogout = false;
  _pending = false;
  _storedAhead.reset();
}

}  // namespace qorvi::providers
