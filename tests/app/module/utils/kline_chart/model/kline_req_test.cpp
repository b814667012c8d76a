// Chart requests as the servers receive them, and answers as the chart reads
// them: codes, body key order, dates, adjustment, session, the answer's
// envelope, points with missing values, trading-day and trade-point answers.
#include "app/module/utils/kline_chart/model/kline_req.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "clock/fake_clock.h"
#include "../indicator/indicator_fixture.h"
#include "app/module/utils/kline_chart/indicator/indicator_helper.h"

#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

KlineReq request(KlineType type, const QString& symbol) {
  KlineReq req;
  req.type = type;
  req.symbol = symbol;
  req.dateTime = klineTime(QDate(2026, 12, 17), QTime(10, 0, 5));
  return req;
}

TEST(KlineReqTest, TypeCodesFollowTheServersTable) {
  const std::vector<std::pair<KlineType, const char*>> codes{
      {KlineType::trend, "1"},     {KlineType::trend5, "5"},     {KlineType::minute, "5"},
      {KlineType::minute3, "11"},  {KlineType::minute5, "6"},    {KlineType::minute15, "7"},
      {KlineType::minute30, "8"},  {KlineType::minute60, "9"},   {KlineType::minute120, "10"},
      {KlineType::minute240, "12"}, {KlineType::day, "0"},       {KlineType::week, "1"},
      {KlineType::month, "2"},     {KlineType::quarter, "3"},    {KlineType::year, "4"}};
  for (const auto& [type, code] : codes) {
    EXPECT_EQ(request(type, QStringLiteral("00700.hk")).typeValue(), QLatin1String(code)) << klineTypeName(type).toStdString();
  }
}

TEST(KlineReqTest, CandleBodyKeepsTheServersKeyOrder) {
  KlineReq req = request(KlineType::minute5, QStringLiteral("00700.hk"));
  req.candleMode = CandleMode::forward;
  EXPECT_EQ(json::dump(req.toJson()),
            R"({"candleMode":1,"date":"2026-12-17 10:00:05","pageNum":1,"pageSize":150,"symbol":"00700.hk","type":"6"})");
  req.type = KlineType::week;
  req.candleMode = CandleMode::backward;
  EXPECT_EQ(json::dump(req.toJson()),
            R"({"candleMode":2,"date":"2026-12-17","pageNum":1,"pageSize":150,"symbol":"00700.hk","type":"1"})");
}

TEST(KlineReqTest, AnIndexAlwaysAsksUnadjusted) {
  for (CandleMode mode : {CandleMode::forward, CandleMode::backward, CandleMode::none}) {
    KlineReq req = request(KlineType::day, QStringLiteral("HSI.hk"));
    req.securityType = SecurityType::INDEX;
    req.candleMode = mode;
    EXPECT_EQ(req.toJson()["candleMode"], 0);
  }
}

TEST(KlineReqTest, OnlyUsTimeSharingCarriesTheSession) {
  const std::vector<std::pair<TradeSession, int>> sessions{{TradeSession::all, 2},
                                                           {TradeSession::before, -1},
                                                           {TradeSession::open, 1},
                                                           {TradeSession::after, -2},
                                                           {TradeSession::eod, 3}};
  for (const auto& [session, code] : sessions) {
    KlineReq req = request(KlineType::trend5, QStringLiteral("AAPL.US"));
    req.tradeSession = session;
    EXPECT_EQ(json::dump(req.toJson()),
              QStringLiteral(R"({"searchMode":0,"symbol":"AAPL.US","trendType":"5","sessionId":%1})").arg(code).toStdString());
  }
  KlineReq hk = request(KlineType::trend5, QStringLiteral("00700.hk"));
  EXPECT_EQ(json::dump(hk.toJson()), R"({"searchMode":0,"symbol":"00700.hk","trendType":"5"})");
}

TEST(KlineReqTest, MarketsAreReadFromTheSymbolInAnyCase) {
  EXPECT_TRUE(request(KlineType::day, QStringLiteral("aapl.US")).isUs());
  EXPECT_TRUE(request(KlineType::day, QStringLiteral("600519.SH")).isSh());
  EXPECT_TRUE(request(KlineType::day, QStringLiteral("000001.sz")).isSz());
  EXPECT_FALSE(request(KlineType::day, QStringLiteral("00700")).isHk());
  EXPECT_EQ(klineMarketOf(QStringLiteral("00700")), std::nullopt);
  EXPECT_EQ(klineMarketOf(QStringLiteral("BRK.B.us")), KlineMarket::us);
}

TEST(KlineReqTest, CloneStartsAFreshFirstPage) {
  KlineReq source = request(KlineType::minute15, QStringLiteral("00700.hk"));
  source.isLoading = true;
  source.pageNum = 3;
  source.pageSize = 400;
  source.candleMode = CandleMode::backward;
  source.tradeSession = TradeSession::after;
  const KlineReq copy = KlineReq::clone(source);
  EXPECT_FALSE(copy.isLoading);
  EXPECT_EQ(copy.pageNum, 1);
  EXPECT_EQ(copy.pageSize, 400);
  EXPECT_EQ(copy.candleMode, CandleMode::backward);
  EXPECT_EQ(copy.tradeSession, TradeSession::after);
  EXPECT_EQ(copy.dateTime, source.dateTime);
}

// "Now" is the market's own wall time whatever the machine's zone; New York in
// summer is 12 hours behind Hong Kong, in winter 13.
TEST(KlineReqTest, MarketNowIsTheMarketsWallTime) {
  clock::FakeClock fake(QDateTime(QDate(2026, 7, 1), QTime(2, 0), QTimeZone::utc()));
  clock::ScopedDefaultClock scope(fake);
  EXPECT_EQ(marketNow(KlineMarket::hk), klineTime(QDate(2026, 7, 1), QTime(10, 0)));
  EXPECT_EQ(marketNow(KlineMarket::us), klineTime(QDate(2026, 6, 30), QTime(22, 0)));
  EXPECT_EQ(loadDateTime(KlineMarket::us), klineTime(QDate(2026, 7, 1), QTime(22, 0)));
  fake.setWallTime(QDateTime(QDate(2026, 12, 1), QTime(2, 0), QTimeZone::utc()));
  EXPECT_EQ(marketNow(KlineMarket::us), klineTime(QDate(2026, 11, 30), QTime(21, 0)));
  EXPECT_EQ(marketNow(KlineMarket::sh), klineTime(QDate(2026, 12, 1), QTime(10, 0)));
}

// The two summer-time switches of New York in 2026: "now" and the load time
// step by the zone's own offset on either side of each.
TEST(KlineReqTest, NewYorkTimeAcrossTheSummerTimeSwitches) {
  const struct {
    QDateTime utc;
    QDateTime newYork;
  } cases[] = {
      {QDateTime(QDate(2026, 3, 8), QTime(6, 59), QTimeZone::utc()), klineTime(QDate(2026, 3, 8), QTime(1, 59))},
      {QDateTime(QDate(2026, 3, 8), QTime(7, 0), QTimeZone::utc()), klineTime(QDate(2026, 3, 8), QTime(3, 0))},
      {QDateTime(QDate(2026, 11, 1), QTime(5, 30), QTimeZone::utc()), klineTime(QDate(2026, 11, 1), QTime(1, 30))},
      {QDateTime(QDate(2026, 11, 1), QTime(6, 30), QTimeZone::utc()), klineTime(QDate(2026, 11, 1), QTime(1, 30))},
  };
  clock::FakeClock fake(cases[0].utc);
  clock::ScopedDefaultClock scope(fake);
  for (const auto& c : cases) {
    fake.setWallTime(c.utc);
    const std::string at = c.utc.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(marketNow(KlineMarket::us), c.newYork) << at;
    EXPECT_EQ(loadDateTime(KlineMarket::us), c.newYork.addDays(1)) << at;
    EXPECT_EQ(marketNow(KlineMarket::hk), klineTime(c.utc.addSecs(8 * 3600).date(), c.utc.addSecs(8 * 3600).time())) << at;
  }
}

Json answer(Json body, Json code = "200") { return Json{{"code", std::move(code)}, {"msg", "success"}, {"body", std::move(body)}}; }

TEST(KlineAnswerTest, PointsChainTheirReferencePrices) {
  const Json points = Json::array({{{"time", "2026-12-17 09:31:00"}, {"price", 10.0}, {"change", 0.5}},
                                   {{"time", "2026-12-17 09:32:00"}, {"price", "10.2"}, {"change", 0.7}, {"avgPrice", "x"}}});
  const KlineList bars = StockPriceModel::_Service::klineJsonToVo(answer(points), request(KlineType::trend, QStringLiteral("00700.hk")));
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_TRUE(bars[0]->isTrendPoint);
  EXPECT_DOUBLE_EQ(bars[0]->preClose, 10.5);
  EXPECT_DOUBLE_EQ(bars[1]->preClose, 10.0);
  EXPECT_DOUBLE_EQ(bars[1]->price, 10.2);
  EXPECT_TRUE(std::isnan(bars[1]->avgPrice));
  EXPECT_EQ(bars[1]->time, klineTime(QDate(2026, 12, 17), QTime(9, 32)));
}

// One unreadable point is left out; the others stay, their references chained
// over the kept points.
TEST(KlineAnswerTest, AnUnreadablePointIsSkippedNotTheAnswer) {
  const Json points = Json::array({{{"time", "2026-12-17 09:31:00"}, {"price", 10.0}, {"change", 0.5}},
                                   {{"time", "2026-12-17 09:32:00"}, {"change", 0.7}},
                                   {{"time", "bad"}, {"price", 10.1}, {"change", 0.6}},
                                   {{"time", "2026-12-17 09:34:00"}, {"price", 10.3}, {"change", "n/a"}},
                                   {{"time", "2026-12-17 09:35:00"}, {"price", 10.4}, {"change", 0.9}}});
  const KlineList bars = StockPriceModel::_Service::klineJsonToVo(answer(points), request(KlineType::trend, QStringLiteral("00700.hk")));
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[1]->time.time(), QTime(9, 35));
  EXPECT_DOUBLE_EQ(bars[1]->preClose, 10.0);
}

TEST(KlineAnswerTest, EnvelopesThatGiveNothing) {
  const Json candles{{"list", Json::array({{{"date", "2026-12-17"}, {"high", 1.2}, {"low", 0.9}, {"close", 1.0}}})}};
  const KlineReq day = request(KlineType::day, QStringLiteral("00700.hk"));
  EXPECT_EQ(StockPriceModel::_Service::klineJsonToVo(answer(candles), day).size(), 1u);
  EXPECT_TRUE(StockPriceModel::_Service::klineJsonToVo(answer(candles, 200), day).empty());
  EXPECT_TRUE(StockPriceModel::_Service::klineJsonToVo(answer(candles, "500"), day).empty());
  EXPECT_TRUE(StockPriceModel::_Service::klineJsonToVo(answer(candles["list"]), day).empty());
  EXPECT_TRUE(StockPriceModel::_Service::klineJsonToVo(answer(Json{{"list", Json::object()}}), day).empty());
  EXPECT_TRUE(StockPriceModel::_Service::klineJsonToVo(answer(Json::array()), request(KlineType::trend, QStringLiteral("x.hk"))).empty());
  EXPECT_TRUE(StockPriceModel::_Service::klineJsonToVo(Json("junk"), day).empty());
}

TEST(KlineAnswerTest, CandlesAreSortedAndReadLeniently) {
  const Json list = Json::array({{{"date", "2026-12-17"}, {"open", 2}, {"high", 3}, {"low", 1}, {"close", "2.5"},
                                  {"preClose", 2.1}, {"volume", 100}, {"amount", 250}, {"turnoverRate", 0.12}},
                                 {{"date", "2026-12-16"}, {"high", 2}, {"low", 1}, {"close", 1.5}, {"turnoverRate", nullptr}},
                                 {{"date", 20261215}, {"high", 2}, {"low", 1}, {"close", 1}}});
  const KlineList bars = StockPriceModel::_Service::klineJsonToVo(answer(Json{{"list", list}}), request(KlineType::day, QStringLiteral("a.hk")));
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0]->time.date(), QDate(2026, 12, 16));
  EXPECT_DOUBLE_EQ(bars[0]->close, 1.5);
  EXPECT_TRUE(std::isnan(bars[0]->turnoverRate));
  EXPECT_TRUE(std::isnan(bars[0]->open)) << "a missing open is only a missing open";
  EXPECT_DOUBLE_EQ(bars[1]->close, 2.5);
  EXPECT_DOUBLE_EQ(bars[1]->turnoverRate, 0.12);
  EXPECT_FALSE(bars[1]->isTrendPoint);
}

// Which candles an answer keeps: one without a readable close, high or low is
// left out; a turnover rate that cannot be read only leaves the turnover out.
TEST(KlineAnswerTest, ACandleWithoutItsPricesIsLeftOutAndABadTurnoverIsNot) {
  const Json good{{"date", "2026-12-17"}, {"open", 2}, {"high", 3}, {"low", 1}, {"close", 2.5}};
  const struct {
    const char* name;
    const char* key;
    std::optional<Json> value;  // none: the key is left out
    bool kept;
  } cases[] = {
      {"close text", "close", Json("x"), false},      {"close nan", "close", Json("nan"), false},
      {"close null", "close", Json(nullptr), false},  {"high missing", "high", std::nullopt, false},
      {"low text", "low", Json("--"), false},          {"low inf", "low", Json("inf"), false},
      {"open text", "open", Json("x"), true},          {"turnover text", "turnoverRate", Json("x"), true},
      {"turnover object", "turnoverRate", Json::object(), true},
  };
  for (const auto& c : cases) {
    Json item = good;
    if (c.value) {
      item[c.key] = *c.value;
    } else {
      item.erase(c.key);
    }
    const Json list = Json::array({item, {{"date", "2026-12-18"}, {"high", 3}, {"low", 2}, {"close", 2.8}}});
    const KlineList bars = StockPriceModel::_Service::klineJsonToVo(answer(Json{{"list", list}}), request(KlineType::day, QStringLiteral("a.hk")));
    ASSERT_EQ(bars.size(), c.kept ? 2u : 1u) << c.name;
    if (c.kept) {
      EXPECT_DOUBLE_EQ(bars[0]->close, 2.5) << c.name;
      EXPECT_TRUE(std::isnan(bars[0]->turnoverRate)) << c.name;
    }
  }
}

// One bad close among 300 candles: 299 bars, and every moving indicator goes
// on over the bars after it.
TEST(KlineAnswerTest, OneBadCloseLeavesTheIndicatorsAfterItWhole) {
  Json list = Json::array();
  const QDate first(2025, 1, 6);
  for (int i = 0; i < 300; ++i) {
    const double close = 100 + 5 * std::sin(i / 7.0) + (i % 3);
    Json item{{"date", first.addDays(i).toString(Qt::ISODate).toStdString()}, {"open", close - 0.5}, {"high", close + 1},
              {"low", close - 1}, {"close", close}, {"volume", 1000 + 10 * i}};
    if (i == 100) item["close"] = "--";
    list.push_back(std::move(item));
  }
  const KlineList bars = StockPriceModel::_Service::klineJsonToVo(answer(Json{{"list", list}}), request(KlineType::day, QStringLiteral("00388.hk")));
  ASSERT_EQ(bars.size(), 299u);
  EXPECT_EQ(bars[100]->time.date(), first.addDays(101));

  std::vector<indicator::RawModel> raws;
  for (const KlineVOPtr& bar : bars) raws.push_back(indicator::IndicatorHelper::toRaw(*bar));
  indicator::IndicatorCache cache;
  const auto pass = indicator_test::runPass(cache, indicator_test::requestOf(raws, QStringLiteral("00388.hk")));
  ASSERT_TRUE(pass.result.ok());
  const auto& records = pass.result.value().data;
  ASSERT_EQ(records.size(), 299u);
  for (std::size_t i = 100; i < records.size(); ++i) {
    for (int slot : {indicator::slot::kPriceEma, indicator::slot::kMacd, indicator::slot::kKdj, indicator::slot::kRsi,
                     indicator::slot::kObv}) {
      ASSERT_TRUE(records[i].isValidAt(slot)) << "bar " << i << " slot " << slot;
    }
  }
}

TEST(KlineAnswerTest, TradingDayKind) {
  using S = StockPriceModel::_Service;
  EXPECT_EQ(S::tradeDayTypeFormJson(Json{{"success", true}, {"result", {{"tradeStatus", "H"}}}}), TradeDayType::half);
  EXPECT_EQ(S::tradeDayTypeFormJson(Json{{"success", true}, {"result", {{"tradeStatus", "Y"}}}}), TradeDayType::full);
  EXPECT_EQ(S::tradeDayTypeFormJson(Json{{"success", false}, {"result", {{"tradeStatus", "H"}}}}), TradeDayType::full);
  EXPECT_EQ(S::tradeDayTypeFormJson(Json{{"success", "true"}, {"result", {{"tradeStatus", "H"}}}}), TradeDayType::full);
  EXPECT_EQ(S::tradeDayTypeFormJson(Json::object()), TradeDayType::full);
}

TEST(KlineAnswerTest, TradePointTimesFollowTheChart) {
  const Json item{{"accountNo", "A1"}, {"ccy", "HKD"}, {"orderSide", "T"}, {"orderTime", "2026-12-17 10:05"}, {"stockCode", "00700.hk"}};
  const auto minute = StockPriceModel::_Service::bstPointFromJson(item, true);
  ASSERT_TRUE(minute);
  EXPECT_EQ(minute->orderTime, klineTime(QDate(2026, 12, 17), QTime(10, 5)));
  EXPECT_TRUE(minute->isBySalePoint());
  EXPECT_FALSE(StockPriceModel::_Service::bstPointFromJson(item, false));
  Json day = item;
  day["orderTime"] = "2026-12-17";
  EXPECT_EQ(StockPriceModel::_Service::bstPointFromJson(day, false)->orderTime, klineTime(QDate(2026, 12, 17), QTime(0, 0)));
}

// A minute chart's trade marks only the bar of exactly its minute.
TEST(KlineAnswerTest, TradesMarkBarsOfExactlyTheirTime) {
  auto bars = std::make_shared<const KlineBars>(KlineList{
      std::make_shared<const KlineVO>(KlineVO::fromTrend(klineTime(QDate(2026, 12, 17), QTime(10, 5)), 1, 0, 0, 1, 1, 1, 1)),
      std::make_shared<const KlineVO>(KlineVO::fromTrend(klineTime(QDate(2026, 12, 17), QTime(10, 6)), 1, 0, 0, 1, 1, 1, 1)),
      std::make_shared<const KlineVO>(KlineVO::fillXAxis(klineTime(QDate(2026, 12, 17), QTime(10, 7))))});
  std::map<qint64, BSTPointVO> points;
  BSTPointVO sale;
  sale.orderSide = QStringLiteral("S");
  sale.orderTime = klineTime(QDate(2026, 12, 17), QTime(10, 6));
  points[sale.orderTime.toMSecsSinceEpoch()] = sale;
  BSTPointVO between = sale;
  between.orderTime = klineTime(QDate(2026, 12, 17), QTime(10, 5, 30));
  points[between.orderTime.toMSecsSinceEpoch()] = between;
  BSTPointVO onPlaceholder = sale;
  onPlaceholder.orderTime = klineTime(QDate(2026, 12, 17), QTime(10, 7));
  points[onPlaceholder.orderTime.toMSecsSinceEpoch()] = onPlaceholder;
  const auto marked = withBSTPoints(bars, points);
  ASSERT_NE(marked, bars);
  EXPECT_FALSE((*marked)[0]->bstPoint);
  ASSERT_TRUE((*marked)[1]->bstPoint);
  EXPECT_TRUE((*marked)[1]->bstPoint->isSalePoint());
  EXPECT_FALSE((*marked)[2]->bstPoint);
  EXPECT_EQ((*marked)[0], (*bars)[0]);  // unmarked bars stay shared
  EXPECT_FALSE((*bars)[1]->bstPoint);   // the loaded bars are untouched
  EXPECT_EQ(withBSTPoints(bars, {}), bars);
}

TEST(StockChartModelLoaderTest, InitTakesOnlyTheGivenValues) {
  int notified = 0;
  StockChartModel model([&] { ++notified; }, request(KlineType::day, QStringLiteral("00700.hk")));
  model.state.maxLength = 300;
  StockChartModel::InitValues values;
  values.startIndex = 82;
  values.endIndex = 172;
  values.preClose = 9.5;
  values.secondaryIndicators = std::vector<SecondaryIndicator>{SecondaryIndicator::MACD};
  model.action.init(values);
  EXPECT_EQ(model.state.startIndex, 82);
  EXPECT_EQ(model.state.endIndex, 172);
  EXPECT_EQ(model.state.maxLength, 300);
  EXPECT_EQ(model.state.preClose, 9.5);
  EXPECT_EQ(model.state.secondaryIndicators.size(), 1u);
  EXPECT_EQ(notified, 0);
  model.action.setMaxLimit(11.0);
  model.action.setKlineReq(request(KlineType::week, QStringLiteral("00700.hk")));
  EXPECT_EQ(notified, 0);
  model.state.tapDowns.emplace_back(QStringLiteral("1"), TapDownDetails{QPointF(3, 4), {}});
  model.action.clearTapDown();
  model.action.setPreClose(std::nullopt);
  EXPECT_TRUE(model.state.tapDowns.empty());
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(model.state.klineReq.type, KlineType::week);
}

}  // namespace
}  // namespace qorvi::kline
