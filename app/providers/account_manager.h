// The trading accounts bound to the signed-in user and the current one.
// Whether an account is signed in for trading is a property of the account.
//
// Shared with every window under the handle "account_manager", without
// credentials: a present trade session travels as the placeholder, tokens and
// trade keys not at all, and a share the main window receives can only end
// its accounts' trade sessions.
#pragma once

#include "app/core/window/shareable_change_notifier.h"
#include "app/providers/models/account.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace qorvi::providers {

enum class AccountSwitchResult { didLogin, isSame, noExist, notLogin };

class AccountManager final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("account_manager");
  inline static const QString kAccountListPath = QStringLiteral("/account/list/v1");

  [[nodiscard]] static AccountManager& shared();

  [[nodiscard]] QString handle() const override { return kHandle; }
  // Empty while there is no current account; else "currentAccountNo" and
  // "accountList" (JSON text of the accounts without credentials).
  [[nodiscard]] Json sharedData() const override;
  void onDataShared(const Json& data) override;

  // Refetches the bound accounts: without a user session forgets them all;
  // a failed fetch changes nothing. The current account stays when still
  // bound (or becomes `targetActNo`), else the most recently signed-in one.
  QCoro::Task<void> fetchAccounts(std::optional<QString> targetActNo = std::nullopt);

  // Hooks the layers above fill: the user session test and the biometric
  // clean-ups (unset: signed in when UserManager says so; no clean-up).
  struct Hooks {
    std::function<bool()> hasUserSession;
    std::function<QCoro::Task<void>(QStringList accounts)> clearBiometricExclude;
    std::function<QCoro::Task<void>(QString account)> clearBiometricInfo;
  };
  static void setHooks(Hooks hooks);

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
  AccountManager();
  // Replaces the list and drops the biometric data of accounts no longer in it.
  QCoro::Task<void> replaceAccountList(QList<AccountPtr> accounts);

  QList<AccountPtr> _accounts;
  AccountPtr _account;
};

}  // namespace qorvi::providers
