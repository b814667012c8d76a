#include "app/providers/account_manager.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/window/window_flag.h"
#include "app/providers/user_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <algorithm>

namespace qorvi::providers {

namespace {
qint64 lastLoginMs(const AccountPtr& a) { return a->lastLoginTime ? a->lastLoginTime->toMSecsSinceEpoch() : 0; }

AccountManager::Hooks& hooks() {
  static AccountManager::Hooks h;
  return h;
}

bool hasUserSession() {
  return hooks().hasUserSession ? hooks().hasUserSession() : UserManager::shared().isLogin();
}

AccountPtr firstWith(const QList<AccountPtr>& accounts, const QString& accountNo) {
  for (const AccountPtr& a : accounts) {
    if (a->accountNo == accountNo) return a;
  }
  return nullptr;
}

}  // namespace

void AccountManager::setHooks(Hooks h) { hooks() = std::move(h); }

AccountManager::AccountManager() { async::spawn(initChangeNotifier()); }

Json AccountManager::sharedData() const {
  Json out = Json::object();
  if (!_account) {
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
  const auto listIt = data.find("accountList");
  if (listIt == data.end() || !listIt->is_string()) {
    return;
  }
  QList<AccountPtr> received;
  try {
    const std::optional<Json> decoded = json::parse(listIt->get<std::string>());
    if (!decoded || !decoded->is_array()) throw std::runtime_error("not a list");
    for (const Json& item : *decoded) {
      received.append(std::make_shared<Account>(Account::fromJson(item)));
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("account_manager: a shared account list could not be read: ") +
                               QString::fromUtf8(e.what()));
    return;
  }
  const bool main = window::inMainWindow();
  if (main) {
    // The accounts' credentials stay this window's own; a share can only end
    // a trade session.
    for (const AccountPtr& a : received) {
      const AccountPtr own = firstWith(_accounts, a->accountNo);
      const bool ended = !a->tradeSession.has_value();
      a->tradeSession = own && !ended ? own->tradeSession : std::nullopt;
      a->secretKey = own && !ended ? own->secretKey : std::nullopt;
      a->token = own ? own->token : QString();
    }
  } else {
    for (const AccountPtr& a : received) {
      *a = a->withoutCredentials();
    }
  }
  _accounts = std::move(received);
  const auto currentIt = data.find("currentAccountNo");
  const QString current = currentIt != data.end() && currentIt->is_string() ? json::qstr(*currentIt) : QString();
  _account = _accounts.isEmpty() ? nullptr : firstWith(_accounts, current);
}

QCoro::Task<void> AccountManager::replaceAccountList(QList<AccountPtr> accounts) {
  _accounts = std::move(accounts);
  QStringList numbers;
  for (const AccountPtr& a : _accounts) numbers.append(a->accountNo);
  notifyListeners();
  if (hooks().clearBiometricExclude) {
    QCoro::Task<void> cleared = hooks().clearBiometricExclude(numbers);
    co_await std::move(cleared);
  }
}

QCoro::Task<void> AccountManager::fetchAccounts(std::optional<QString> targetActNo) {
  if (!hasUserSession()) {
    userLogout();
    co_return;
  }
  core::BrokerPostOptions options;
  options.extra = Json{{"needUserSession", true}};
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(kAccountListPath, std::move(options));
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isFailure()) {
    co_return;
  }
  QList<AccountPtr> fetched;
  try {
    const Json& payload = answer.success();
    const Json list = payload.is_object() ? payload.value("accountList", Json(nullptr)) : Json(nullptr);
    if (!list.is_null() && !list.is_array()) throw std::runtime_error("accountList is not a list");
    if (list.is_array()) {
      for (const Json& item : list) fetched.append(std::make_shared<Account>(Account::fromJson(item)));
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("account_manager: the account list could not be read: ") +
                               QString::fromUtf8(e.what()));
    co_return;
  }
  // Local settings and the login state survive a refetch.
  for (const AccountPtr& old : accountList()) {
    if (const AccountPtr now = firstWith(fetched, old->accountNo)) {
      now->tradeSession = old->tradeSession;
      now->lastLoginTime = old->lastLoginTime;
      now->currencyType = old->currencyType;
      now->isPrivateMode = old->isPrivateMode;
      now->secretKey = old->secretKey;
      now->biology2FA = old->biology2FA;
    }
  }
  const AccountPtr oldCurrent = _account;
  if (oldCurrent && oldCurrent->isLogin() && !firstWith(fetched, oldCurrent->accountNo)) {
    // Unbound elsewhere: its session and biometric data go first.
    handleSessionInvalid(oldCurrent->accountNo);
    if (hooks().clearBiometricInfo) {
      QCoro::Task<void> cleared = hooks().clearBiometricInfo(oldCurrent->accountNo);
      co_await std::move(cleared);
    }
  }
  QCoro::Task<void> replaced = replaceAccountList(std::move(fetched));
  co_await std::move(replaced);
  const QList<AccountPtr>& sorted = accountList();
  if (sorted.isEmpty()) {
    updateCurrentAccount(nullptr);
    co_return;
  }
  const QString wanted = targetActNo ? *targetActNo : oldCurrent ? oldCurrent->accountNo : QString();
  AccountPtr next = firstWith(sorted, wanted);
  updateCurrentAccount(next ? next : sorted.first());
}

AccountManager& AccountManager::shared() {
  static AccountManager* manager = new AccountManager();  // lives as long as the engine
  return *manager;
}

const QList<AccountPtr>& AccountManager::accountList() {
  std::stable_sort(_accounts.begin(), _accounts.end(),
                   [](const AccountPtr& a, const AccountPtr& b) { return lastLoginMs(a) > lastLoginMs(b); });
  return _accounts;
}

bool AccountManager::isAccountLogin() const { return _account && _account->isLogin(); }

QList<AccountPtr> AccountManager::loginAccountList() const {
  QList<AccountPtr> out;
  for (const AccountPtr& a : _accounts) {
    if (a->isLogin()) {
      out.append(a);
    }
  }
  return out;
}

AccountPtr AccountManager::getAccount(const QString& accountNo) {
  for (const AccountPtr& a : accountList()) {
    if (a->accountNo == accountNo) {
      return a;
    }
  }
  return nullptr;
}

void AccountManager::updateAccountList(QList<AccountPtr> accounts) {
  _accounts = std::move(accounts);
  notifyListeners();
}

void AccountManager::updateCurrentAccount(AccountPtr account) {
  _account = std::move(account);
  notifyListeners();
}

AccountSwitchResult AccountManager::switchToAccount(const QString& accountNo) {
  AccountPtr found = getAccount(accountNo);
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
  AccountPtr found;
  for (const AccountPtr& a : _accounts) {
    if (a->accountNo == accountNo) {
      found = a;
      break;
    }
  }
  if (found) {
    found->tradeSession.reset();
    found->secretKey.reset();
  }
  AppUtils::instance().eventBus().fire(events::TradeAccountStatusChangedEvent{false});
  notifyListeners();
  return found;
}

void AccountManager::clearAllAccountLoginInfo() {
  const QList<AccountPtr> accounts = _accounts;
  for (const AccountPtr& a : accounts) {
    handleSessionInvalid(a->accountNo);
  }
}

void AccountManager::userLogout() {
  _accounts.clear();
  _account.reset();
  notifyListeners();
  // No account left: no biometric sign-in data either.
  if (hooks().clearBiometricExclude) {
    async::spawn(hooks().clearBiometricExclude({}));
  }
}

}  // namespace qorvi::providers
