#include "app/providers/account_manager.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"

#include <algorithm>

namespace qorvi::providers {

namespace {
qint64 lastLoginMs(const AccountPtr& a) { return a->lastLoginTime ? a->lastLoginTime->toMSecsSinceEpoch() : 0; }
}  // namespace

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
}

}  // namespace qorvi::providers
