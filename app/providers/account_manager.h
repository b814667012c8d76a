// The trading accounts bound to the signed-in user and the current one.
// Whether an account is signed in for trading is a property of the account.
#pragma once

#include "app/providers/models/account.h"
#include "state/change_notifier.h"

#include <QList>

namespace qorvi::providers {

enum class AccountSwitchResult { didLogin, isSame, noExist, notLogin };

class AccountManager final : public state::ChangeNotifier {
  Q_OBJECT

public:
  [[nodiscard]] static AccountManager& shared();

  // Most recently signed in first; never signed in last. Sorts the list in place.
  [[nodiscard]] const QList<AccountPtr>& accountList();
  [[nodiscard]] const AccountPtr& account() const { return _account; }
  // A current account exists and is signed in.
  [[nodiscard]] bool isAccountLogin() const;
  [[nodiscard]] QList<AccountPtr> loginAccountList() const;
  // The first account of the sorted list with that number, or null.
  [[nodiscard]] AccountPtr getAccount(const QString& accountNo);

  // Replaces the list; listeners hear of it.
  void updateAccountList(QList<AccountPtr> accounts);
  // Makes the account current (null: none); listeners hear of it.
  void updateCurrentAccount(AccountPtr account);
  [[nodiscard]] AccountSwitchResult switchToAccount(const QString& accountNo);
  // Drops that account's trade session and announces it (TradeAccountStatusChangedEvent
  // with false); yields the account, null when no account has the number.
  AccountPtr handleSessionInvalid(const QString& accountNo);
  // handleSessionInvalid for every account.
  void clearAllAccountLoginInfo();
  // Forgets every account.
  void userLogout();

private:
  AccountManager() = default;

  QList<AccountPtr> _accounts;
  AccountPtr _account;
};

}  // namespace qorvi::providers
