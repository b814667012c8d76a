#include "app/module/_main/pages/market/stock_hk_model.h"

#include "app/module/utils/market/hsg/fetch.h"
#include "app/module/utils/market/suspend_count.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/http/fetcher/market_trading_fetch_handler.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"
#include "app/quote/http/http_manager.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "async/when_all.h"
#include "clock/clock.h"

#include <stdexcept>

namespace qorvi::module::main2::market {

namespace {

constexpr char kHotList[] = "hot:";
constexpr char kMainList[] = "main";
constexpr char kAhList[] = "ah";
constexpr char kNewList[] = "new";
constexpr char kStatistics[] = "statistics";
constexpr char kSuspend[] = "suspend";
constexpr char kIpo[] = "ipo";

template <class Row>
std::vector<Row> readList(const Json& payload) {
  if (!payload.is_object()) throw std::invalid_argument("rank answer is not a map");
  const auto it = payload.find("list");
  std::vector<Row> rows;
  if (it == payload.end() || it->is_null()) return rows;
  if (!it->is_array()) throw std::invalid_argument("rank list is not a list");
  rows.reserve(it->size());
  for (const Json& item : *it) rows.push_back(Row::fromJson(item));
  return rows;
}

Json rankBody(const char* sortField, int sortType) {
  Json body = Json::object();
  body["pageNum"] = 1;
  body["pageSize"] = 10;
  body["sortField"] = sortField;
  body["sortType"] = sortType;
  return body;
}

}  // namespace

StockHKModel::StockHKModel(PermissionFetch permissions, clock::Clock* clock)
    : _permissions(std::move(permissions)), _clock(clock) {}

StockHKModel::~StockHKModel() = default;

clock::Clock& StockHKModel::clock() const { return _clock ? *_clock : clock::defaultClock(); }

quint64 StockHKModel::nextTicket(const QString& list) {
  quint64& t = _tickets[list];
  return ++t;
}

std::pair<QString, int> StockHKModel::hotSortOf(const QString& tabId) {
  const quote::StockSortField field = quote::StockSortFieldExtend::sortFieldByTabId(tabId);
  return {quote::StockSortFieldExtend::value(field), tabId == u"fallRate" ? 0 : 1};
}

QCoro::Task<bool> StockHKModel::refreshPage() {
  HotStockList hot;
  HotStockList mainBoard;
  std::vector<AhStock> ah;
  const QString tab = store().currentHotTab.value();
  auto permissions = [this]() -> QCoro::Task<void> {
    if (_permissions) {
      co_await _permissions();
      co_return;
    }
    (void)co_await providers::PermissionManager::shared().fetchPermission();
  };
  auto into = [](auto task, auto& out) -> QCoro::Task<void> { out = co_await std::move(task); };
  auto ignore = [](auto task) -> QCoro::Task<void> { (void)co_await std::move(task); };
  std::vector<QCoro::Task<void>> all;
  all.push_back(permissions());
  all.push_back(into(fetchHotRankLing(tab), hot));
  all.push_back(into(fetchMainRankLing(), mainBoard));
  all.push_back(into(fetchAHStockRankLing(), ah));
  all.push_back(ignore(fetchNewStockRankLing()));
  all.push_back(fetchHKMarketStatistics());
  all.push_back(ignore(initIpoInfo()));
  all.push_back(fetchIndustryRanking());
  all.push_back(fetchSuspendStock());
  co_await async::whenAll(std::move(all));
  co_return !hot.empty() && !mainBoard.empty() && !ah.empty();
}

QCoro::Task<quote::QuoteResult<HotStockList>> StockHKModel::_fetchHotStockRanking(std::optional<QString> market,
                                                                                   QString sortField, int sortType) {
  Json body = Json::object();
  body["pageNum"] = 1;
  body["pageSize"] = 10;
  body["sortField"] = sortField.toStdString();
  body["sortType"] = sortType;
  // Rankings carry no time mode of the user's quote level: 0, in its place
  // (the Hong Kong adapter would write the same at the end of the body).
  body["timeMode"] = 0;
  body["type"] = "EQTY";
  if (market) body["market"] = market->toStdString();
  quote::QuoteRequest<HotStockList> request(QStringLiteral("/v3/rank/stock"), std::move(body), &readList<HotStock>);
  co_return co_await quote::HttpManager::shared().request(std::move(request), quote::MarketType::hk);
}

QCoro::Task<HotStockList> StockHKModel::fetchHotRankLing(QString tabId) {
  const async::Alive alive = async::guard(this);
  StockHKStates& s = store();
  s.currentHotTab = tabId;
  const auto [field, sortType] = hotSortOf(tabId);
  const QString list = QLatin1String(kHotList) + tabId;
  const quint64 ticket = nextTicket(list);
  auto loading = s.hotRankLoading.value();
  loading[tabId] = true;
  s.hotRankLoading = std::move(loading);
  auto answer = co_await _fetchHotStockRanking(std::nullopt, field, sortType);
  if (!alive || !isCurrent(list, ticket)) co_return answer.isSuccess() ? answer.success() : HotStockList();
  auto done = s.hotRankLoading.value();
  done[tabId] = false;
  s.hotRankLoading = std::move(done);
  if (answer.isFailure()) co_return HotStockList();
  auto lists = s.hotRankLists.value();
  lists[tabId] = answer.success();
  s.hotRankLists = std::move(lists);
  co_return answer.success();
}

QCoro::Task<HotStockList> StockHKModel::fetchMainRankLing() {
  const async::Alive alive = async::guard(this);
  const quint64 ticket = nextTicket(QLatin1String(kMainList));
  store().mainRankLoading = true;
  auto answer = co_await _fetchHotStockRanking(QStringLiteral("MAIN"), QStringLiteral("changeRate"), 1);
  if (!alive || !isCurrent(QLatin1String(kMainList), ticket)) {
    co_return answer.isSuccess() ? answer.success() : HotStockList();
  }
  store().mainRankLoading = false;
  if (answer.isFailure()) co_return HotStockList();
  store().mainRankList = answer.success();
  co_return answer.success();
}

QCoro::Task<std::vector<AhStock>> StockHKModel::fetchAHStockRankLing() {
  const async::Alive alive = async::guard(this);
  const quint64 ticket = nextTicket(QLatin1String(kAhList));
  store().ahRankLoading = true;
  quote::QuoteRequest<std::vector<AhStock>> request(QStringLiteral("/v3/rank/market/premium"),
                                                    rankBody("ahPremiumRate", 1), &readList<AhStock>);
  auto answer = co_await quote::HttpManager::shared().request(std::move(request), quote::MarketType::hk);
  if (!alive || !isCurrent(QLatin1String(kAhList), ticket)) {
    co_return answer.isSuccess() ? answer.success() : std::vector<AhStock>();
  }
  store().ahRankLoading = false;
  if (answer.isFailure()) co_return std::vector<AhStock>();
  store().ahRankList = answer.success();
  co_return answer.success();
}

QCoro::Task<std::vector<NewStock>> StockHKModel::fetchNewStockRankLing() {
  const async::Alive alive = async::guard(this);
  const quint64 ticket = nextTicket(QLatin1String(kNewList));
  store().newStockLoading = true;
  quote::QuoteRequest<std::vector<NewStock>> request(QStringLiteral("/v3/rank/ipo"), rankBody("changeRate", 1),
                                                     &readList<NewStock>);
  auto answer = co_await quote::HttpManager::shared().request(std::move(request), quote::MarketType::hk);
  if (!alive || !isCurrent(QLatin1String(kNewList), ticket)) {
    co_return answer.isSuccess() ? answer.success() : std::vector<NewStock>();
  }
  store().newStockLoading = false;
  if (answer.isFailure()) co_return std::vector<NewStock>();
  store().newStockList = answer.success();
  co_return answer.success();
}

QCoro::Task<void> StockHKModel::fetchHKMarketStatistics() {
  const async::Alive alive = async::guard(this);
  const quint64 ticket = nextTicket(QLatin1String(kStatistics));
  auto answer = co_await module::market::hsg::fetchMarketStatistics(quote::MarketType::hk);
  if (!alive || !isCurrent(QLatin1String(kStatistics), ticket) || answer.isFailure()) co_return;
  store().marketStatistics = answer.success();
}

QCoro::Task<IpoCounts> StockHKModel::initIpoInfo() {
  const async::Alive alive = async::guard(this);
  const quint64 ticket = nextTicket(QLatin1String(kIpo));
  IpoCounts counts;
  auto ballot = [&]() -> QCoro::Task<void> { counts.toBeListed = co_await quote::IPOFetchHandler::getBallot(); };
  auto bookable = [&]() -> QCoro::Task<void> {
    auto r = co_await quote::IPOFetchHandler::getBookable();
    if (r.isSuccess()) counts.subscribable = r.success();
  };
  auto launched = [&]() -> QCoro::Task<void> { counts.listedToday = co_await quote::IPOFetchHandler::getLaunched(); };
  std::vector<QCoro::Task<void>> all;
  all.push_back(ballot());
  all.push_back(bookable());
  all.push_back(launched());
  co_await async::whenAll(std::move(all));
  if (!alive || !isCurrent(QLatin1String(kIpo), ticket)) co_return counts;
  StockHKStates& s = store();
  if (counts.toBeListed.isSuccess()) s.toBeListedIpoCount = counts.toBeListed.success();
  if (counts.subscribable) s.subscribableIpoCount = *counts.subscribable;
  if (counts.listedToday.isSuccess()) s.listedTodayIpoCount = counts.listedToday.success();
  co_return counts;
}

QCoro::Task<void> StockHKModel::fetchIndustryRanking() {
  struct Plate {
    quote::MarketPlateType type;
    quote::StockSortType sort;
    view_model::ValueState<quote::QuoteModels> StockHKStates::*state;
    const char* list;
  };
  static const Plate kPlates[] = {
      {quote::MarketPlateType::industry, quote::StockSortType::desc, &StockHKStates::industryLeaders, "industryLeaders"},
      {quote::MarketPlateType::industry, quote::StockSortType::asc, &StockHKStates::industryLaggards, "industryLaggards"},
      {quote::MarketPlateType::concept_, quote::StockSortType::desc, &StockHKStates::conceptLeaders, "conceptLeaders"},
      {quote::MarketPlateType::concept_, quote::StockSortType::asc, &StockHKStates::conceptLaggards, "conceptLaggards"},
  };
  for (const Plate& p : kPlates) {
    const QString list = QLatin1String(p.list);
    const quint64 ticket = nextTicket(list);
    async::spawn([](QPointer<StockHKModel> self, Plate plate, QString name, quint64 mine) -> QCoro::Task<void> {
      auto answer = co_await quote::USMarketFetchHandler::getPlateRankList(plate.type, quote::MarketType::hk, 1, 5, plate.sort);
      if (!self || !self->isCurrent(name, mine) || answer.isFailure()) co_return;
      (self->store().*plate.state) = answer.success().models;
    }(QPointer<StockHKModel>(this), p, list, ticket));
  }
  co_return;
}

QCoro::Task<void> StockHKModel::fetchSuspendStock() {
  const async::Alive alive = async::guard(this);
  const quint64 ticket = nextTicket(QLatin1String(kSuspend));
  // "Today" is the Hong Kong date, whatever the machine's zone. Read now: the
  // sweep may outlive the page and the clock it was given.
  const QDate today = clock().todayIn(clock::kHongKong);
  const std::optional<int> count = co_await module::market::fetchSuspendCount(today);
  // A failed or unreadable answer keeps the last count.
  if (!alive || !isCurrent(QLatin1String(kSuspend), ticket) || !count) co_return;
  store().suspendCount = count;
}

}  // namespace qorvi::module::main2::market
