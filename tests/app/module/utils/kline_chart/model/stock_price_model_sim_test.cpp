// The price model's loads against the simulated broker: the path and body
// each chart asks with, the answer as bars, paging back with load-more, a
// load-more whose list was reloaded meanwhile, trading-day kinds asked once
// per day and failures that stay failures for one load only.
#include "../../../../quote/live_quote_sim_fixture.h"
#include "../../broker_sim_fixture.h"
#include "app/module/utils/base/trade_calendar.h"
#include "app/module/utils/kline_chart/model/kline_axis_fill.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "async/blocking_wait.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

class StockPriceModelSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  template <class T>
  T wait(QCoro::Task<T> task) {
    return async::blockingWait(std::move(task));
  }

  static KlineReq req(KlineType type, const QString& symbol) {
    KlineReq r;
    r.type = type;
    r.symbol = symbol;
    r.candleMode = CandleMode::forward;
    r.tradeSession = TradeSession::all;
    r.dateTime = marketNow(klineMarketOf(symbol).value_or(KlineMarket::hk)).addDays(1);
    return r;
  }

  Json lastBody(const QString& path) const {
    const auto seen = sim->requests(path);
    return seen.isEmpty() ? Json() : seen.last().json().value_or(Json());
  }
};

TEST_F(StockPriceModelSimTest, EachChartPostsItsPathAndBody) {
  int notified = 0;
  StockPriceModel hk([&] { ++notified; }, QStringLiteral("v3"));
  const auto days = wait(hk.action.fetchKlineData(req(KlineType::day, QStringLiteral("00700.hk"))));
  ASSERT_EQ(days->size(), 150u);
  EXPECT_EQ(hk.state.klineData, days);
  EXPECT_EQ(notified, 0);
  EXPECT_FALSE(days->front()->isTrendPoint);
  EXPECT_LT(days->front()->time, days->back()->time);
  const Json body = lastBody(QStringLiteral("/v3/chart/kline/list"));
  std::vector<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 6),
            (std::vector<std::string>{"candleMode", "date", "pageNum", "pageSize", "symbol", "type"}));
  EXPECT_EQ(body["type"], "0");
  EXPECT_EQ(body["candleMode"], 1);

  StockPriceModel us({}, QStringLiteral("v1"));
  const auto points = wait(us.action.fetchKlineData(req(KlineType::trend5, QStringLiteral("AAPL.us"))));
  ASSERT_FALSE(points->empty());
  EXPECT_TRUE(points->front()->isTrendPoint);
  EXPECT_EQ(lastBody(QStringLiteral("/v1/chart/trend"))["sessionId"], 2);
  EXPECT_EQ(lastBody(QStringLiteral("/v1/chart/trend"))["trendType"], "5");

  // No market in the symbol: nothing asked, nothing shown.
  const int before = int(sim->requests().size());
  EXPECT_TRUE(wait(hk.action.fetchKlineData(req(KlineType::day, QStringLiteral("00700"))))->empty());
  EXPECT_EQ(int(sim->requests().size()), before);
}

TEST_F(StockPriceModelSimTest, LoadMorePrependsOlderBarsUnlessTheListWasReplaced) {
  StockPriceModel model({}, QStringLiteral("v3"));
  KlineReq r = req(KlineType::minute5, QStringLiteral("00700.hk"));
  const auto first = wait(model.action.fetchKlineData(r));
  ASSERT_EQ(first->size(), 150u);
  KlineReq more = r;
  more.pageSize = 400;
  // Load-more counts back from the first bar's start: 10:00 on five-minute bars asks "09:54:00".
  const QDateTime before = first->front()->time.addSecs(-5 * 60);
  const KlineList older = wait(model.action.fetchMoreKlineData(more, before));
  ASSERT_EQ(older.size(), 400u);
  ASSERT_EQ(model.state.klineData->size(), 550u);
  EXPECT_LT(older.back()->time, first->front()->time);
  EXPECT_EQ(model.state.klineData->at(400), first->front());
  EXPECT_EQ(lastBody(QStringLiteral("/v3/chart/kline/list"))["date"],
            first->front()->time.addSecs(-6 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString());

  // A reload while the older bars are on their way: they are dropped.
  QCoro::Task<KlineList> late = model.action.fetchMoreKlineData(more, before);
  model.action.setKlineData(std::make_shared<const KlineBars>(KlineList{first->back()}));
  EXPECT_TRUE(wait(std::move(late)).empty());
  EXPECT_EQ(model.state.klineData->size(), 1u);

  // Nothing to count back from: no request.
  StockPriceModel empty({}, QStringLiteral("v3"));
  const int requestsBefore = int(sim->requests().size());
  EXPECT_TRUE(wait(empty.action.fetchMoreKlineData(more)).empty());
  EXPECT_EQ(int(sim->requests().size()), requestsBefore);
}

// Bars answered after a newer list was set (the next period's, answered
// first) are handed back to their caller but not shown.
TEST_F(StockPriceModelSimTest, BarsAnsweredAfterANewerListAreNotShown) {
  StockPriceModel model({}, QStringLiteral("v3"));
  QCoro::Task<KlineBarsPtr> late = model.action.fetchKlineData(req(KlineType::week, QStringLiteral("00700.hk")));
  const auto newer = std::make_shared<const KlineBars>(KlineList{});
  model.action.setKlineData(newer);
  EXPECT_EQ(wait(std::move(late))->size(), 150u);
  EXPECT_TRUE(model.state.klineData == newer) << model.state.klineData->size() << " bars shown";
  // Alone, an answer is shown.
  const auto shown = wait(model.action.fetchKlineData(req(KlineType::week, QStringLiteral("00700.hk"))));
  EXPECT_TRUE(model.state.klineData == shown);
}

class StockPriceModelDayTest : public module::test::BrokerSimFixture {};

TEST_F(StockPriceModelDayTest, TradingDayKindsFailOnlyForOneLoad) {
  module::TradeCalendar::clear();
  int calls = 0;
  bool failing = true;
  sim->route(sim::Service::api, QStringLiteral("/quotation/market/getTradingDay"), [&](const sim::RecordedRequest& r) {
    ++calls;
    if (failing) return sim::HttpReply::gateway(500);
    const Json body = r.json().value_or(Json::object());
    const QDateTime day = QDateTime::fromMSecsSinceEpoch(body.value("timestamp", Json(0)).get<qint64>(),
                                                         QTimeZone("Asia/Hong_Kong"));
    // The 24th is a half day; the 14th of another month is not.
    return sim::HttpReply::success(Json{{"tradeStatus", day.date().day() == 24 ? "H" : "Y"}});
  });
  StockPriceModel model({}, QStringLiteral("v3"));
  const std::vector<QDate> days{QDate(2026, 12, 24), QDate(2026, 11, 24), QDate(2026, 12, 14)};
  const auto wait = [](auto task) { return async::blockingWait(std::move(task)); };
  auto kinds = wait(model.action.fetchTradeDayType(days, KlineMarket::hk));
  EXPECT_EQ(kinds[QDate(2026, 12, 24)], TradeDayType::full);
  failing = false;
  kinds = wait(model.action.fetchTradeDayType(days, KlineMarket::hk));
  EXPECT_EQ(kinds[QDate(2026, 12, 24)], TradeDayType::half);
  EXPECT_EQ(kinds[QDate(2026, 11, 24)], TradeDayType::half);
  EXPECT_EQ(kinds[QDate(2026, 12, 14)], TradeDayType::full);
  const int asked = calls;
  // Answers are kept: the same days again ask nothing.
  (void)wait(model.action.fetchTradeDayType(days, KlineMarket::hk));
  EXPECT_EQ(calls, asked);
  module::TradeCalendar::clear();
}

}  // namespace
}  // namespace qorvi::kline
