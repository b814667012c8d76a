// The live intraday chart against the simulated broker over TLS: the series
// the quote service loads for it, the five-minute K-line pushes it follows,
// the subscription it holds only while shown, and the point count of a half
// trading day from the trading-day calendar.
#include "../../../quote/live_quote_sim_fixture.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/request_test_support.h"
#include "app/module/utils/base/trade_calendar.h"
#include "app/module/utils/charts/mini_chart/mini_chart.h"
#include "app/module/utils/charts/mini_chart/time_sharing_chart.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/http_manager.h"
#include "async/blocking_wait.h"
#include "simulator/market_feed.h"
#include "support/test_support.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::charts {
namespace {

using sim::FeedKind;
using sim::Market;
using qorvi::test::waitUntil;

const QString kTencent = QStringLiteral("00700.hk");
const QString kHsbc = QStringLiteral("00005.hk");
const QString kApple = QStringLiteral("AAPL.us");

class TimeSharingChartSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    quote::HttpManager::shared().init(quote::Env::dev);
    core::RequestManager::reset();
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    module::TradeCalendar::clear();
  }
  void TearDown() override {
    module::TradeCalendar::clear();
    core::BrokerRequestHooks::install({});
    core::RequestManager::reset();
    LiveQuoteSimFixture::TearDown();
  }

  static std::shared_ptr<const quote::MiniTimeSharingModel> load(const QString& symbol) {
    auto models = async::blockingWait(quote::QuoteFetchHandler::getMiniTimeSharingInfo({symbol}));
    return models.empty() ? nullptr : std::make_shared<const quote::MiniTimeSharingModel>(models.front());
  }

  int pushBar(const QString& symbol, const QString& date, double close) {
    return feed->pushKind(Market::hk, FeedKind::kline, symbol,
                          {{"date", date}, {"open", close}, {"high", close}, {"low", close}, {"close", close}});
  }

  core::rtest::ScriptedHeaderStep headerStep;
};

QString wire(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

TEST_F(TimeSharingChartSimTest, FollowsTheFiveMinuteBarsOfItsSymbolWhileShown) {
  const auto model = load(kTencent);
  ASSERT_TRUE(model && model->trends && !model->trends->empty());
  ASSERT_TRUE(model->preClose);
  // Five-minute buckets labelled by their end, in order.
  for (const quote::Trend& t : *model->trends) {
    const auto time = t.dateTime();
    ASSERT_TRUE(time) << t.time.value_or(QString()).toStdString();
    EXPECT_EQ(time->time().minute() % 5, 0);
    EXPECT_EQ(time->time().second(), 0);
  }

  QWidget page;
  auto* column = new QVBoxLayout(&page);
  auto* chart = new TimeSharingChart({.model = model, .color = Qt::red});
  auto* other = new TimeSharingChart({.model = load(kHsbc), .color = Qt::green});
  column->addWidget(chart);
  column->addWidget(other);
  page.show();
  ASSERT_TRUE(waitUntil([&] { return serverHolds(kTencent, 9) && serverHolds(kHsbc, 9); }));
  // One K-line subscription: five-minute bars, the service's default candles.
  bool min5 = false;
  for (const QString& text : feed->subscriptionTexts(Market::hk)) {
    if (text.startsWith(u"9 00700.hk", Qt::CaseInsensitive)) min5 = text.contains(u"type=6") && text.contains(u"candleMode=1");
  }
  EXPECT_TRUE(min5);
  ASSERT_TRUE(waitUntil([&] { return chart->pointCount() > 0; }));
  EXPECT_EQ(chart->pointCount(), 66);
  ASSERT_EQ(chart->points().size(), model->trends->size());
  EXPECT_EQ(chart->miniChart()->state().shown(), std::min<int>(66, int(chart->points().size())));

  // The last bucket again: its value is replaced.
  const QDateTime last = *chart->points().back().time;
  const std::size_t count = chart->points().size();
  ASSERT_EQ(pushBar(kTencent, wire(last), 999.12345), 1);
  ASSERT_TRUE(waitUntil([&] { return chart->points().back().value == 999.123; }));
  EXPECT_EQ(chart->points().size(), count);
  // The next bucket: appended.
  ASSERT_EQ(pushBar(kTencent, wire(last.addSecs(300)), 1000.5), 1);
  ASSERT_TRUE(waitUntil([&] { return chart->points().size() == count + 1; }));
  EXPECT_EQ(chart->points().back().value, 1000.5);
  // Another symbol's bar reaches only its own chart.
  const int refreshes = chart->refreshCount();
  ASSERT_EQ(pushBar(kHsbc, wire(last.addSecs(600)), 50), 1);
  ASSERT_TRUE(waitUntil([&] { return other->points().back().value == 50; }));
  EXPECT_EQ(chart->points().size(), count + 1);
  EXPECT_EQ(chart->refreshCount(), refreshes);

  // Hidden: the server drops the subscription and pushes change nothing; shown: subscribed again.
  chart->hide();
  ASSERT_TRUE(waitUntil([&] { return !serverHolds(kTencent, 9); }));
  EXPECT_FALSE(chart->isSubscribed());
  EXPECT_TRUE(serverHolds(kHsbc, 9));
  EXPECT_EQ(pushBar(kTencent, wire(last.addSecs(300)), 1), 0);
  chart->show();
  ASSERT_TRUE(waitUntil([&] { return serverHolds(kTencent, 9); }));
  EXPECT_TRUE(chart->isSubscribed());
  ASSERT_EQ(pushBar(kTencent, wire(last.addSecs(300)), 1001), 1);
  ASSERT_TRUE(waitUntil([&] { return chart->points().back().value == 1001; }));
}

TEST_F(TimeSharingChartSimTest, AHalfTradingDayGivesFewerPoints) {
  struct Case {
    QString symbol;
    QString market;
    int expected;
  } cases[] = {{kTencent, QStringLiteral("HK"), 30}, {kApple, QStringLiteral("US"), 42}};
  for (const Case& c : cases) {
    module::TradeCalendar::clear();
    const auto model = load(c.symbol);
    ASSERT_TRUE(model && model->trends && !model->trends->empty()) << c.symbol.toStdString();
    const QDate day = model->trends->back().dateTime()->date();
    sim->setTradingDay(c.market, day, QStringLiteral("H"));
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* chart = new TimeSharingChart({.model = model, .color = Qt::red});
    column->addWidget(chart);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return chart->pointCount() > 0; })) << c.symbol.toStdString();
    EXPECT_EQ(chart->pointCount(), c.expected) << c.symbol.toStdString();
  }
}

TEST_F(TimeSharingChartSimTest, ANewModelObjectStartsOverAndNoAnswerMeansAFullDay) {
  int asks = 0;
  TimeSharingChart::TradeDayFetch never = [&](std::optional<QDateTime>, core::MarketType) -> QCoro::Task<std::optional<module::TradeDayType>> {
    ++asks;
    co_return std::nullopt;
  };
  QWidget page;
  auto* column = new QVBoxLayout(&page);
  auto* chart = new TimeSharingChart({.model = load(kApple), .color = Qt::red, .fetchTradeDay = never});
  column->addWidget(chart);
  page.show();
  ASSERT_TRUE(waitUntil([&] { return chart->pointCount() == 78; }));
  EXPECT_EQ(asks, 1);
  MiniChart* before = chart->miniChart();
  // The same model object again: nothing is asked; another symbol's model: a new mini chart.
  chart->setParams({.model = chart->params().model, .color = Qt::blue});
  EXPECT_EQ(asks, 1);
  chart->setParams({.model = load(kTencent), .color = Qt::blue});
  EXPECT_EQ(asks, 2);
  ASSERT_TRUE(waitUntil([&] { return chart->pointCount() == 66 && serverHolds(kTencent, 9); }));
  EXPECT_NE(chart->miniChart(), before);
  EXPECT_EQ(chart->symbol(), kTencent);
}

}  // namespace
}  // namespace qorvi::charts
