#include "app/providers/trade_manager.h"

#include "app/core/window/window_flag.h"
#include "app/providers/account_manager.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/trade_manager_group.h"
#include "app/providers/trade_models/trade_info_delta.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"
#include "async/delay.h"
#include "async/race_timeout.h"
#include "async/spawn.h"

namespace qorvi::providers {

namespace {

constexpr qint64 kLoginGraceMs = 3000;
constexpr qint64 kReloadGapMs = 5000;
constexpr auto kMainAssetsCap = std::chrono::milliseconds(10000);

TradeManager::Hooks& hooksStore() {
  static TradeManager::Hooks hooks;
  return hooks;
}

}  // namespace

QString currencyText(core::CurrencyType currency) {
  const std::string_view name = utils::enumName(currency);
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

void TradeManager::setHooks(Hooks hooks) { hooksStore() = std::move(hooks); }

const TradeManager::Hooks& TradeManager::hooks() { return hooksStore(); }

TradeManager::TradeManager() : _scratch(TradeInfo::newEmpty()) { async::spawn(initChangeNotifier()); }

TradeManager& TradeManager::shared() {
  static TradeManager* manager = new TradeManager();  // lives as long as the engine
  return *manager;
}

std::shared_ptr<Account> TradeManager::currentAccount() { return AccountManager::shared().account(); }

void TradeManager::setClock(clock::Clock* clock) { _clock = clock; }

clock::Clock& TradeManager::clock() const { return _clock ? *_clock : clock::defaultClock(); }

namespace {

constexpr const char* kWholeKey = "tradeInfoCollect";
constexpr const char* kChangesKey = "tradeInfoChanges";
constexpr const char* kSeqKey = "shareSeq";
// Pulls in a row after a gap while newer changes keep arriving meanwhile.
constexpr int kMaxPullsInARow = 4;

Json wholeEntries(const std::map<QString, TradeInfo>& entries) {
  Json infos = Json::object();
  auto& out = infos.get_ref<Json::object_t&>();
  out.reserve(entries.size());
  for (const auto& [key, info] : entries) {
    out.emplace_back(key.toStdString(), info.toJson());
  }
  return infos;
}

std::optional<qint64> seqOf(const Json& data) {
  const auto it = data.find(kSeqKey);
  return it != data.end() && it->is_number_integer() ? std::optional(it->get<qint64>()) : std::nullopt;
}

}  // namespace

Json TradeManager::shareWith(const char* key, Json infos) const {
  Json dual = nullptr;
  if (_dualCounterRelationship) {
    dual = Json::object();
    for (auto it = _dualCounterRelationship->begin(); it != _dualCounterRelationship->end(); ++it) {
      dual[it.key().toStdString()] = it.value().toStdString();
    }
  }
  Json out = Json::object();
  // Reserved, so the entries are never copied as the map grows.
  out.get_ref<Json::object_t&>().reserve(5);
  out[key] = std::move(infos);
  out["tradeSessionRule"] = _tradeSessionRule ? _tradeSessionRule->toJson() : Json(nullptr);
  out["exRateCollect"] = exRateCollectToJson(_exRateCollect);
  out["dualCounterRelationship"] = std::move(dual);
  return out;
}

Json TradeManager::sharedData() const { return shareWith(kWholeKey, wholeEntries(_tradeInfoCollect)); }

Json TradeManager::changedData() {
  Json out = shareWith(kChangesKey, trade_info_delta::takeChanges(_sharedCopy, _tradeInfoCollect));
  out[kSeqKey] = ++_sentSeq;
  return out;
}

bool TradeManager::isPartialShare(const Json& data) const { return data.is_object() && data.contains(kChangesKey); }

std::string TradeManager::sharedDataText() const {
  if (!window::inMainWindow()) {
    return ShareableChangeNotifierMixin::sharedDataText();
  }
  // The entries as every window has them after the last change sent, so the
  // changes that follow apply over this state.
  Json out = shareWith(kWholeKey, wholeEntries(_sharedCopy));
  out[kSeqKey] = _sentSeq;
  return json::dump(out);
}

void TradeManager::onDataShared(const Json& data) {
  if (!data.is_object()) {
    return;
  }
  const std::optional<qint64> seq = seqOf(data);
  if (const auto changes = data.find(kChangesKey); changes != data.end()) {
    if (!seq) {
      app_core::QORVLog::warning(QStringLiteral("trade share without its number: pulling the state whole"));
      pullAgain();
      return;
    }
    if (_appliedSeq && *seq <= *_appliedSeq) {
      return;  // already in the state (it came with a pull)
    }
    if (pullingSharedState() || !_appliedSeq || *seq != *_appliedSeq + 1) {
      // A change went missing, or the state it applies over is on its way:
      // the whole state is pulled (again, when this one is newer than it).
      _seenSeq = std::max(_seenSeq, *seq);
      pullAgain();
      return;
    }
    try {
      trade_info_delta::apply(_tradeInfoCollect, *changes);
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(
          QStringLiteral("trade share %1 does not fit this window's state (%2): pulling it whole")
              .arg(*seq)
              .arg(QString::fromUtf8(e.what())));
      _seenSeq = std::max(_seenSeq, *seq);
      pullAgain();
      return;
    }
    _appliedSeq = seq;
  } else {
    std::map<QString, TradeInfo> infos;
    if (const auto it = data.find(kWholeKey); it != data.end() && it->is_object()) {
      for (auto e = it->begin(); e != it->end(); ++e) {
        infos.emplace(QString::fromStdString(e.key()), TradeInfo::fromJson(e.value()));
      }
    }
    _tradeInfoCollect = std::move(infos);
    _appliedSeq = seq;
    if (_appliedSeq && _seenSeq > *_appliedSeq) {
      pullAgain();  // a newer change went by while this state travelled
    }
  }
  _tradeSessionRule.reset();
  if (const auto it = data.find("tradeSessionRule"); it != data.end() && it->is_object()) {
    _tradeSessionRule = TradeSessionRule::fromJson(*it);
  }
  const auto rates = data.find("exRateCollect");
  _exRateCollect = rates != data.end() ? exRateCollectFromJson(*rates) : ExRateCollect{};
  // Null is "no mapping loaded": kept so, not turned into an empty one.
  _dualCounterRelationship.reset();
  if (const auto it = data.find("dualCounterRelationship"); it == data.end() || !it->is_null()) {
    DualCounterRelationship dual;
    if (it != data.end() && it->is_object()) {
      for (auto e = it->begin(); e != it->end(); ++e) {
        dual.insert(QString::fromStdString(e.key()),
                    e.value().is_string() ? json::qstr(e.value()) : QString::fromStdString(json::dump(e.value())));
      }
    }
    _dualCounterRelationship = std::move(dual);
  }
  _fills.invalidate();
}

void TradeManager::pullAgain() {
  if (window::inMainWindow() || _pullingAgain || pullingSharedState()) {
    return;  // the main window is where the state comes from
  }
  async::spawn(pullUntilCurrent());
}

QCoro::Task<void> TradeManager::pullUntilCurrent() {
  _pullingAgain = true;
  const async::Alive alive = async::guard(this);
  for (int i = 0; i < kMaxPullsInARow; ++i) {
    try {
      QCoro::Task<void> pulled = pullSharedState();
      co_await std::move(pulled);
    } catch (...) {
      ErrorGuard::instance().reportCurrent();
      break;
    }
    // A change newer than the pulled state went by while it travelled.
    if (!alive || !_appliedSeq || _seenSeq <= *_appliedSeq) {
      break;
    }
  }
  if (alive) {
    _pullingAgain = false;
  }
}

QString TradeManager::getRawKey(const QString& accountNo, core::CurrencyType currency) {
  return accountNo + QStringLiteral("___") + currencyText(currency);
}

TradeInfo& TradeManager::getTradeInfoByAccountNo(const QString& accountNo, core::CurrencyType currency) {
  const auto it = _tradeInfoCollect.find(getRawKey(accountNo, currency));
  if (it != _tradeInfoCollect.end()) {
    return it->second;
  }
  _scratch = TradeInfo::newEmpty();
  return _scratch;
}

TradeInfo TradeManager::getCurrentAccountTradeInfo(std::optional<core::CurrencyType> currency) {
  const std::shared_ptr<Account> account = currentAccount();
  if (!account || !account->isLogin()) {
    return TradeInfo::newEmpty();
  }
  return getTradeInfoByAccountNo(account->accountNo,
                                 currency.value_or(core::currencyTypeFromText(account->currencyType)));
}

void TradeManager::_setTradeInfoByAccountNo(const QString& accountNo, core::CurrencyType currency, TradeInfo info) {
  _tradeInfoCollect.insert_or_assign(getRawKey(accountNo, currency), std::move(info));
}

namespace {

// The whole number and a currency after it: "A1" never matches "A12___HKD".
bool isEntryOf(const QString& key, const QString& accountNo) {
  const QString prefix = accountNo + QStringLiteral("___");
  return key.startsWith(prefix) && key.indexOf(QStringLiteral("___"), prefix.size()) < 0 &&
         utils::enumByName<core::CurrencyType>(key.mid(prefix.size()).toStdString()).has_value();
}

}  // namespace

void TradeManager::_removeTradeInfoByAccountNo(const QString& accountNo) {
  std::erase_if(_tradeInfoCollect, [&](const auto& entry) { return isEntryOf(entry.first, accountNo); });
  _fills.invalidate();
}

void TradeManager::_setOrderInfoByAccountNo(const QString& accountNo, std::optional<std::vector<TradeOrder>> orderList,
                                            std::optional<std::vector<TradeOrder>> historyOrders) {
  for (auto& [key, info] : _tradeInfoCollect) {
    if (!isEntryOf(key, accountNo)) {
      continue;
    }
    if (orderList) {
      info.orderList = *orderList;
      _fills.invalidate();
    }
    if (historyOrders) info.historyOrders = *historyOrders;
  }
}

TradeInfo& TradeManager::entry(const QString& accountNo, core::CurrencyType currency) {
  return _tradeInfoCollect.try_emplace(getRawKey(accountNo, currency), TradeInfo::newEmpty()).first->second;
}

TradeInfo& TradeManager::ownEntry(const Account& account) {
  return entry(account.accountNo, core::currencyTypeFromText(account.currencyType));
}

void TradeManager::didNotifyListeners() {
  if (window::inMainWindow()) {
    ShareableChangeNotifierMixin::didNotifyListeners();
  }
}

void TradeManager::setExRateCollect(ExRateCollect rates) {
  _exRateCollect = std::move(rates);
  notifyListeners();
}

void TradeManager::setQuoteMode(bool on) {
  _setQuoteMode = on;
  notifyListeners();
}

QCoro::Task<bool> TradeManager::initialCurrentTrade(bool force) { return reload(force, true); }

QCoro::Task<bool> TradeManager::reload(bool force, bool withOrders) {
  if (!window::inMainWindow()) {
    QCoro::Task<Json> asked = TradeManagerGroup::forward(QStringLiteral("initialCurrentTrade"),
                                                         Json{{"force", force}, {"withOrders", withOrders}});
    const Json answer = co_await std::move(asked);
    co_return answer.is_boolean() && answer.get<bool>();
  }
  const qint64 now = clock().msSinceEpoch();
  const std::shared_ptr<Account> account = currentAccount();
  const qint64 login = account ? account->lastLoginTs() : 0;
  if (!force && now - login >= kLoginGraceMs && _lastReloadTime && now - *_lastReloadTime < kReloadGapMs) {
    co_return true;
  }
  _lastReloadTime = now;
  if (withOrders) {
    async::spawn(requestAccountOrders());
  }
  async::spawn(requestAccountSessionRule());
  async::spawn(requestExchangeRate());
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> assets = requestAccountMainAssetsWithParams(force);
  QCoro::Task<std::optional<bool>> raced = async::raceTimeout(std::move(assets), kMainAssetsCap, clock());
  bool ok = false;
  try {
    const std::optional<bool> got = co_await std::move(raced);
    ok = got.value_or(false);
  } catch (...) {
    ok = false;
  }
  if (alive) {
    notifyListeners();
  }
  co_return ok;
}

QCoro::Task<void> TradeManager::switchMainCurrency(core::CurrencyType currency) {
  if (!window::inMainWindow()) {
    QCoro::Task<Json> asked =
        TradeManagerGroup::forward(QStringLiteral("switchMainCurrency"), Json(currencyText(currency).toStdString()));
    co_await std::move(asked);
    co_return;
  }
  if (!currentAccount()) {
    co_return;
  }
  const async::Alive alive = async::guard(this);
  AccountManager::shared().updateCurrencyType(currency);
  QCoro::Task<bool> assets = requestAccountMainAssets();
  co_await std::move(assets);
  QCoro::Task<FundManager::MainAssetsResult> funds = FundManager::shared().getFundMainAssets(currency);
  co_await std::move(funds);
  if (alive) {
    notifyListeners();
  }
}

const TodayFillIndex& TradeManager::fills() {
  const std::shared_ptr<Account> account = currentAccount();
  if (!account || !account->isLogin()) {
    static const std::vector<TradeOrder> none;
    return _fills.sync(QString(), none);
  }
  const core::CurrencyType own = core::currencyTypeFromText(account->currencyType);
  const TradeInfo& info = getTradeInfoByAccountNo(account->accountNo, own);
  return _fills.sync(getRawKey(account->accountNo, own), info.orderList);
}

PositionSnapshot TradeManager::getPositionInfo(const std::optional<QString>& name, const QString& symbol,
                                               const PositionQuery& query) {
  return trade_valuation::getPositionInfo(_setQuoteMode, fills(), name, symbol, query);
}

TodaySellBuy TradeManager::getTodaySellBuyInfo(const QString& symbol) {
  return trade_valuation::getTodaySellBuyInfo(_setQuoteMode, fills(), symbol);
}

AssetSnapshot TradeManager::getCurrentAccountAssetInfo(std::optional<core::CurrencyType> currency) {
  const std::shared_ptr<Account> account = currentAccount();
  const core::CurrencyType base =
      currency.value_or(account ? core::currencyTypeFromText(account->currencyType) : core::CurrencyType::HKD);
  const TradeInfo info = getCurrentAccountTradeInfo(base);
  return trade_valuation::getCurrentAccountAssetInfo(_setQuoteMode, fills(), info, getRateByCurrency(base));
}

ExRateCollect TradeManager::getRateByCurrency(core::CurrencyType base) const {
  return trade_valuation::getRateByCurrency(_exRateCollect, base);
}

void TradeManager::resetForTesting() {
  _fills.invalidate();
  _exRateCollect.clear();
  _setQuoteMode = false;
  _lastReloadTime.reset();
  _dualCounterRelationship.reset();
  _tradeSessionRule.reset();
  _tradeInfoCollect.clear();
  // A window still holding the old state sees a gap and pulls again.
  _sharedCopy.clear();
  _sentSeq += 2;
  _appliedSeq.reset();
  _seenSeq = 0;
  _historyStocksLoadStatus = ListLoadStatus::idle;
  _orderLoadStatus = ListLoadStatus::idle;
  _pageNo = 1;
  _historyOrderLoadStatus = ListLoadStatus::idle;
  _clock = nullptr;
}

}  // namespace qorvi::providers
