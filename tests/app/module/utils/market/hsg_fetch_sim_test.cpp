// The Stock Connect and statistics fetchers against the simulator's
// market-data services: each request's path, adapter and body bytes (keys in
// order, the adapter's time mode last), the answers read into records, and the
// failures passed on unchanged.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/utils/market/hsg/fetch.h"
#include "app/module/utils/market/hsg/funds_overview.h"
#include "simulator/http_reply.h"
#include "support/test_support.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::module::market::hsg {
namespace {

using quote::MarketType;
using sim::HttpReply;
using sim::Service;

class HsgFetchSim : public quote::test::QuoteSimFixture {
protected:
  // The body as sent, without the time mode the adapter appends.
  static std::string bodyWithoutTimeMode(const sim::RecordedRequest& request) {
    Json body = request.json().value_or(Json());
    if (body.is_object()) {
      // The adapter's key comes after the fetcher's.
      if (!body.empty() && body.contains("timeMode")) {
        EXPECT_EQ(std::prev(body.end()).key(), "timeMode") << request.path.toStdString();
      }
      body.erase("timeMode");
    }
    return json::dump(body);
  }

  // Answers `path` on `service` with `result` and returns the one request.
  template <class T>
  std::pair<sim::RecordedRequest, quote::QuoteResult<T>> run(Service service, const QString& path, const Json& result,
                                                             QCoro::Task<quote::QuoteResult<T>> task) {
    sim->route(service, path, [result](const sim::RecordedRequest&) { return HttpReply::quote(result); });
    quote::QuoteResult<T> answer = wait(std::move(task));
    const auto requests = sim->requests(path);
    EXPECT_EQ(requests.size(), 1) << path.toStdString();
    return {requests.isEmpty() ? sim::RecordedRequest{} : requests.back(), std::move(answer)};
  }
};

TEST_F(HsgFetchSim, EachFetcherAsksItsPathOnItsAdapterWithItsBody) {
  struct Case {
    std::function<QCoro::Task<quote::QuoteResult<Json>>()> send;
    Service service;
    QString path;
    std::string body;
  };
  // Every fetcher through one generic runner: its answer re-read as JSON.
  auto json = [](auto task) -> QCoro::Task<quote::QuoteResult<Json>> {
    auto r = co_await std::move(task);
    if (!r.isSuccess()) co_return app_core::Failure<quote::QuoteError>{r.failure()};
    co_return app_core::Success<Json>{Json(true)};
  };
  const QString day = QStringLiteral("2026-12-17");
  const std::vector<Case> cases{
      {[&] { return json(fetchMarketStatistics(MarketType::hk)); }, Service::quoteHk,
       QStringLiteral("/v3/market/statistics"), R"({"market":"ALL"})"},
      {[&] { return json(fetchMarketStatistics(MarketType::us)); }, Service::quoteUs,
       QStringLiteral("/v1/market/statistics"), R"({"market":"ALL"})"},
      {[&] { return json(fetchMarketStatistics(MarketType::sz)); }, Service::quoteHs,
       QStringLiteral("/v1/market/statistics"), R"({"market":"SZ"})"},
      {[&] { return json(fetchAMarketStatistics()); }, Service::quoteHs, QStringLiteral("/v1/market/statistics"),
       R"({"market":""})"},
      {[&] { return json(fetchConnectBalance(day, Direction::NB)); }, Service::quoteHk,
       QStringLiteral("/v3/stockConnect/connectBalance"),
       R"({"date":"2026-12-17","market":"ALL","pageNum":1,"pageSize":1,"period":1})"},
      {[&] {
         return json(fetchConnectBalance(day, Direction::SB, {.market = Market::SZ, .pageSize = 30, .period = Period::now}));
       },
       Service::quoteHs, QStringLiteral("/v1/stockConnect/connectBalance"),
       R"({"date":"2026-12-17","market":"SZ","pageNum":1,"pageSize":30,"period":0})"},
      {[&] { return json(fetchNetTurnover(Direction::NB)); }, Service::quoteHk,
       QStringLiteral("/v3/stockConnect/netTurnover"), R"({"type":"ALL","market":"SH"})"},
      {[&] { return json(fetchNetTurnover(Direction::SB)); }, Service::quoteHs,
       QStringLiteral("/v1/stockConnect/netTurnover"), R"({"type":"ALL","market":"SH"})"},
      {[&] { return json(fetchTurnoverFlow(day, Direction::SB)); }, Service::quoteHk,
       QStringLiteral("/v3/stockConnect/turnoverFlow"),
       R"({"date":"2026-12-17","market":"ALL","pageNum":1,"pageSize":1,"direction":"SB"})"},
      {[&] { return json(fetchShareholdingsRank(Direction::SB, 2, QString(), 1)); }, Service::quoteHk,
       QStringLiteral("/v3/stockConnect/rank/shareholdings"),
       R"({"date":null,"market":"ALL","pageNum":2,"pageSize":20,"period":0,"sortField":"","sortType":1})"},
      {[&] { return json(fetchShareholdingsRank(Direction::NB, 2, QString(), 1)); }, Service::quoteHs,
       QStringLiteral("/v1/stockConnect/rank/shareholdings"),
       R"({"date":null,"market":"ALL","pageNum":2,"pageSize":20,"period":0,"sortField":"","sortType":1})"},
      {[&] { return json(fetchChangeRateRank(Direction::NB, 1, QStringLiteral("changeRate"), 0)); }, Service::quoteHs,
       QStringLiteral("/v1/stockConnect/rank/changeRate"),
       R"({"date":null,"market":"ALL","pageNum":1,"pageSize":20,"period":0,"sortField":"changeRate","sortType":0})"},
      {[&] { return json(fetchNetTurnoverInRank(Direction::SB, 3, QStringLiteral("netTurnoverIn"), 1)); },
       Service::quoteHk, QStringLiteral("/v3/stockConnect/rank/netTurnoverIn"),
       R"({"date":null,"market":"ALL","pageNum":3,"pageSize":20,"period":0,"sortField":"netTurnoverIn","sortType":1})"},
      {[&] { return json(fetchTradedRank(Direction::NB)); }, Service::quoteHk,
       QStringLiteral("/v3/stockConnect/rank/traded"), R"({"date":null,"market":"ALL","direction":"NB"})"},
  };
  for (const Case& c : cases) {
    sim->clearRequests();
    const bool list = c.path.endsWith(QStringLiteral("netTurnover")) || c.path.endsWith(QStringLiteral("traded"));
    const Json answer = list ? Json::array() : Json::object();
    auto [request, result] = run<Json>(c.service, c.path, answer, c.send());
    EXPECT_TRUE(result.isSuccess()) << c.path.toStdString();
    EXPECT_EQ(request.service, c.service) << c.path.toStdString() << " " << c.body;
    EXPECT_EQ(request.method, QByteArray("POST"));
    EXPECT_EQ(bodyWithoutTimeMode(request), c.body) << c.path.toStdString();
  }
}

// The fetchers write "date" as null in its place, and it goes out so (above);
// the quote centre's pages send no date at all.
TEST_F(HsgFetchSim, RankBodiesHoldANullDateInTheirOrder) {
  EXPECT_EQ(json::dump(rankRequest(QStringLiteral("shareholdings"), Direction::SB, 2, QString(), 1).body),
            R"({"date":null,"market":"ALL","pageNum":2,"pageSize":20,"period":0,"sortField":"","sortType":1})");
  EXPECT_EQ(json::dump(tradedRankRequest(Direction::SB).body), R"({"date":null,"market":"ALL","direction":"SB"})");
  const HsgRequestSpec centre = rankRequest(QStringLiteral("changeRate"), Direction::NB, 1, QStringLiteral("changeRate"), 1, 50, false);
  EXPECT_EQ(json::dump(centre.body), R"({"market":"ALL","pageNum":1,"pageSize":50,"period":0,"sortField":"changeRate","sortType":1})");
}

TEST_F(HsgFetchSim, AnswersAreReadIntoTheirRecordsInTheServerOrder) {
  const Json rows = Json::parse(R"([{"symbol": "600519.sh", "name": "贵州茅台", "buyTurnover": 4100000000,
                                     "sellTurnover": 3900000000, "turnover": 8000000000, "netTurnoverIn": 200000000},
                                    {"symbol": "300750.sz", "turnover": "2500000000.0"}])");
  auto [request, traded] = run<std::vector<TradedRankBean>>(Service::quoteHk, QStringLiteral("/v3/stockConnect/rank/traded"),
                                                            rows, fetchTradedRank(Direction::NB));
  ASSERT_TRUE(traded.isSuccess());
  ASSERT_EQ(traded.success().size(), 2u);
  EXPECT_EQ(traded.success()[0].symbol, QStringLiteral("600519.sh"));
  EXPECT_EQ(traded.success()[0].turnover, 8000000000LL);
  EXPECT_EQ(traded.success()[1].turnover, 2500000000LL);

  const Json statistics = Json::parse(R"({"fall": 1100, "fall1": 700, "rise": 1300, "flat": 200, "market": "ALL",
                                          "time": "2026-12-18 16:08:00"})");
  auto [r2, stats] = run<MarketStatisticsBean>(Service::quoteHk, QStringLiteral("/v3/market/statistics"), statistics,
                                               fetchMarketStatistics(MarketType::hk));
  ASSERT_TRUE(stats.isSuccess());
  EXPECT_EQ(stats.success().rise, 1300);
  EXPECT_EQ(stats.success().fall1, 700);
  EXPECT_EQ(stats.success().time, QStringLiteral("2026-12-18 16:08:00"));

  const Json points = Json::parse(R"([{"netTurnoverIn": 1.2e8, "time": "2026-12-18 09:31:00"},
                                      {"netTurnoverIn": -0.4e8, "time": "2026-12-18 09:32:00"}])");
  auto [r3, series] = run<std::vector<NetTurnoverBean>>(Service::quoteHs, QStringLiteral("/v1/stockConnect/netTurnover"),
                                                        points, fetchNetTurnover(Direction::SB));
  ASSERT_TRUE(series.isSuccess());
  ASSERT_EQ(series.success().size(), 2u);
  EXPECT_DOUBLE_EQ(series.success()[1].netTurnoverIn, -0.4e8);
}

TEST_F(HsgFetchSim, FailuresArePassedOnAndAnUnknownMarketSendsNothing) {
  // A server code: the request layer's error, unchanged.
  sim->route(Service::quoteHk, QStringLiteral("/v3/stockConnect/turnoverFlow"), [](const sim::RecordedRequest&) {
    return HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("busy"));
  });
  const auto failed = wait(fetchTurnoverFlow(QStringLiteral("2026-12-18"), Direction::NB));
  ASSERT_FALSE(failed.isSuccess());
  EXPECT_EQ(failed.failure().msg, QStringLiteral("busy"));

  // An answer of the wrong shape is a parsing failure: a list for a record, a
  // map for a list, a list of texts for a list of rows.
  sim->route(Service::quoteHk, QStringLiteral("/v3/market/statistics"),
             [](const sim::RecordedRequest&) { return HttpReply::quote(Json::array({1, 2})); });
  EXPECT_FALSE(wait(fetchMarketStatistics(MarketType::hk)).isSuccess());
  sim->route(Service::quoteHk, QStringLiteral("/v3/stockConnect/rank/traded"),
             [](const sim::RecordedRequest&) { return HttpReply::quote(Json::object()); });
  EXPECT_FALSE(wait(fetchTradedRank(Direction::SB)).isSuccess());
  sim->route(Service::quoteHk, QStringLiteral("/v3/stockConnect/netTurnover"),
             [](const sim::RecordedRequest&) { return HttpReply::quote(Json::array({"x"})); });
  EXPECT_FALSE(wait(fetchNetTurnover(Direction::NB)).isSuccess());

  sim->clearRequests();
  const auto unknown = wait(fetchMarketStatistics(MarketType::unknown));
  ASSERT_FALSE(unknown.isSuccess());
  EXPECT_EQ(unknown.failure().msg, quote::HttpManager::kUnknownMarket);
  EXPECT_TRUE(sim->requests().isEmpty());
}


// Against the simulator's own Stock Connect book: the directions on their
// services, the quotas, pages of 20 of the 45 connect-eligible rows, the traded
// ranking's integer amounts; the same path on the other service is refused.
TEST_F(HsgFetchSim, TheSimulatorsStockConnectBookReadsIntoTheRecords) {
  const QString today = qorvi::test::now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
  const auto north = wait(fetchConnectBalance(today, Direction::NB, {.market = Market::SH, .pageSize = 5}));
  ASSERT_TRUE(north.isSuccess());
  ASSERT_FALSE(north.success().list.empty());
  EXPECT_LE(north.success().list.size(), 5u);
  const ConnectBalanceItem& day = north.success().list.front();
  EXPECT_DOUBLE_EQ(day.dailyQuota, 52e9);
  EXPECT_LE(std::abs(day.netTurnoverIn), 15e8);
  EXPECT_LE(day.surplusQuota, 52e9);
  const auto south = wait(fetchConnectBalance(today, Direction::SB));
  ASSERT_TRUE(south.isSuccess());
  ASSERT_FALSE(south.success().list.empty());
  EXPECT_DOUBLE_EQ(south.success().list.front().dailyQuota, 42e9);
  const FundsOverview overview = FundsOverview::parse(south.success().list.front(), std::nullopt);
  EXPECT_DOUBLE_EQ(overview.southRemainingQuota, south.success().list.front().surplusQuota);

  for (Direction direction : {Direction::NB, Direction::SB}) {
    const auto page1 = wait(fetchShareholdingsRank(direction, 1, QStringLiteral("shareholdingsAmount"), 1));
    const auto page3 = wait(fetchShareholdingsRank(direction, 3, QStringLiteral("shareholdingsAmount"), 1));
    ASSERT_TRUE(page1.isSuccess());
    ASSERT_TRUE(page3.isSuccess());
    EXPECT_EQ(page1.success().list.size(), 20u);
    EXPECT_EQ(page3.success().list.size(), 5u);
    EXPECT_EQ(page1.success().total, 45);
    EXPECT_GE(page1.success().list.front().shareholdingsAmount, page1.success().list.back().shareholdingsAmount);
    const auto rates = wait(fetchChangeRateRank(direction, 1, QStringLiteral("changeRate"), 0));
    ASSERT_TRUE(rates.isSuccess());
    ASSERT_FALSE(rates.success().list.empty());
    EXPECT_LE(rates.success().list.front().changeRate, rates.success().list.back().changeRate);
    const auto traded = wait(fetchTradedRank(direction));
    ASSERT_TRUE(traded.isSuccess());
    ASSERT_FALSE(traded.success().empty());
    EXPECT_LE(traded.success().size(), 10u);
    for (const TradedRankBean& row : traded.success()) EXPECT_EQ(row.turnover, row.buyTurnover + row.sellTurnover);
  }
  // Northbound rows are A shares, southbound rows Hong Kong stocks.
  const auto nbRows = wait(fetchNetTurnoverInRank(Direction::NB, 1, QString(), 1));
  const auto sbRows = wait(fetchNetTurnoverInRank(Direction::SB, 1, QString(), 1));
  ASSERT_TRUE(nbRows.isSuccess() && sbRows.isSuccess());
  ASSERT_FALSE(nbRows.success().list.empty());
  ASSERT_FALSE(sbRows.success().list.empty());
  EXPECT_FALSE(nbRows.success().list.front().symbol.endsWith(QStringLiteral(".hk"), Qt::CaseInsensitive));
  EXPECT_TRUE(sbRows.success().list.front().symbol.endsWith(QStringLiteral(".hk"), Qt::CaseInsensitive));

  // The northbound series on the Hong Kong service; the same path asked of the
  // mainland service is the 404 envelope.
  EXPECT_TRUE(wait(fetchNetTurnover(Direction::NB)).isSuccess());
  quote::QuoteRequest<Json> wrong(QStringLiteral("/v3/stockConnect/netTurnover"), netTurnoverRequest(Direction::NB).body);
  const auto refused = wait(quote::HttpManager::shared().request(std::move(wrong), MarketType::sh));
  ASSERT_FALSE(refused.isSuccess());
  EXPECT_EQ(refused.failure().code, QStringLiteral("404"));
}

}  // namespace
}  // namespace qorvi::module::market::hsg
