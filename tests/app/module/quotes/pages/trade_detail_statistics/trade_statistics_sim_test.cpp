// The trade statistics against the simulator's day tape over TLS: the
// requests per market, the levels and totals of a past day, a day without
// trades, the previous close from the day's bars, the level-count selector's
// requests, and a slow answer for a day the user already left.
#include "../../../../quote/live_quote_sim_fixture.h"
#include "app/module/quotes/pages/trade_detail_statistics/statistics_table.h"
#include "app/module/quotes/pages/trade_detail_statistics/trade_statistics.h"
#include "app/module/utils/ticks/statistics/statistics_view_model.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "simulator/http_reply.h"
#include "simulator/market_tab_listings.h"
#include "simulator/universe.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <cmath>

namespace qorvi::module::ticks {
namespace {

using quote::MarketType;

class TradeStatisticsSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  // The trading day before the last one: its tape is whole whatever the hour.
  [[nodiscard]] static QString pastTradingDay() {
    QDate day = qorvi::test::now().toLocalTime().date().addDays(-1);
    int found = 0;
    while (found < 1 || !sim::Universe::isTradingDay(day)) {
      if (sim::Universe::isTradingDay(day)) ++found;
      if (found < 1) day = day.addDays(-1);
    }
    day = day.addDays(-1);
    while (!sim::Universe::isTradingDay(day)) day = day.addDays(-1);
    return statisticsDateText(day);
  }
  [[nodiscard]] std::optional<Json> lastBody(const QString& path) const {
    const auto list = sim->requests(path);
    return list.isEmpty() ? std::nullopt : list.back().json();
  }
};

TEST_F(TradeStatisticsSimTest, HongKongDayLevelsAndTotals) {
  StatisticsViewModel vm;
  const QString day = pastTradingDay();
  async::blockingWait(vm.fetchStatisticsByDate(day, MarketType::hk, QStringLiteral("00700.hk")));
  const auto body = lastBody(QStringLiteral("/v3/trade/statistics/detail"));
  ASSERT_TRUE(body);
  EXPECT_FALSE(body->contains("sessionId"));
  EXPECT_EQ((*body)["pageSize"], 500);
  EXPECT_EQ((*body)["sortField"], "price");
  EXPECT_EQ((*body)["type"], 4);
  ASSERT_TRUE(lastBody(QStringLiteral("/v3/trade/statistics/overview")));
  EXPECT_FALSE(lastBody(QStringLiteral("/v3/trade/statistics/overview"))->contains("sessionId"));

  const auto& levels = vm.details.value();
  ASSERT_GT(levels.size(), 3u);
  double volume = 0, percent = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    if (i > 0) EXPECT_GT(*levels[i - 1].price, *levels[i].price);
    EXPECT_EQ(statisticsDateText(levels[i].date), day);
    volume += *levels[i].volume;
    percent += *levels[i].totalPercent;
  }
  EXPECT_NEAR(percent, 100, 0.5);
  ASSERT_TRUE(vm.overview.value());
  EXPECT_DOUBLE_EQ(*vm.overview.value()->totalVolume, volume);
  EXPECT_DOUBLE_EQ(*vm.overview.value()->totalBuyVolume + *vm.overview.value()->totalSellVolume +
                       *vm.overview.value()->totalNeutralVolume,
                   volume);
  EXPECT_EQ(vm.date.value(), day);
  // The previous close is the close of the bar before the day's.
  const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
  const auto bars = sim->universe().dailyHistory(QStringLiteral("00700.hk"), date, 2);
  ASSERT_EQ(bars.size(), 2);
  ASSERT_TRUE(test::waitUntil([&] { return vm.preClose.value() != 0; }));
  EXPECT_DOUBLE_EQ(vm.preClose.value(), static_cast<double>(bars[0].close) / 1000.0);
}

TEST_F(TradeStatisticsSimTest, UsRequestsCarryTheSessionAndOtherSessionsFilter) {
  StatisticsViewModel vm;
  const QString day = pastTradingDay();
  async::blockingWait(vm.fetchStatisticsByDate(day, MarketType::us, QStringLiteral("AAPL.us")));
  ASSERT_TRUE(lastBody(QStringLiteral("/v1/trade/statistics/detail")));
  EXPECT_EQ((*lastBody(QStringLiteral("/v1/trade/statistics/detail")))["sessionId"], 2);
  EXPECT_EQ((*lastBody(QStringLiteral("/v1/trade/statistics/overview")))["sessionId"], 2);
  const double allDay = *vm.overview.value()->totalVolume;
  async::blockingWait(vm.fetchStatisticsByDate(day, MarketType::us, QStringLiteral("AAPL.us"), -1));
  EXPECT_EQ((*lastBody(QStringLiteral("/v1/trade/statistics/detail")))["sessionId"], -1);
  EXPECT_EQ(vm.tradingPeriod.value(), -1);
  EXPECT_LT(*vm.overview.value()->totalVolume, allDay);
}

TEST_F(TradeStatisticsSimTest, ADayWithoutTradesShowsZerosAndNoLevels) {
  StatisticsViewModel vm;
  QDate weekend = qorvi::test::now().toLocalTime().date();
  while (sim::Universe::isTradingDay(weekend)) weekend = weekend.addDays(-1);
  async::blockingWait(vm.fetchStatisticsByDate(statisticsDateText(weekend), MarketType::hk, QStringLiteral("00700.hk")));
  ASSERT_TRUE(vm.overview.value());
  EXPECT_EQ(vm.overview.value()->date, weekend);
  EXPECT_EQ(vm.overview.value()->totalVolume, 0.0);
  EXPECT_EQ(vm.overview.value()->avgPrice, 0.0);
  EXPECT_TRUE(vm.details.value().empty());
}

TEST_F(TradeStatisticsSimTest, WithoutADayTheMarketsTodayIsAsked) {
  // 01:30 UTC on the 2nd is still the 1st in New York.
  clock::FakeClock clock(QDateTime(QDate(2024, 1, 2), QTime(1, 30), Qt::UTC));
  StatisticsViewModel vm(clock);
  async::blockingWait(vm.fetchStatisticsDetails(MarketType::hk, QStringLiteral("00700.hk")));
  EXPECT_EQ((*lastBody(QStringLiteral("/v3/trade/statistics/detail")))["date"], "2024-01-02");
  async::blockingWait(vm.fetchStatisticsDetails(MarketType::us, QStringLiteral("AAPL.us")));
  EXPECT_EQ((*lastBody(QStringLiteral("/v1/trade/statistics/detail")))["date"], "2024-01-01");
}

TEST_F(TradeStatisticsSimTest, DaysBeforeTheListingDayLeaveTheDayListAndTheListingDayStays) {
  // Listed three trading days ago: the five trading days asked reach before it.
  const QDate hkToday = qorvi::test::now().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
  const sim::NewListing newest = sim::newListings(hkToday).front();
  const QString listed = statisticsDateText(newest.listingDate);
  StatisticsViewModel vm;
  async::blockingWait(vm.initPage(MarketType::hk, newest.symbol));
  ASSERT_TRUE(test::waitUntil([&] {
    const QStringList& days = vm.tradingDays.value();
    return !days.isEmpty() && days.back() == listed;
  })) << vm.tradingDays.value().join(u' ').toStdString() << " listed " << listed.toStdString();
  for (const QString& day : vm.tradingDays.value()) EXPECT_GE(day, listed);
}

TEST_F(TradeStatisticsSimTest, ASlowAnswerForADayLeftBehindIsDropped) {
  StatisticsViewModel vm;
  const QString second = pastTradingDay();
  QDate firstDate = QDate::fromString(second, QStringLiteral("yyyy-MM-dd")).addDays(-1);
  while (!sim::Universe::isTradingDay(firstDate)) firstDate = firstDate.addDays(-1);
  const QString first = statisticsDateText(firstDate);
  // The first day's levels and overview come late.
  const Json lateLevels{{"list", Json::array({{{"symbol", "00700.hk"}, {"date", first.toStdString()}, {"price", 1.0},
                                               {"volume", 100}, {"totalPercent", 100.0}}})}};
  sim->enqueue(QStringLiteral("/v3/trade/statistics/detail"), sim::HttpReply::success(lateLevels).after(800));
  sim->enqueue(QStringLiteral("/v3/trade/statistics/overview"),
               sim::HttpReply::success(Json{{"date", first.toStdString()}, {"totalVolume", 100}}).after(800));
  bool firstDone = false;
  auto slow = [&]() -> QCoro::Task<> {
    co_await vm.fetchStatisticsByDate(first, MarketType::hk, QStringLiteral("00700.hk"));
    firstDone = true;
  }();
  async::blockingWait(vm.fetchStatisticsByDate(second, MarketType::hk, QStringLiteral("00700.hk")));
  ASSERT_TRUE(test::waitUntil([&] { return firstDone; }));
  ASSERT_FALSE(vm.details.value().empty());
  for (const auto& level : vm.details.value()) EXPECT_EQ(statisticsDateText(level.date), second);
  EXPECT_EQ(statisticsDateText(*vm.overview.value()->date), second);
  EXPECT_EQ(vm.date.value(), second);
}

TEST_F(TradeStatisticsSimTest, LevelCountSelectorAsksByVolumeUpToFifty) {
  quotes::TradeStatistics screen(QStringLiteral("00700.hk"), MarketType::hk);
  async::blockingWait(screen.viewModel().fetchStatisticsByDate(pastTradingDay(), MarketType::hk, QStringLiteral("00700.hk")));
  const auto items = quotes::StatisticsTableHeader::levelCountItems();
  screen.chooseLevelCount(items[2]);
  ASSERT_TRUE(test::waitUntil([&] { return screen.viewModel().pageSize.value() == 20; }));
  auto body = *lastBody(QStringLiteral("/v3/trade/statistics/detail"));
  EXPECT_EQ(body["pageSize"], 20);
  EXPECT_EQ(body["sortField"], "volume");
  EXPECT_EQ(screen.viewModel().sortField.value(), QStringLiteral("volume"));
  EXPECT_LE(screen.viewModel().details.value().size(), 20u);
  EXPECT_EQ(screen.tableHeader()->levelSelect()->selectedItem().label, QStringLiteral("前20"));
  // Still listed by price.
  const auto& levels = screen.viewModel().details.value();
  for (std::size_t i = 1; i < levels.size(); ++i) EXPECT_GT(*levels[i - 1].price, *levels[i].price);

  screen.chooseLevelCount(items[0]);
  ASSERT_TRUE(test::waitUntil([&] { return screen.viewModel().pageSize.value() == 500; }));
  body = *lastBody(QStringLiteral("/v3/trade/statistics/detail"));
  EXPECT_EQ(body["pageSize"], 500);
  EXPECT_EQ(body["sortField"], "price");
  EXPECT_EQ(screen.tableHeader()->levelSelect()->selectedItem().label, QStringLiteral("全部"));
}

TEST_F(TradeStatisticsSimTest, TheScreenLoadsTheFirstTradingDayAfterItsFirstFrame) {
  quotes::TradeStatistics screen(QStringLiteral("00700.hk"), MarketType::hk);
  screen.resize(480, 800);
  screen.show();
  ASSERT_TRUE(test::waitUntil([&] { return screen.viewModel().date.value().has_value(); }));
  ASSERT_FALSE(screen.viewModel().tradingDays.value().isEmpty());
  EXPECT_EQ(*screen.viewModel().date.value(), screen.viewModel().tradingDays.value().front());
  EXPECT_EQ(screen.dateSelect()->selectedItem().value, screen.viewModel().tradingDays.value().front());
  ASSERT_TRUE(test::waitUntil([&] { return screen.viewModel().overview.value().has_value(); }));
}


TEST_F(TradeStatisticsSimTest, PullingDownReloadsTheSelectedDayAndAlwaysCompletes) {
  quotes::TradeStatistics screen(QStringLiteral("00700.hk"), MarketType::hk);
  screen.resize(480, 800);
  screen.show();
  ASSERT_TRUE(test::waitUntil([&] { return screen.viewModel().overview.value().has_value(); }));
  const QString day = pastTradingDay();
  async::blockingWait(screen.viewModel().fetchStatisticsByDate(day, MarketType::hk, QStringLiteral("00700.hk")));
  sim->clearRequests();
  screen.refresher()->pull(200);
  screen.refresher()->release();
  ASSERT_TRUE(test::waitUntil([&] { return screen.refresher()->status() == ui::RefreshStatus::completed; }));
  // The trading days again, then the day the user had chosen.
  EXPECT_GE(sim->requests(QStringLiteral("/v3/utils/tradeStatus")).size(), 1);
  ASSERT_TRUE(lastBody(QStringLiteral("/v3/trade/statistics/detail")));
  EXPECT_EQ((*lastBody(QStringLiteral("/v3/trade/statistics/detail")))["date"], day.toStdString());
  EXPECT_EQ(screen.viewModel().date.value(), day);
}

}  // namespace
}  // namespace qorvi::module::ticks
