#include "app/providers/function_white_list_manager.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "streams/event_bus.h"

namespace qorvi::providers {

namespace {

QString currentWhiteListAccountNo(const AccountManager& accounts) {
  const AccountPtr& account = accounts.account();
  return account ? account->accountNo : QString();
}

}  // namespace

// ---- switches

QCoro::Task<void> FuncWhiteListMixin::fetchFuncWhiteListStatus() {
  const async::Alive alive = async::guard(&_notifier);
  // Waits until no fetch runs: a waiter that resumes behind another waiter's
  // new fetch waits for that one too.
  while (_runningFetch && !_runningFetch->isCompleted()) {
    const async::SharedFuture<void> running = _runningFetch->future();
    co_await running;
    if (!alive) {
      co_return;
    }
  }
  const async::Completer<void> mine;
  _runningFetch = mine;
  QCoro::Task<std::optional<QList<FunctionWhiteModel>>> sent = WhiteListSwitchStatusApi::requestWhiteListSwitchStatus();
  const std::optional<QList<FunctionWhiteModel>> switches = co_await std::move(sent);
  if (alive) {
    if (switches) {
      storeSwitches(*switches);
    }
    // Removed before completing: a waiter resumes inside complete() and
    // installs its own fetch.
    _runningFetch.reset();
  }
  mine.complete();
}

void FuncWhiteListMixin::storeSwitches(const QList<FunctionWhiteModel>& switches) {
  FunctionSwitchMap map;
  for (const FunctionWhiteModel& item : switches) {
    map.emplace(item.code, FunctionWhiteModel(item));  // keeps the first switch of a code
  }
  _switchMap = std::move(map);
  _notifier.notifyListeners();
}

QStringList FuncWhiteListMixin::accountWhiteListCodes() const {
  QStringList codes;
  if (!_switchMap) {
    return codes;
  }
  for (const auto& [code, item] : *_switchMap) {
    if (item.type == QLatin1String(kWhiteListTypeAccount)) {
      codes.append(code);
    }
  }
  return codes;
}

bool FuncWhiteListMixin::isFuncWhiteListOpen() const {
  return _switchMap && _switchMap->count(QString::fromLatin1(kEquityRegularInvestmentCode)) > 0;
}

// ---- account matches

QCoro::Task<void> AccountWhiteListMixin::fetchWhiteListMatchAccount(QStringList codes) {
  if (!_accounts.isAccountLogin()) {
    co_return;
  }
  if (codes.isEmpty()) {
    _accountMatchMap.clear();
    _notifier.notifyListeners();
    co_return;
  }
  const async::Alive alive = async::guard(&_notifier);
  const QString asked = currentWhiteListAccountNo(_accounts);
  QCoro::Task<std::optional<WhiteListMatchMap<MatchAccountModel>>> sent =
      WhiteListMatchAccountApi::requestWhiteListMatchAccount(codes);
  std::optional<WhiteListMatchMap<MatchAccountModel>> matches = co_await std::move(sent);
  if (!alive || !matches) {
    co_return;
  }
  // An answer for an account that signed out or stopped being current
  // meanwhile says nothing about the account now shown.
  if (!_accounts.isAccountLogin() || currentWhiteListAccountNo(_accounts) != asked) {
    co_return;
  }
  _accountMatchMap = std::move(*matches);
  _notifier.notifyListeners();
}

void AccountWhiteListMixin::clearAccountMatches() {
  _accountMatchMap.clear();
  _notifier.notifyListeners();
}

// ---- user matches

QCoro::Task<void> UserWhiteListMixin::fetchWhiteListMatchUser(QStringList codes) {
  if (!_users.userSession()) {
    co_return;
  }
  if (!codes.isEmpty()) {
    const async::Alive alive = async::guard(&_notifier);
    QCoro::Task<std::optional<WhiteListMatchMap<MatchUserModel>>> sent =
        WhiteListMatchUserApi::requestWhiteListMatchUser(codes);
    std::optional<WhiteListMatchMap<MatchUserModel>> matches = co_await std::move(sent);
    if (!alive || !matches) {
      co_return;
    }
    _userMatchMap = std::move(*matches);
  } else {
    _userMatchMap.clear();
  }
  _notifier.notifyListeners();
}

// ---- the manager

FunctionWhiteListManager& FunctionWhiteListManager::shared() {
  static auto* const manager =
      new FunctionWhiteListManager(UserManager::shared(), AccountManager::shared(), AppUtils::instance().eventBus());
  return *manager;
}

FunctionWhiteListManager::FunctionWhiteListManager(UserManager& users, AccountManager& accounts,
                                                   streams::EventBus& bus)
    : FuncWhiteListMixin(static_cast<state::ChangeNotifier&>(*this)),
      AccountWhiteListMixin(static_cast<state::ChangeNotifier&>(*this), accounts),
      UserWhiteListMixin(static_cast<state::ChangeNotifier&>(*this), users) {
  _tradeAccountSubscription = bus.on<events::TradeAccountStatusChangedEvent>(
      [this](const events::TradeAccountStatusChangedEvent& event) { onTradeAccountStatusChanged(event.isLogin); });
  async::spawn(fetchFuncWhiteListGroup());
}

FunctionWhiteListManager::~FunctionWhiteListManager() = default;

void FunctionWhiteListManager::onTradeAccountStatusChanged(bool isLogin) {
  if (isLogin) {
    async::spawn(fetchWhiteListMatchAccount(accountWhiteListCodes()));
  } else {
    clearAccountMatches();
  }
}

QCoro::Task<void> FunctionWhiteListManager::fetchFuncWhiteListGroup() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<void> status = fetchFuncWhiteListStatus();
  co_await std::move(status);
  if (!alive) {
    co_return;
  }
  QCoro::Task<void> matches = fetchWhiteListMatchAccount(accountWhiteListCodes());
  co_await std::move(matches);
}

QCoro::Task<void> FunctionWhiteListManager::fetchWhiteListMatch() {
  const async::Alive alive = async::guard(this);
  if (!switchMap()) {
    QCoro::Task<void> status = fetchFuncWhiteListStatus();
    co_await std::move(status);
    if (!alive) {
      co_return;
    }
  }
  const QString code = QString::fromLatin1(kEquityRegularInvestmentCode);
  QString type;
  if (switchMap()) {
    if (const auto it = switchMap()->find(code); it != switchMap()->end()) {
      type = it->second.type.value_or(QString());
    }
  }
  if (type == QLatin1String(kWhiteListTypeAccount)) {
    QCoro::Task<void> matching = fetchWhiteListMatchAccount({code});
    co_await std::move(matching);
  } else if (type == QLatin1String(kWhiteListTypeUser)) {
    QCoro::Task<void> matching = fetchWhiteListMatchUser({code});
    co_await std::move(matching);
  }
}

bool FunctionWhiteListManager::isWhiteListMatchAccount() const {
  if (!isFuncWhiteListOpen()) {
    return false;
  }
  const auto it = accountMatchMap().find(QString::fromLatin1(kEquityRegularInvestmentCode));
  return it != accountMatchMap().end() && it->second.isMatched;
}

void FunctionWhiteListManager::dispose() {
  _tradeAccountSubscription.cancel();
  ChangeNotifier::dispose();
}

}  // namespace qorvi::providers
