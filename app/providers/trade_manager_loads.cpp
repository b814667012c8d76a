// The account data loads of TradeManager.
#include "app/core/utils/request/broker_request.h"
#include "app/core/window/window_flag.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/providers/trade_manager_group.h"
#include "async/delay.h"
#include "async/spawn.h"
#include "response_cache/cache_strategy.h"

#include <QTimeZone>

namespace qorvi::providers {

namespace {

using core::CError;
using core::Result;
using response_cache::CacheStrategy;

constexpr qint64 kFreshEntryMs = 10000;
constexpr qint64 kStaggerWindowMs = 1000;
constexpr auto kStagger = std::chrono::milliseconds(500);
constexpr int kMainAssetsExpirySeconds = 3;
constexpr int kHistoryPageSize = 100;

const QString kSessionHeader = QStringLiteral("Trade-Session");

// "Today" of the broker: the date in Hong Kong, whatever the machine's zone.
QDate hongKongToday(const clock::Clock& clock) { return clock.todayIn(QTimeZone("Asia/Hong_Kong")); }

QString sessionOf(const Account& account) { return account.tradeSession.value_or(QString()); }

bool loggedIn(const std::shared_ptr<Account>& account) { return account && account->isLogin(); }

core::BrokerPostOptions options(std::optional<Json> body, std::optional<QString> session, bool sessionRequired,
                                response_cache::CacheStrategyPtr strategy) {
  core::BrokerPostOptions o;
  o.data = std::move(body);
  if (session) {
    o.customHeader = Json{{kSessionHeader.toStdString(), session->toStdString()}};
  }
  if (sessionRequired) {
    o.extra = Json{{"trade_session_require", true}};
  }
  o.cacheStrategy = std::move(strategy);
  return o;
}

QCoro::Task<Result<Json, CError>> post(const char* path, core::BrokerPostOptions o) {
  QCoro::Task<Result<Json, CError>> sent = core::TradeRequest::post<Json>(QString::fromLatin1(path), std::move(o));
  co_return co_await std::move(sent);
}

// The success payload as a map; nothing for a failure or an absent payload.
const Json* payloadOf(const Result<Json, CError>& result) {
  if (!result.isSuccess() || !result.success().is_object()) return nullptr;
  return &result.success();
}

std::vector<TradeOrder> readOrders(const Json& list) {
  std::vector<TradeOrder> out;
  if (!list.is_array()) throw std::runtime_error("orders are not a list");
  out.reserve(list.size());
  for (const Json& o : list) out.push_back(TradeOrder::fromJson(o));
  return out;
}

ListLoadStatus statusFrom(const Json& answer) {
  if (!answer.is_string()) return ListLoadStatus::failed;
  return utils::enumByName<ListLoadStatus>(answer.get_ref<const std::string&>()).value_or(ListLoadStatus::failed);
}

bool flagFrom(const Json& answer) { return answer.is_boolean() && answer.get<bool>(); }

}  // namespace

QString TradeManager::exRateName(const QString& ccy) {
  const l10n::L10n l = l10n::L10nHelper::l10n();
  if (ccy == u"HKD") return l.accountFind_coin_hk();
  if (ccy == u"CNY") return l.accountFind_coin_rmb();
  if (ccy == u"USD") return l.accountFind_coin_dollar();
  if (ccy == u"EUR") return l.accountFind_coin_euro();
  if (ccy == u"GBP") return l.accountFind_coin_pound();
  if (ccy == u"AUD") return l.accountFind_coin_australian();
  if (ccy == u"CAD") return l.accountFind_coin_canadian();
  if (ccy == u"SGD") return l.accountFind_coin_singapore();
  if (ccy == u"YEN") return l.accountFind_coin_yen();
  return QStringLiteral("--");
}

void TradeManager::warmQuotes(const std::vector<TradeOrder>& orders) {
  QStringList codes;
  codes.reserve(qsizetype(orders.size()));
  for (const TradeOrder& o : orders) codes << o.assetCode.value_or(QString());
  if (!codes.isEmpty() && hooks().warmQuotes) hooks().warmQuotes(codes);
}

QCoro::Task<bool> TradeManager::requestAccountMainAssets(std::optional<core::CurrencyType> currency) {
  return requestAccountMainAssetsWithParams(false, currency);
}

QCoro::Task<bool> TradeManager::requestAccountMainAssetsWithParams(bool force,
                                                                   std::optional<core::CurrencyType> currency) {
  if (!window::inMainWindow()) {
    Json args{{"force", force}};
    if (currency) args["currency"] = currencyText(*currency).toStdString();
    QCoro::Task<Json> asked = TradeManagerGroup::forward(QStringLiteral("requestAccountMainAssets"), std::move(args));
    co_return flagFrom(co_await std::move(asked));
  }
  const std::shared_ptr<Account> account = currentAccount();
  if (!loggedIn(account)) co_return false;
  const QString accountNo = account->accountNo;
  const core::CurrencyType ccy = currency.value_or(core::currencyTypeFromText(account->currencyType));
  const QString key = getRawKey(accountNo, ccy);
  if (!force) {
    const auto it = _tradeInfoCollect.find(key);
    if (it != _tradeInfoCollect.end() &&
        clock().msSinceEpoch() - it->second.lastResponseTime.toMSecsSinceEpoch() < kFreshEntryMs) {
      co_return true;
    }
  }
  const async::Alive alive = async::guard(this);
  if (_lastReloadTime && clock().msSinceEpoch() - *_lastReloadTime < kStaggerWindowMs) {
    co_await async::delay(kStagger, clock());
    if (!alive) co_return false;
  }
  Json body{{"accountNo", accountNo.toStdString()}, {"currency", currencyText(ccy).toStdString()}};
  QCoro::Task<Result<Json, CError>> sent =
      post("/account/mainAsset/v2", options(std::move(body), sessionOf(*account), true,
                                            force ? CacheStrategy::none() : CacheStrategy::expires(kMainAssetsExpirySeconds)));
  const Result<Json, CError> result = co_await std::move(sent);
  if (!alive) co_return false;
  bool ok = false;
  try {
    if (const Json* payload = payloadOf(result)) {
      const Json& output = payload->at("output");
      const Json& subs = output.at("subAssets");
      if (!subs.is_object()) throw std::runtime_error("subAssets is not a map");
      std::vector<SubAssets> subAssets;
      for (const auto& [k, v] : subs.items()) subAssets.push_back(SubAssets::fromJson(v));
      std::vector<AssetRatio> ratios;
      if (const auto r = output.find("assetRatios"); r != output.end() && r->is_object()) {
        try {
          for (const auto& [k, v] : r->items()) ratios.push_back(AssetRatio::fromJson(v));
        } catch (const std::exception&) {
          // A bad ratio ends the list; the ones before it stay.
        }
      }
      TradeMainAssets main = TradeMainAssets::fromJson(output);
      TradeInfo info = getTradeInfoByAccountNo(accountNo, ccy);
      info.mainAssets = std::move(main);
      info.subAssetsList = std::move(subAssets);
      info.assetRatioList = std::move(ratios);
      _setTradeInfoByAccountNo(accountNo, ccy, std::move(info));
      notifyListeners();
      ok = true;
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("main assets unreadable: ") + QString::fromUtf8(e.what()));
    co_return false;
  }
  QCoro::Task<bool> sec = requestAccountSecAssets(ccy, force);
  co_await std::move(sec);
  if (!alive) co_return ok;
  async::spawn(requestAccountAssetInterest());
  async::spawn(requestDualCounterRelationship());
  co_return ok;
}

QCoro::Task<bool> TradeManager::requestAccountSecAssets(core::CurrencyType currency, bool /*force*/) {
  if (!window::inMainWindow()) {
    QCoro::Task<Json> asked =
        TradeManagerGroup::forward(QStringLiteral("requestAccountSecAssets"), currencyText(currency).toStdString());
    co_return flagFrom(co_await std::move(asked));
  }
  const std::shared_ptr<Account> account = currentAccount();
  if (!account) co_return false;
  const QString accountNo = account->accountNo;
  Json body{{"accountNo", accountNo.toStdString()}, {"currency", currencyText(currency).toStdString()}};
  const async::Alive alive = async::guard(this);
  QCoro::Task<Result<Json, CError>> sent =
      post("/account/secMainAsset/v2", options(std::move(body), sessionOf(*account), true, CacheStrategy::none()));
  const Result<Json, CError> result = co_await std::move(sent);
  if (!alive) co_return false;
  try {
    if (const Json* payload = payloadOf(result)) {
      TradeInfo info = getTradeInfoByAccountNo(accountNo, currency);
      const Json& output = payload->at("output");
      std::vector<TradePosition> positions;
      QStringList codes;
      if (const auto p = output.find("positions"); p != output.end() && p->is_object()) {
        for (const auto& [code, list] : p->items()) {
          if (!list.is_array()) continue;
          for (Json item : list) {
            if (!item.is_object()) continue;
            item["assetCode"] = code;
            positions.push_back(TradePosition::fromJson(item));
            codes << positions.back().stockCode.value_or(QString());
          }
        }
      }
      if (!positions.empty() && hooks().warmQuotes) hooks().warmQuotes(codes);
      info.secAssets = TradeSecAssets::fromJson(output);
      info.positionList = std::move(positions);
      _setTradeInfoByAccountNo(accountNo, currency, std::move(info));
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("securities assets unreadable: ") + QString::fromUtf8(e.what()));
    co_return false;
  }
  co_return result.isSuccess();
}

QCoro::Task<void> TradeManager::requestAccountAssetInterest() {
  if (!window::inMainWindow()) {
    QCoro::Task<Json> asked = TradeManagerGroup::forward(QStringLiteral("requestAccountAssetInterest"));
    co_await std::move(asked);
    co_return;
  }
  const std::shared_ptr<Account> account = currentAccount();
  if (!account) co_return;
  const AccountPtr held = account;
  const async::Alive alive = async::guard(this);
  QCoro::Task<Result<Json, CError>> sent = post("/account/mainAsset/accruedInterest",
                                                options(std::nullopt, sessionOf(*account), true, CacheStrategy::none()));
  const Result<Json, CError> result = co_await std::move(sent);
  if (!alive) co_return;
  TradeInfo& info = ownEntry(*held);
  std::optional<std::vector<AssetInterest>> read;
  try {
    if (const Json* payload = payloadOf(result); payload && payload->contains("output") && (*payload)["output"].is_array()) {
      std::vector<AssetInterest> list;
      for (const Json& item : (*payload)["output"]) {
        if (item.is_object()) list.push_back(AssetInterest::fromJson(item));
      }
      read = std::move(list);
    }
  } catch (const std::exception&) {
    read.reset();
  }
  if (read) {
    info.subAssetsInterstList = std::move(read);
  } else if (!info.subAssetsInterstList) {
    info.subAssetsInterstList = std::vector<AssetInterest>{};
  }
  notifyListeners();
}

QCoro::Task<bool> TradeManager::requestDualCounterRelationship() {
  if (!window::inMainWindow()) {
    QCoro::Task<Json> asked = TradeManagerGroup::forward(QStringLiteral("requestDualCounterRelationship"));
    co_return flagFrom(co_await std::move(asked));
  }
  const std::shared_ptr<Account> account = currentAccount();
  const async::Alive alive = async::guard(this);
  QCoro::Task<Result<Json, CError>> sent =
      post("/account/getCNYHKDMapping/v1", options(Json{{"sourceSymbol", ""}}, account ? sessionOf(*account) : QString(),
                                                   true, CacheStrategy::none()));
  const Result<Json, CError> result = co_await std::move(sent);
  if (!alive) co_return false;
  DualCounterRelationship mapping;
  const Json* payload = payloadOf(result);
  if (payload && payload->contains("output") && (*payload)["output"].is_array()) {
    auto textOf = [](const Json& item, const char* key) {
      const auto it = item.find(key);
      if (it == item.end() || it->is_null()) return QString();
      return it->is_string() ? json::qstr(*it) : QString::fromStdString(json::dump(*it));
    };
    for (const Json& item : (*payload)["output"]) {
      if (!item.is_object()) continue;
      const QString source = textOf(item, "source");
      const QString target = textOf(item, "target");
      if (!source.isEmpty() && !target.isEmpty()) mapping.insert(source.toUpper(), target.toUpper());
    }
  }
  if (mapping.isEmpty()) co_return false;
  _dualCounterRelationship = std::move(mapping);
  notifyListeners();
  co_return true;
}

QCoro::Task<ListLoadStatus> TradeManager::requestAccountOrders() {
  if (!window::inMainWindow()) {
    QCoro::Task<Json> asked = TradeManagerGroup::forward(QStringLiteral("requestAccountOrders"));
    _orderLoadStatus = statusFrom(co_await std::move(asked));
    co_return _orderLoadStatus;
  }
  const std::shared_ptr<Account> account = currentAccount();
  if (!loggedIn(account)) {
    _orderLoadStatus = ListLoadStatus::idle;
    co_return _orderLoadStatus;
  }
  const AccountPtr held = account;
  _orderLoadStatus = ListLoadStatus::loading;
  const QString today = hongKongToday(clock()).toString(QStringLiteral("ddMMyyyy"));
  Json body{{"accountNo", held->accountNo.toStdString()}, {"fromDate", today.toStdString()}, {"toDate", today.toStdString()}};
  const async::Alive alive = async::guard(this);
  QCoro::Task<Result<Json, CError>> sent =
      post("/account/loadOrder/v1", options(std::move(body), sessionOf(*held), true, CacheStrategy::none()));
  const Result<Json, CError> result = co_await std::move(sent);
  if (!alive) co_return ListLoadStatus::failed;
  try {
    if (const Json* payload = payloadOf(result)) {
      std::vector<TradeOrder> orders = readOrders(payload->at("output"));
      warmQuotes(orders);
      ownEntry(*held);
      _setOrderInfoByAccountNo(held->accountNo, std::move(orders));
      _orderLoadStatus = ListLoadStatus::noMore;
      notifyListeners();
      co_return _orderLoadStatus;
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("today's orders unreadable: ") + QString::fromUtf8(e.what()));
  }
  _orderLoadStatus = ListLoadStatus::failed;
  co_return _orderLoadStatus;
}

QCoro::Task<ListLoadStatus> TradeManager::requestAccountHistoryOrders(QMap<QString, QString> filter, QString stockCode,
                                                                      bool isReload) {
  if (!window::inMainWindow()) {
    Json f = Json::object();
    for (auto it = filter.begin(); it != filter.end(); ++it) f[it.key().toStdString()] = it.value().toStdString();
    QCoro::Task<Json> asked = TradeManagerGroup::forward(
        QStringLiteral("requestAccountHistoryOrders"),
        Json{{"filter", f}, {"stockCode", stockCode.toStdString()}, {"isReload", isReload}});
    _historyOrderLoadStatus = statusFrom(co_await std::move(asked));
    co_return _historyOrderLoadStatus;
  }
  QCoro::Task<HistoryOrderPage> loading =
      requestHistoryOrderPage(std::move(filter), std::move(stockCode), isReload ? 1 : _pageNo + 1);
  co_return (co_await std::move(loading)).status;
}

QCoro::Task<HistoryOrderPage> TradeManager::requestHistoryOrderPage(QMap<QString, QString> filter, QString stockCode,
                                                                    int pageNo) {
  if (!window::inMainWindow()) {
    Json f = Json::object();
    for (auto it = filter.begin(); it != filter.end(); ++it) f[it.key().toStdString()] = it.value().toStdString();
    QCoro::Task<Json> asked = TradeManagerGroup::forward(
        QStringLiteral("requestHistoryOrderPage"),
        Json{{"filter", f}, {"stockCode", stockCode.toStdString()}, {"pageNo", pageNo}});
    const Json answer = co_await std::move(asked);
    HistoryOrderPage out;
    try {
      if (answer.is_object()) {
        out.status = statusFrom(answer.value("status", Json()));
        out.pageNo = answer.value("pageNo", 0);
        if (const auto it = answer.find("output"); it != answer.end()) out.orders = readOrders(*it);
      }
    } catch (const std::exception& e) {
      app_core::QORVLog::error(QStringLiteral("history page unreadable: ") + QString::fromUtf8(e.what()));
      out = HistoryOrderPage{};
    }
    _historyOrderLoadStatus = out.status;
    co_return out;
  }
  const std::shared_ptr<Account> account = currentAccount();
  if (!loggedIn(account)) {
    _historyOrderLoadStatus = ListLoadStatus::idle;
    co_return HistoryOrderPage{ListLoadStatus::idle, {}, 0};
  }
  const AccountPtr held = account;
  _historyOrderLoadStatus = ListLoadStatus::loading;
  const QString startDate = filter.value(QStringLiteral("startDate"));
  const QString endDate = filter.value(QStringLiteral("endDate"));
  Json body = Json::object();
  body["orderSide"] = filter.value(QStringLiteral("orderSide")).toStdString();
  body["stockCode"] = stockCode.toStdString();
  body["pageSize"] = kHistoryPageSize;
  body["accountNumber"] = held->accountNo.toStdString();
  body["pageNo"] = std::max(1, pageNo);
  body["startDate"] = (startDate.isEmpty() ? QDate(2010, 1, 1).toString(QStringLiteral("yyyyMMdd")) : startDate).toStdString();
  body["endDate"] =
      (endDate.isEmpty() ? hongKongToday(clock()).toString(QStringLiteral("yyyyMMdd")) : endDate).toStdString();
  const async::Alive alive = async::guard(this);
  QCoro::Task<Result<Json, CError>> sent =
      post("/account/loadOrderHis/v1", options(std::move(body), sessionOf(*held), false, CacheStrategy::none()));
  const Result<Json, CError> result = co_await std::move(sent);
  if (!alive) co_return HistoryOrderPage{};
  try {
    if (const Json* payload = payloadOf(result)) {
      const Json& page = payload->at("pageNo");
      const Json& total = payload->at("totalNo");
      if (!page.is_number_integer() || !total.is_number_integer()) throw std::runtime_error("page numbers missing");
      std::vector<TradeOrder> orders = readOrders(payload->at("output"));
      warmQuotes(orders);
      TradeInfo& own = ownEntry(*held);
      std::vector<TradeOrder> list;
      if (pageNo > 1) list = own.historyOrders;
      list.insert(list.end(), orders.begin(), orders.end());
      _setOrderInfoByAccountNo(held->accountNo, std::nullopt, std::move(list));
      _pageNo = page.get<int>();
      _historyOrderLoadStatus = _pageNo < total.get<int>() ? ListLoadStatus::canLoadMore : ListLoadStatus::noMore;
      HistoryOrderPage out{_historyOrderLoadStatus, std::move(orders), _pageNo};
      notifyListeners();
      co_return out;
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("history orders unreadable: ") + QString::fromUtf8(e.what()));
  }
  _historyOrderLoadStatus = ListLoadStatus::failed;
  co_return HistoryOrderPage{};
}

QCoro::Task<ListLoadStatus> TradeManager::requestTradeHistoryOrderStocks() {
  if (!window::inMainWindow()) {
    QCoro::Task<Json> asked = TradeManagerGroup::forward(QStringLiteral("requestTradeHistoryOrderStocks"));
    _historyStocksLoadStatus = statusFrom(co_await std::move(asked));
    co_return _historyStocksLoadStatus;
  }
  const std::shared_ptr<Account> account = currentAccount();
  if (!loggedIn(account)) {
    _historyStocksLoadStatus = ListLoadStatus::idle;
    co_return _historyStocksLoadStatus;
  }
  const AccountPtr held = account;
  _historyStocksLoadStatus = ListLoadStatus::loading;
  ownEntry(*held);
  const async::Alive alive = async::guard(this);
  QCoro::Task<Result<Json, CError>> sent =
      post("/account/order/stocks", options(Json{{"accountNo", held->accountNo.toStdString()}}, sessionOf(*held), false,
                                            CacheStrategy::none()));
  const Result<Json, CError> result = co_await std::move(sent);
  if (!alive) co_return ListLoadStatus::failed;
  try {
    if (const Json* payload = payloadOf(result)) {
      const Json& output = payload->at("output");
      if (!output.is_array()) throw std::runtime_error("stocks are not a list");
      std::vector<StockSelectModel> stocks;
      QStringList codes;
      for (const Json& item : output) {
        stocks.push_back(StockSelectModel::fromJson(item));
        codes << stocks.back().stockCode.value_or(QString());
      }
      if (!codes.isEmpty() && hooks().warmQuoteRts) hooks().warmQuoteRts(codes);
      ownEntry(*held).historyOrderStocks = std::move(stocks);
      _historyStocksLoadStatus = ListLoadStatus::canLoadMore;
      co_return _historyStocksLoadStatus;
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("ordered stocks unreadable: ") + QString::fromUtf8(e.what()));
  }
  _historyStocksLoadStatus = ListLoadStatus::failed;
  co_return _historyStocksLoadStatus;
}

QCoro::Task<void> TradeManager::requestExchangeRate() {
  if (!window::inMainWindow()) {
    QCoro::Task<Json> asked = TradeManagerGroup::forward(QStringLiteral("requestExchangeRate"));
    co_await std::move(asked);
    co_return;
  }
  const async::Alive alive = async::guard(this);
  QCoro::Task<Result<Json, CError>> sent =
      post("/account/loadExchRate/v1", options(std::nullopt, std::nullopt, false, CacheStrategy::none()));
  const Result<Json, CError> result = co_await std::move(sent);
  if (!alive) co_return;
  const Json* payload = payloadOf(result);
  if (!payload || !payload->contains("output") || !(*payload)["output"].is_array()) co_return;
  ExRateCollect rates;
  for (const Json& item : (*payload)["output"]) {
    if (!item.is_object()) continue;
    const auto c = item.find("ccy");
    if (c == item.end() || !c->is_string()) continue;
    const QString ccy = json::qstr(*c);
    if (rates.count(ccy) > 0) continue;
    const auto x = item.find("xrateBase");
    const double rate = x != item.end() && x->is_number() ? x->get<double>() : 1.0;
    rates.emplace(ccy, ExRate{exRateName(ccy), ccy, rate});
  }
  setExRateCollect(std::move(rates));
}

QCoro::Task<void> TradeManager::requestAccountSessionRule() {
  if (!window::inMainWindow()) {
    QCoro::Task<Json> asked = TradeManagerGroup::forward(QStringLiteral("requestAccountSessionRule"));
    co_await std::move(asked);
    co_return;
  }
  const std::shared_ptr<Account> account = currentAccount();
  if (!loggedIn(account)) co_return;
  const async::Alive alive = async::guard(this);
  QCoro::Task<Result<Json, CError>> sent =
      post("/account/sessionRule/v2", options(Json{{"accountNo", account->accountNo.toStdString()}},
                                              sessionOf(*account), true, CacheStrategy::none()));
  const Result<Json, CError> result = co_await std::move(sent);
  if (!alive) co_return;
  try {
    if (const Json* payload = payloadOf(result); payload && payload->contains("output")) {
      _tradeSessionRule = TradeSessionRule::fromJson((*payload)["output"]);
    }
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("session rule unreadable: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace qorvi::providers
