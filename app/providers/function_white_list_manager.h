// Which gradually opened functions this window may offer: the broker's
// white-list switches (one per function code) and, for the current trading
// account and the signed-in user, whether they are on a function's list.
//
// One instance per window engine (shared()), never mirrored: every window
// that reads it asks the broker itself. The three halves are kept apart as
// the broker's design names them: the switch list (FuncWhiteListMixin), the
// account matches (AccountWhiteListMixin) and the user matches
// (UserWhiteListMixin). The user matches are fetched and kept but no
// decision reads them yet.
#pragma once

#include "app/providers/function_white_list_api.h"
#include "async/completer.h"
#include "state/change_notifier.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <memory>
#include <optional>

namespace qorvi::streams {
class EventBus;
}

namespace qorvi::providers {

class AccountManager;
class UserManager;

using FunctionSwitchMap = safe_convert::OrderedMap<QString, FunctionWhiteModel>;

class FuncWhiteListMixin {
public:
  // Absent until the first switch list arrives; then the last one, in the
  // broker's order, the first switch of each code kept.
  [[nodiscard]] const std::optional<FunctionSwitchMap>& switchMap() const { return _switchMap; }
  // Fetches the switch list. Calls are serialised: one waits for the fetch
  // under way, then makes its own request. A failure keeps the last list.
  QCoro::Task<void> fetchFuncWhiteListStatus();
  // The codes of the account-type switches, in map order.
  [[nodiscard]] QStringList accountWhiteListCodes() const;
  // The regular-investment switch exists.
  [[nodiscard]] bool isFuncWhiteListOpen() const;

protected:
  explicit FuncWhiteListMixin(state::ChangeNotifier& notifier) : _notifier(notifier) {}
  ~FuncWhiteListMixin() = default;
  void storeSwitches(const QList<FunctionWhiteModel>& switches);

private:
  state::ChangeNotifier& _notifier;
  std::optional<FunctionSwitchMap> _switchMap;
  // Present while a switch-list fetch runs.
  std::optional<async::Completer<void>> _runningFetch;
};

class AccountWhiteListMixin {
public:
  [[nodiscard]] const WhiteListMatchMap<MatchAccountModel>& accountMatchMap() const { return _accountMatchMap; }
  // Only while a trading account is signed in; otherwise nothing at all. An
  // empty list empties the matches; a failed request changes nothing and
  // tells nobody.
  QCoro::Task<void> fetchWhiteListMatchAccount(QStringList codes);

protected:
  AccountWhiteListMixin(state::ChangeNotifier& notifier, AccountManager& accounts)
      : _notifier(notifier), _accounts(accounts) {}
  ~AccountWhiteListMixin() = default;
  void clearAccountMatches();

private:
  state::ChangeNotifier& _notifier;
  AccountManager& _accounts;
  WhiteListMatchMap<MatchAccountModel> _accountMatchMap;
};

class UserWhiteListMixin {
public:
  [[nodiscard]] const WhiteListMatchMap<MatchUserModel>& userMatchMap() const { return _userMatchMap; }
  // As the account matches, for the signed-in app user.
  QCoro::Task<void> fetchWhiteListMatchUser(QStringList codes);

protected:
  UserWhiteListMixin(state::ChangeNotifier& notifier, UserManager& users) : _notifier(notifier), _users(users) {}
  ~UserWhiteListMixin() = default;

private:
  state::ChangeNotifier& _notifier;
  UserManager& _users;
  WhiteListMatchMap<MatchUserModel> _userMatchMap;
};

class FunctionWhiteListManager final : public state::ChangeNotifier,
                                       public FuncWhiteListMixin,
                                       public AccountWhiteListMixin,
                                       public UserWhiteListMixin {
  Q_OBJECT

public:
  // The engine's manager, made on first use (its first fetch starts then).
  [[nodiscard]] static FunctionWhiteListManager& shared();

  // Subscribes to the trading accounts' sign-in changes on `bus` and starts
  // fetching the switches and the account matches, not awaited.
  FunctionWhiteListManager(UserManager& users, AccountManager& accounts, streams::EventBus& bus);
  ~FunctionWhiteListManager() override;

  // The switch list, then the account matches of every account-type code.
  QCoro::Task<void> fetchFuncWhiteListGroup();
  // Refreshes the regular-investment match by the switch's type (account or
  // user); with an unknown type, nothing.
  QCoro::Task<void> fetchWhiteListMatch();
  // The regular-investment switch exists and the current account is matched.
  [[nodiscard]] bool isWhiteListMatchAccount() const;

  // Stops listening to the sign-in changes, then stops notifying.
  void dispose();

private:
  void onTradeAccountStatusChanged(bool isLogin);

  streams::Subscription _tradeAccountSubscription;
};

}  // namespace qorvi::providers
