#include "../http/quote_sim_fixture.h"
#include "app/core/utils/request/broker_request.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/capital_fetch_handler.h"
#include "app/quote/http/fetcher/etf_list_model.h"
#include "app/quote/http/fetcher/handicap_fetch_handler.h"
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/quote/http/fetcher/market_trading_fetch_handler.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"
#include "app/quote/service/data_manager.h"
#include "clock/fake_clock.h"
#include "simulator/universe.h"
#include "support/test_support.h"

#include <functional>
#include <gtest/gtest.h>

namespace qorvi::quote::test {
namespace {

using sim::HttpReply;

QStringList hkSymbols(int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out.append(QStringLiteral("%1.hk").arg(10000 + i, 5, 10, QChar(u'0')));
  return out;
}
QStringList usSymbols(int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out.append(QStringLiteral("S%1.us").arg(i));
  return out;
}

std::vector<int> chunkSizes(const QList<sim::RecordedRequest>& requests) {
  std::vector<int> sizes;
  for (const auto& r : requests) sizes.push_back(static_cast<int>(r.json().value_or(Json())["symbols"].size()));
  std::sort(sizes.rbegin(), sizes.rend());
  return sizes;
}

class FetchersTest : public QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    CacheManager::shared().resetForTesting();
    SpreadFetcher::instance().resetForTesting();
    core::RequestManager::reset();
  }
  void TearDown() override {
    core::RequestManager::reset();
    QuoteSimFixture::TearDown();
  }
};

TEST_F(FetchersTest, ChunksAreNearlyEqualAndSentTogether) {
  const auto models = wait(QuoteFetchHandler::getStockBasicQuoteList(hkSymbols(250)));
  EXPECT_EQ(models.size(), 250u);
  EXPECT_EQ(chunkSizes(sim->requests("/v3/stock/quote")), (std::vector<int>{84, 83, 83}));
  EXPECT_EQ(sim->hits(sim::Service::quoteUs), 0);  // empty groups send nothing

  sim->clearRequests();
  (void)wait(QuoteFetchHandler::getStockExtendQuoteList(usSymbols(401)));
  EXPECT_EQ(chunkSizes(sim->requests("/v1/stock/quote/extend")), (std::vector<int>{201, 200}));
  EXPECT_EQ(sim->hits("/v1/utils/tradingSessionStatus"), 2);  // one phase query per chunk
  for (const auto& r : sim->requests("/v1/stock/quote/extend")) EXPECT_EQ(r.json()->value("sessionId", Json()), 1);
}

TEST_F(FetchersTest, RepeatedSymbolIsSentOnceAndAnsweredTwice) {
  const auto models = wait(QuoteFetchHandler::getStockBasicQuoteList({"00700.hk", "00700.hk"}));
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0], models[1]);
  const Json body = onlyBody("/v3/stock/quote");
  EXPECT_EQ(body["symbols"], Json::array({"00700.hk"}));
  EXPECT_EQ(body["fields"], Json::array({"snapshot"}));
  EXPECT_EQ(body["timeMode"], 1);  // delayed: the adapter stamps it
  EXPECT_FALSE(body.contains("sessionId"));
  ASSERT_TRUE(models[0]->snapshot);
  EXPECT_TRUE(models[0]->snapshot->last.has_value());
  // An empty list sends nothing; a symbol without market part is nowhere sent.
  sim->clearRequests();
  EXPECT_TRUE(wait(QuoteFetchHandler::getStockBasicQuoteList({})).empty());
  EXPECT_EQ(wait(QuoteFetchHandler::getStockBasicQuoteList({"NOMARKET"})).size(), 1u);
  EXPECT_EQ(sim->requests().size(), 0);
}

TEST_F(FetchersTest, FailedPhaseQueryFallsBackToTheClock) {
  // 22:00 UTC is 17:00 at UTC-5: after hours, which a chunk sends as eod (3).
  clock::FakeClock fake(QDateTime(QDate(2026, 12, 16), QTime(22, 0), Qt::UTC));
  clock::ScopedDefaultClock scoped(fake);
  sim->enqueue("/v1/utils/tradingSessionStatus", HttpReply::raw(500));
  (void)wait(QuoteFetchHandler::getStockBasicQuoteList({"AAPL.us"}));
  EXPECT_EQ(onlyBody("/v1/stock/quote")["sessionId"], 3);
}

TEST_F(FetchersTest, QuoteRtsGivesASymbolWithoutStaticInfoABasicQuoteOnly) {
  sim->route(sim::Service::quoteHk, "/v4/stock/basic/info", [](const sim::RecordedRequest&) { return HttpReply::quote(Json::array()); });
  const auto models = wait(QuoteFetchHandler::getStockQuoteRts({"00700.hk"}));
  ASSERT_EQ(models.size(), 1u);
  EXPECT_EQ(sim->hits("/v3/stock/quote"), 1);
  EXPECT_EQ(sim->hits("/v3/index/quote"), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(sim->hits("/v3/stock/quote/extend"), 0);
  EXPECT_EQ(sim->hits("/v3/warrant/quote/extend"), 0);
}

TEST_F(FetchersTest, QuoteRtsAnswersBeforeTheExtendedQuotes) {
  sim->enqueue("/v3/stock/quote/extend", HttpReply::quote(Json::array()).after(3000));
  const auto models = wait(QuoteFetchHandler::getStockQuoteRts({"00700.hk", "HSI.hk"}));
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(onlyBody("/v3/stock/quote")["symbols"], Json::array({"00700.hk"}));
  EXPECT_EQ(onlyBody("/v3/index/quote")["symbols"], Json::array({"HSI.hk"}));
  // Started, not awaited: the answer above came first.
  EXPECT_TRUE(qorvi::test::waitUntil([this] { return sim->hits("/v3/stock/quote/extend") == 1; }));
}

TEST_F(FetchersTest, StockQuoteListAsksPerKind) {
  (void)wait(QuoteFetchHandler::getStockQuoteList({"00700.hk", "AAPL.us"}, AssetTargetType::warrant));
  EXPECT_EQ(sim->hits("/v4/stock/basic/info"), 1);
  EXPECT_EQ(sim->hits("/v1/stock/basic/info"), 1);
  EXPECT_EQ(sim->hits("/v3/warrant/quote/extend"), 2);  // both groups, on the Hong Kong adapter
  EXPECT_EQ(sim->hits("/v1/stock/quote/extend"), 0);
}

TEST_F(FetchersTest, MiniSeriesKeepOrderAndAnUnknownMarketFailsOnlyItsGroup) {
  const auto series = wait(QuoteFetchHandler::getMiniTimeSharingInfo({"00700.HK", "00001_tuishi_.hk", "X.zz"}));
  ASSERT_EQ(series.size(), 3u);
  EXPECT_EQ(series[0].symbol, "00700.hk");  // matched regardless of case
  EXPECT_FALSE(series[1].symbol.has_value());
  EXPECT_FALSE(series[2].symbol.has_value());
  EXPECT_EQ(onlyBody("/v3/chart/trend/mini")["symbols"], Json::array({"00700.HK"}));
}

TEST_F(FetchersTest, PerSecurityFetchesRefuseAnUnknownMarket) {
  EXPECT_EQ(wait(CapitalFetchHandler::getCapitalFlow("NOMARKET")).failure().msg, "代码错误，解析市场失败~");
  EXPECT_EQ(wait(HandicapFetchHandler::getOrderModel("NOMARKET")).failure().msg, "代码错误，解析市场失败~");
  EXPECT_EQ(wait(KlineFetchHandler::getKlineData("NOMARKET", "2026-12-16", 50)).failure().msg, "代码错误，未能解析市场~");
  EXPECT_EQ(wait(QuoteFetchHandler::getConstituentStocks("X.zz", 1, 20, "changeRate", 1)).failure().msg, "指数代码错误，未能解析市场~");
  EXPECT_TRUE(wait(MarketTradingFetchHandler::fetchLastTradeDays(MarketType::unknown)).isEmpty());
  EXPECT_EQ(sim->requests().size(), 0);
  // A bare Hong Kong index code goes to the Hong Kong constituent path.
  EXPECT_TRUE(wait(QuoteFetchHandler::getConstituentStocks("0001400", 1, 20, "changeRate", 1)).isSuccess());
  EXPECT_EQ(sim->hits("/v3/index/constituent"), 1);
}

TEST_F(FetchersTest, TicksOfAUsAfterHoursPageAreStampedAndNotCached) {
  const auto result = wait(HandicapFetchHandler::getTradeList("AAPL.us", USTradePhaseType::afterMarket));
  ASSERT_TRUE(result.isSuccess());
  ASSERT_FALSE(result.success().empty());
  for (const auto& t : result.success()) EXPECT_EQ(t.sessionCode, -2);
  EXPECT_EQ(onlyBody("/v1/trade/list")["sessionId"], -2);
  EXPECT_TRUE(CacheManager::shared().getTradeTickerList("AAPL.us").empty());
  // A Hong Kong answer without "list" is an empty page; a live first page is cached.
  sim->enqueue("/v3/trade/list", HttpReply::quote(Json::object()));
  EXPECT_TRUE(wait(HandicapFetchHandler::getTradeList("00700.hk", USTradePhaseType::middleMarket)).success().empty());
  (void)wait(HandicapFetchHandler::getTradeList("00700.hk", USTradePhaseType::middleMarket));
  EXPECT_FALSE(CacheManager::shared().getTradeTickerList("00700.hk").empty());
  // The broker queue of a mainland symbol still comes from Hong Kong.
  (void)wait(HandicapFetchHandler::getBrokerList("600000.sh"));
  EXPECT_EQ(sim->requests("/v3/order/brokerList").size(), 1);
}

TEST_F(FetchersTest, OrderBookBecomesTheCachedBook) {
  const auto result = wait(HandicapFetchHandler::getOrderModel("00700.hk"));
  ASSERT_TRUE(result.isSuccess()) << result.failure().msg.value_or("-").toStdString();
  EXPECT_EQ(result.success().symbol, "00700.hk");
  EXPECT_TRUE(CacheManager::shared().getQuoteModel("00700.hk")->order);
}

TEST_F(FetchersTest, LastTradeDaysTakeTheFirstFiveOpenDays) {
  Json list = Json::array();
  for (int i = 0; i < 20; ++i) list.push_back({{"date", QStringLiteral("2026-11-%1").arg(30 - i).toStdString()}, {"status", i % 3 == 1 ? "N" : (i % 3 == 2 ? "H" : "Y")}});
  sim->route(sim::Service::quoteHs, "/v1/utils/tradeStatus", [list](const sim::RecordedRequest&) { return HttpReply::quote({{"list", list}}); });
  const QStringList days = wait(MarketTradingFetchHandler::fetchLastTradeDays(MarketType::sz));
  EXPECT_EQ(days, (QStringList{"2026-11-30", "2026-11-28", "2026-11-27", "2026-11-25", "2026-11-24"}));
  EXPECT_EQ(sim->hits("/v1/index/quote"), 1);  // the reference index 000001.sh on the mainland adapter
  const Json body = onlyBody("/v1/utils/tradeStatus");
  EXPECT_EQ(body["pageSize"], 27);
  EXPECT_EQ(body["orderMode"], 0);
}

TEST_F(FetchersTest, KlineBody) {
  (void)wait(KlineFetchHandler::getKlineData("HSI.HK", "2026-12-16", 50, KlineType::min3));
  const Json body = onlyBody("/v3/chart/kline/list");
  EXPECT_EQ(body["type"], 11);
  EXPECT_EQ(body["candleMode"], 1);
  EXPECT_EQ(body["pageNum"], 1);
  EXPECT_EQ(body["timeMode"], 1);
  (void)wait(KlineFetchHandler::getTimeSharingData("HSI.HK", std::nullopt));
  EXPECT_FALSE(onlyBody("/v3/chart/trend").contains("date"));
}

// Byte for byte: a member shown as null goes out as null ("sessionId" of
// the extended quote outside the US); an optional one not given is left
// out, and a missing time mode is the adapter's (Hong Kong delayed here).
TEST_F(FetchersTest, QuoteBodiesSendTheirNullsAndLeaveOutWhatWasNotGiven) {
  setLevels(QuoteLevel::delay, QuoteLevel::realtime, QuoteLevel::realtime);
  const struct {
    const char* name;
    const char* path;
    std::function<void()> send;
    const char* body;
  } cases[] = {
      {"basic quote", "/v3/stock/quote", [] { (void)wait(QuoteFetchHandler::getStockBasicQuoteList({"00700.hk"})); },
       R"({"symbols":["00700.hk"],"fields":["snapshot"],"timeMode":1})"},
      {"basic quote, time mode given", "/v3/stock/quote",
       [] { (void)wait(QuoteFetchHandler::getStockBasicQuoteList({"00700.hk"}, std::nullopt, 0)); },
       R"({"symbols":["00700.hk"],"fields":["snapshot"],"timeMode":0})"},
      {"extended quote", "/v3/stock/quote/extend",
       [] { (void)wait(QuoteFetchHandler::getStockExtendQuoteList({"00700.hk"})); },
       R"({"symbols":["00700.hk"],"sessionId":null,"timeMode":1})"},
      {"mainland extended quote", "/v1/stock/quote/extend",
       [] { (void)wait(QuoteFetchHandler::getStockExtendQuoteList({"600519.sh"}, 1)); },
       R"({"symbols":["600519.sh"],"sessionId":null,"timeMode":1})"},
      {"index quote", "/v3/index/quote", [] { (void)wait(QuoteFetchHandler::getIndexQuoteList({"HSI.hk"})); },
       R"({"symbols":["HSI.hk"],"timeMode":1})"},
      {"mini series", "/v3/chart/trend/mini",
       [] { (void)wait(QuoteFetchHandler::getMiniTimeSharingInfoByMarket({"00700.hk"}, MarketType::hk)); },
       R"({"symbols":["00700.hk"],"timeMode":1})"},
      {"first tick page", "/v3/trade/list",
       [] { (void)wait(HandicapFetchHandler::getTradeList("00700.hk", USTradePhaseType::middleMarket, 30)); },
       R"({"symbol":"00700.hk","pageNum":1,"pageSize":30,"orderMode":0,"sessionId":1,"timeMode":1})"},
      {"older tick page", "/v3/trade/list",
       [] {
         (void)wait(HandicapFetchHandler::getTradeList("00700.hk", USTradePhaseType::middleMarket, 30, QStringLiteral("t-88"),
                                                       QStringLiteral("2026-12-28 10:15:00")));
       },
       R"({"symbol":"00700.hk","tickerId":"t-88","pageNum":1,"pageSize":30,"orderMode":0,)"
       R"("time":"2026-12-28 10:15:00","sessionId":1,"timeMode":1})"},
      {"intraday without a date", "/v3/chart/trend",
       [] { (void)wait(KlineFetchHandler::getTimeSharingData("HSI.HK", std::nullopt)); },
       R"({"symbol":"HSI.HK","searchMode":0,"trendType":1,"timeMode":1,"sessionId":1})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim->clearRequests();
    c.send();
    const auto seen = sim->requests(c.path);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().body.toStdString(), c.body);
  }
}

TEST(ETFListRow, LenientReadAndAllKeysWritten) {
  const ETFListModel row = ETFListModel::fromJson(Json{{"symbol", "SPY.us"}, {"price", "5.5"}, {"volume", "x"}, {"name", 3}});
  EXPECT_EQ(row.symbol, "SPY.us");
  EXPECT_FALSE(row.volume.has_value());
  EXPECT_EQ(ETFListModel::fromJson(Json::object()).symbol, "");
  const Json out = row.toJson();
  EXPECT_EQ(out.size(), 13u);
  EXPECT_EQ(out.begin().key(), "symbol");
  EXPECT_EQ(ETFListModel::fromJson(out), row);
}

TEST(PriceSteps, BandsAndBinaryNoise) {
  auto& spreads = SpreadFetcher::instance();
  spreads.resetForTesting();
  const auto band = [](double low, double high, double step) { return StockSpread{QString("01"), high, low, std::nullopt, step}; };
  spreads.setSpreadsForTesting(MarketType::hk, "01",
                               {band(0.01, 0.25, 0.001), band(0.25, 0.5, 0.005), band(0.5, 10.0, 0.01), band(10.0, 20.0, 0.02)});
  const std::optional<QString> cat = QString("01");
  double up = 9.95;
  for (int i = 0; i < 5; ++i) up += 0.01;
  double down = 10.05;
  for (int i = 0; i < 5; ++i) down -= 0.01;
  struct Case {
    double price;
    double upStep;
    double downStep;
  };
  for (const auto& c : std::vector<Case>{{0.25, 0.005, 0.001}, {up, 0.02, 0.01}, {down, 0.02, 0.01}, {5.0, 0.01, 0.01}, {25.0, 0.001, 0.001}}) {
    const Spread s = spreads.computePriceStep(MarketType::hk, cat, c.price, 0.001);
    EXPECT_DOUBLE_EQ(s.upStep, c.upStep) << c.price;
    EXPECT_DOUBLE_EQ(s.downStep, c.downStep) << c.price;
  }
  // No category reads the table "ALL" and its rows.
  spreads.setSpreadsForTesting(MarketType::hk, "ALL", {StockSpread{QString("ALL"), 20.0, 10.0, std::nullopt, 0.02}});
  EXPECT_DOUBLE_EQ(spreads.computePriceStep(MarketType::hk, std::nullopt, 10.0).upStep, 0.02);
  EXPECT_DOUBLE_EQ(spreads.computePriceStep(MarketType::hk, std::nullopt, 10.0).downStep, 0.01);
  // Nothing loaded: the default both ways; a band without high never matches.
  EXPECT_DOUBLE_EQ(spreads.computePriceStep(MarketType::us, cat, 10.0, 0.001).upStep, 0.001);
  spreads.setSpreadsForTesting(MarketType::us, "01", {StockSpread{QString("01"), std::nullopt, 0.0, std::nullopt, 0.5}});
  EXPECT_DOUBLE_EQ(spreads.computePriceStep(MarketType::us, cat, 1.0).upStep, 0.01);
}

TEST_F(FetchersTest, SpreadsLoadOnceAndFallBackToTheQuoteApi) {
  // The broker API is not scripted here: its failure falls back to the quote API.
  sim->route(sim::Service::api, "/sys/stock/spread", [](const sim::RecordedRequest&) { return HttpReply::raw(500); });
  (void)wait(SpreadFetcher::instance().fetchSpreads(MarketType::hk, std::nullopt));
  // The quote API's whole table: its eleven bands.
  EXPECT_EQ(SpreadFetcher::instance().getSpreads(MarketType::hk, std::nullopt).size(), 11u);
  (void)wait(SpreadFetcher::instance().fetchSpreads(MarketType::hk, std::nullopt));
  EXPECT_EQ(sim->hits("/v3/stock/spread"), 1);
}

// The broker's table steps every kind of Hong Kong security the order panel
// asks by as the prices it shows move: 309 HKD by 0.20, not by a default.
TEST_F(FetchersTest, TheBrokersSpreadTableFollowsThePriceGrid) {
  for (const char* category : {"01", "04", "05", "11"}) {
    const std::optional<QString> cat = QString::fromLatin1(category);
    (void)wait(SpreadFetcher::instance().fetchSpreads(MarketType::hk, cat));
    for (const double price : {0.3, 5.0, 15.0, 50.0, 150.0, 309.0, 700.0, 1500.0, 3000.0, 6000.0}) {
      const double tick = double(sim::Universe::hongKongTick(price * 1000.0)) / 1000.0;
      const Spread step = SpreadFetcher::instance().computePriceStep(MarketType::hk, cat, price, 0.01);
      EXPECT_DOUBLE_EQ(step.upStep, tick) << category << " at " << price;
      EXPECT_DOUBLE_EQ(step.downStep, tick) << category << " at " << price;
    }
  }
  EXPECT_EQ(sim->hits("/sys/stock/spread"), 4);
  EXPECT_EQ(sim->hits("/v3/stock/spread"), 0);
}

TEST_F(FetchersTest, ListCacheKeysFollowTheBody) {
  setLevels(QuoteLevel::realtime, QuoteLevel::realtime, QuoteLevel::realtime);
  EXPECT_EQ(listCacheKey(MarketType::us, "/v1/rank/etf",
                         Json{{"types", {8, 15, 16, 23, 30, 47}}, {"sortType", 1}, {"sortField", "changeRate"}, {"timeMode", 0}}),
            "us/v1/rank/etf{types: [8, 15, 16, 23, 30, 47], sortType: 1, sortField: changeRate, timeMode: 0}");
  EXPECT_TRUE(USMarketFetchHandler::getUSETFDetailListFromCache(StockSortField::changeRate, StockSortType::desc, 8).empty());
  ASSERT_TRUE(wait(USMarketFetchHandler::getUSETFDetailList(40, StockSortField::changeRate, StockSortType::desc, 8)).isSuccess());
  EXPECT_TRUE(USMarketFetchHandler::getUSETFDetailListFromCache(StockSortField::changeRate, StockSortType::desc, 8).empty());
  const auto page = wait(USMarketFetchHandler::getUSETFDetailList(20, StockSortField::changeRate, StockSortType::desc, 8));
  ASSERT_TRUE(page.isSuccess());
  EXPECT_EQ(USMarketFetchHandler::getUSETFDetailListFromCache(StockSortField::changeRate, StockSortType::desc, 8).size(),
            page.success().models.size());
  // A change of the US level changes timeMode: the lookup misses.
  setLevels(QuoteLevel::realtime, QuoteLevel::delay, QuoteLevel::realtime);
  EXPECT_TRUE(USMarketFetchHandler::getUSETFDetailListFromCache(StockSortField::changeRate, StockSortType::desc, 8).empty());
  // No session: sent as 1 and looked up the same way.
  ASSERT_TRUE(wait(USMarketFetchHandler::getUSStockRankList(20)).isSuccess());
  EXPECT_EQ(onlyBody("/v1/rank/stock")["sessionId"], 1);
  // "kind" goes out as null; the page is keyed without it, as the lookup asks.
  ASSERT_TRUE(onlyBody("/v1/rank/stock").contains("kind"));
  EXPECT_TRUE(onlyBody("/v1/rank/stock")["kind"].is_null());
  EXPECT_FALSE(USMarketFetchHandler::getUSStockRankListFromCache(20, std::nullopt, StockSortField::changeRate, StockSortType::desc).empty());
}

TEST_F(FetchersTest, PlateRankingSendsTheConceptFlag) {
  ASSERT_TRUE(wait(USMarketFetchHandler::getPlateRankList(MarketPlateType::concept_, MarketType::hk)).isSuccess());
  const Json body = onlyBody("/v3/rank/industry");
  EXPECT_EQ(body["conceptFlag"], "Y");
  EXPECT_EQ(body["timeMode"], 0);  // forced on this Hong Kong path
  sim->enqueue("/v3/rank/industry", HttpReply::quote({{"list", Json::array()}}));  // no hasNextPage
  EXPECT_EQ(wait(USMarketFetchHandler::getPlateRankList(MarketPlateType::etf, MarketType::hk)).failure().msg, "数据解析异常");
}

TEST_F(FetchersTest, PremiumsAndCapitalAnswerForTheAskedSymbols) {
  EXPECT_TRUE(wait(QuoteFetchHandler::getMarketPremium({})).empty());
  EXPECT_EQ(sim->hits("/v3/stock/market/premium"), 1);  // sent even for an empty list
  const auto ab = wait(QuoteFetchHandler::getABPremium({"600000.sh"}));
  ASSERT_EQ(ab.size(), 1u);
  sim->enqueue("/v1/stock/market/premium", HttpReply::quote(Json::object()));  // no list: a failed request
  EXPECT_EQ(wait(QuoteFetchHandler::getABPremium({"600000.sh"}))[0], ab[0]);
  // Rows of another symbol are stored and answered under the asked one.
  sim->enqueue("/v3/capital/flow", HttpReply::quote(Json::array({{{"symbol", "OTHER.hk"}, {"inFlow", 1.0}}})));
  const auto flows = wait(CapitalFetchHandler::getCapitalFlow("00700.hk"));
  ASSERT_TRUE(flows.isSuccess());
  EXPECT_EQ(flows.success().at(0).symbol, "00700.hk");
  EXPECT_EQ(CacheManager::shared().getCapitalFlowList("00700.hk").size(), 1u);
  const auto rank = wait(CapitalFetchHandler::getWarrantRank(1, 20, "changeRate", 1, WarrantStatisticsType::ALL));
  ASSERT_TRUE(rank.isSuccess());
  EXPECT_TRUE(rank.success().first);  // no next page: the last one
  EXPECT_EQ(onlyBody("/v3/warrant/trade/rank")["type"], "ALL");
}

TEST_F(FetchersTest, BookableWithoutASignedInAccountSendsAnEmptyBody) {
  const auto count = wait(IPOFetchHandler::getBookable());
  ASSERT_TRUE(count.isSuccess()) << count.failure().msg.value_or("-").toStdString();
  EXPECT_EQ(count.success(), 0);
  EXPECT_EQ(onlyBody("/account/getIPOList/v1"), Json::object());
}

TEST_F(FetchersTest, IpoCountsAreArrayLengths) {
  const auto launched = wait(IPOFetchHandler::getLaunched());
  ASSERT_TRUE(launched.isSuccess()) << launched.failure().msg.value_or("-").toStdString();
  EXPECT_EQ(launched.success(), 2);
  EXPECT_EQ(onlyBody("/api/makeNew/listedV")["flag"], "home");
  EXPECT_EQ(wait(IPOFetchHandler::getBallot()).success(), 1);
}

}  // namespace
}  // namespace qorvi::quote::test
