// The trade statistics screen offscreen: the share bars of the price table,
// the level-count and date selectors' items and labels, where the selectors
// sit per market, and the pie or the grey circle of the volume split.
#include "app/module/quotes/pages/trade_detail_statistics/statistics_sections.h"
#include "app/module/quotes/pages/trade_detail_statistics/statistics_table.h"
#include "app/module/quotes/pages/trade_detail_statistics/trade_statistics.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using quote::MarketType;
using ticks::StatisticsDetails;
using ticks::StatisticsOverview;

StatisticsDetails level(double price, double buy, double sell, double neutral) {
  StatisticsDetails d;
  d.date = QDate(2024, 3, 8);
  d.price = price;
  d.buyVolume = buy;
  d.sellVolume = sell;
  d.neutralVolume = neutral;
  d.volume = buy + sell + neutral;
  return d;
}

TEST(TradeStatisticsTest, ShareBarsAreTheLevelsVolumeOverTheLargest) {
  // Volumes 100, 50 and 0: full, half (with its three parts), empty.
  const std::vector<StatisticsDetails> levels = {level(10.3, 60, 40, 0), level(10.2, 20, 20, 10), level(10.1, 0, 0, 0)};
  const double largest = ticks::largestVolume(levels);
  ASSERT_EQ(largest, 100);
  const auto full = ShareBarParts::of(levels[0], largest).widths(80);
  EXPECT_DOUBLE_EQ(full[0] + full[1] + full[2], 80);
  EXPECT_DOUBLE_EQ(full[3], 0);
  const auto half = ShareBarParts::of(levels[1], largest).widths(80);
  EXPECT_DOUBLE_EQ(half[0], 16);
  EXPECT_DOUBLE_EQ(half[1], 16);
  EXPECT_DOUBLE_EQ(half[2], 8);
  EXPECT_DOUBLE_EQ(half[3], 40);
  const auto none = ShareBarParts::of(levels[2], largest).widths(80);
  EXPECT_DOUBLE_EQ(none[0] + none[1] + none[2], 0);
  EXPECT_DOUBLE_EQ(none[3], 80);
  // Parts are whole volumes; nothing at all draws nothing.
  StatisticsDetails fraction = level(1, 0.9, 0, 0);
  EXPECT_EQ(ShareBarParts::of(fraction, 0).total(), 0);
  EXPECT_EQ(sharePercentText(12.345), QStringLiteral("12.35%"));
  EXPECT_EQ(sharePercentText(std::nullopt), QStringLiteral("0.00%"));
}

TEST(TradeStatisticsTest, LevelCountItemsAndTheirLabels) {
  const auto items = StatisticsTableHeader::levelCountItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].label, QStringLiteral("全部"));
  EXPECT_EQ(items[0].value, QStringLiteral("500"));
  EXPECT_EQ(items[1].label, QStringLiteral("前50"));
  EXPECT_EQ(items[2].label, QStringLiteral("前20"));
  EXPECT_EQ(items[2].value, QStringLiteral("20"));
  EXPECT_EQ(StatisticsTableHeader::levelCountItem(20).label, QStringLiteral("前20"));
  EXPECT_EQ(StatisticsTableHeader::levelCountItem(500).label, QStringLiteral("全部"));
}

TEST(TradeStatisticsTest, UsSelectorsSitAboveTheOverviewOthersDateInTheStatusLine) {
  TradeStatistics us(QStringLiteral("AAPL.us"), MarketType::us);
  ASSERT_NE(us.periodSelect(), nullptr);
  EXPECT_EQ(us.periodSelect()->parentWidget(), us.sections());
  EXPECT_EQ(us.dateSelect()->parentWidget(), us.sections());
  EXPECT_FALSE(us.status()->isAncestorOf(us.dateSelect()));

  TradeStatistics hk(QStringLiteral("00700.hk"), MarketType::hk);
  EXPECT_EQ(hk.periodSelect(), nullptr);
  EXPECT_TRUE(hk.status()->isAncestorOf(hk.dateSelect()));
  EXPECT_FALSE(hk.sections()->isAncestorOf(hk.dateSelect()));
}

TEST(TradeStatisticsTest, TheMarketsTodayIsLabelledToday) {
  // Late evening in New York: the US day is still the 8th, Hong Kong's the 9th.
  clock::FakeClock clock(QDateTime(QDate(2024, 3, 9), QTime(2, 0), Qt::UTC));
  TradeStatistics us(QStringLiteral("AAPL.us"), MarketType::us, nullptr, clock);
  us.viewModel().tradingDays = QStringList{QStringLiteral("2024-03-08"), QStringLiteral("2024-03-07")};
  const auto items = us.dateItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].label, QStringLiteral("2024-03-08(今天)"));
  EXPECT_EQ(items[1].label, QStringLiteral("2024-03-07"));
  EXPECT_EQ(us.selectedDateItem().label, QStringLiteral("--"));

  TradeStatistics hk(QStringLiteral("00700.hk"), MarketType::hk, nullptr, clock);
  hk.viewModel().tradingDays = QStringList{QStringLiteral("2024-03-08")};
  EXPECT_EQ(hk.dateItems()[0].label, QStringLiteral("2024-03-08"));
  hk.viewModel().date = std::optional<QString>(QStringLiteral("2024-03-08"));
  EXPECT_EQ(hk.selectedDateItem().value, QStringLiteral("2024-03-08"));
}

TEST(TradeStatisticsTest, TradingPeriodItemsAndTheFallback) {
  TradeStatistics us(QStringLiteral("AAPL.us"), MarketType::us);
  const auto items = TradeStatistics::tradingPeriodItems();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].label, QStringLiteral("盘前"));
  EXPECT_EQ(items[1].value, QStringLiteral("-1"));
  EXPECT_EQ(us.selectedTradingPeriodItem().value, QStringLiteral("2"));
  us.viewModel().tradingPeriod = -2;
  EXPECT_EQ(us.selectedTradingPeriodItem().label, QStringLiteral("盘后"));
  us.viewModel().tradingPeriod = 7;
  EXPECT_EQ(us.selectedTradingPeriodItem().value, QStringLiteral("2"));
}

TEST(TradeStatisticsTest, PieOrGreyCircleAndTheSplitTitle) {
  StatisticsSections hk(QStringLiteral("00700.hk"), MarketType::hk, nullptr, nullptr);
  hk.resize(400, hk.sizeHint().height());
  EXPECT_TRUE(hk.showsGreyCircle());  // no overview yet
  hk.setOverview(StatisticsOverview::zeros(QStringLiteral("00700.hk"), QDate(2024, 3, 8)));
  EXPECT_TRUE(hk.showsGreyCircle());
  EXPECT_EQ(hk.figureTexts()[1], QStringLiteral("0"));
  StatisticsOverview o;
  o.totalVolume = 400;
  o.totalBuyVolume = 200;
  o.totalSellVolume = 100;
  o.totalNeutralVolume = 100;
  hk.setOverview(o);
  EXPECT_FALSE(hk.showsGreyCircle());
  ASSERT_EQ(hk.pie()->data().size(), 3u);
  EXPECT_DOUBLE_EQ(*hk.pie()->data()[0].ratio, 50);
  EXPECT_DOUBLE_EQ(*hk.pie()->data()[2].ratio, 25);
  EXPECT_EQ(hk.figureTexts()[1], QStringLiteral("--"));
  // An absent volume counts as one to draw.
  StatisticsOverview partial;
  partial.totalBuyVolume = 0;
  partial.totalSellVolume = 0;
  EXPECT_TRUE(StatisticsSections::hasSplit(partial));

  EXPECT_EQ(hk.splitTitle(), QStringLiteral("股数统计"));
  StatisticsSections sh(QStringLiteral("600519.sh"), MarketType::sh, nullptr, nullptr);
  EXPECT_EQ(sh.splitTitle(), QStringLiteral("股数统计"));
  StatisticsSections sz(QStringLiteral("000001.sz"), MarketType::sz, nullptr, nullptr);
  EXPECT_EQ(sz.splitTitle(), QStringLiteral("手数统计"));
}

TEST(TradeStatisticsTest, RowsFollowTheLevelsWithTheNoMoreLine) {
  TradeStatistics screen(QStringLiteral("00700.hk"), MarketType::hk);
  EXPECT_EQ(screen.rows().rowCount(), 2);  // the sections and the header, no line
  screen.viewModel().details = std::vector<StatisticsDetails>{level(10.3, 60, 40, 0), level(10.2, 20, 20, 10)};
  EXPECT_EQ(screen.rows().rowCount(), 5);
  EXPECT_TRUE(screen.rows().isNoMoreRow(4));
  EXPECT_EQ(screen.rows().levelOfRow(2), 0);
  // Without a previous close every price is flat, not a rise.
  EXPECT_EQ(screen.rows().priceColor(10.3), theme::AppTheme::of(&screen).color().raiseFall(0.0));
  // The previous close colours the prices: above it rises.
  const int builds = screen.rowBuilds();
  screen.viewModel().preClose = 10.25;
  EXPECT_EQ(screen.rowBuilds(), builds);  // only the price cells change
  EXPECT_EQ(screen.rows().priceColor(10.3), theme::AppTheme::of(&screen).color().raiseFall(1.0));
  EXPECT_EQ(screen.rows().priceColor(10.2), theme::AppTheme::of(&screen).color().raiseFall(-1.0));
}

}  // namespace
}  // namespace qorvi::module::quotes
