// The tick page "/trade_detail_statistics": its route arguments, the tab it
// opens with, and a switch that builds the chosen tab anew.
#include "app/module/quotes/config/routes.h"
#include "app/module/quotes/pages/trade_detail_statistics/trade_detail_statistics.h"
#include "app/module/quotes/pages/trade_detail_statistics/statistics_sections.h"
#include "app/module/quotes/pages/trade_detail_statistics/statistics_table.h"
#include "app/module/quotes/pages/trade_detail_statistics/trade_statistics.h"
#include "app/module/utils/ticks/ticks_detail.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>

#include <QPointer>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

TEST(TradeDetailStatisticsTest, OnlyIndexOneOpensTheStatistics) {
  const std::vector<std::pair<std::optional<int>, int>> cases{{1, 1}, {0, 0}, {2, 0}, {std::nullopt, 0}, {-1, 0}};
  for (const auto& [given, expected] : cases) {
    EXPECT_EQ(TradeDetailStatistics::initialIndex(given), expected) << given.value_or(-99);
  }
}

TEST(TradeDetailStatisticsTest, RouteArgumentsFillTheMarketFromTheSymbol) {
  const auto us = tradeDetailStatisticsArguments(QVariantMap{{QStringLiteral("assetId"), QStringLiteral("SPY.us")}});
  EXPECT_EQ(us.assetId, QStringLiteral("SPY.us"));
  EXPECT_EQ(us.market, quote::MarketType::us);
  EXPECT_FALSE(us.initActiveIndex.has_value());
  EXPECT_FALSE(us.initialTicks.has_value());
  quote::TradeModel t;
  t.tickerId = 7;
  t.time = QStringLiteral("2020-01-02 10:00:00");
  const auto given = tradeDetailStatisticsArguments(QVariantMap{
      {QStringLiteral("assetId"), QStringLiteral("00700.hk")},
      {QStringLiteral("market"), QStringLiteral("hk")},
      {QStringLiteral("initActiveIndex"), 1},
      {QStringLiteral("initialTicks"), QVariantList{QVariant::fromValue(t)}},
      {QStringLiteral("phase"), QVariant::fromValue(quote::USTradePhaseType::preMarket)}});
  EXPECT_EQ(given.market, quote::MarketType::hk);
  EXPECT_EQ(given.initActiveIndex, 1);
  ASSERT_TRUE(given.initialTicks.has_value());
  EXPECT_EQ(given.initialTicks->front().tickerId, 7);
  EXPECT_EQ(given.phase, quote::USTradePhaseType::preMarket);
  // "assetId" is required.
  EXPECT_THROW((void)tradeDetailStatisticsArguments(QVariantMap{}), navigator::RouteArgumentError);
}

TEST(TradeDetailStatisticsTest, ATabSwitchBuildsTheChosenTabAnew) {
  quote::TradeModel t;
  t.tickerId = 7;
  t.time = QStringLiteral("2020-01-02 10:00:00");
  t.symbol = QStringLiteral("00700.hk");
  TradeDetailStatistics page({QStringLiteral("00700.hk"), std::vector<quote::TradeModel>{t}, std::nullopt,
                              quote::MarketType::hk, std::nullopt});
  page.resize(400, 700);
  page.show();
  EXPECT_EQ(page.activeIndex(), 0);
  auto* list = page.currentTab()->findChild<ticks::TicksDetail*>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ticks().size(), 1);
  const QPointer<QWidget> ticksTab = page.currentTab();
  page.handleClick(1);
  EXPECT_EQ(page.activeIndex(), 1);
  EXPECT_NE(page.currentTab()->findChild<TradeStatistics*>(), nullptr);
  test::drainEvents();
  EXPECT_TRUE(ticksTab.isNull());
  const QPointer<QWidget> statisticsTab = page.currentTab();
  page.handleClick(1);  // the active title does nothing
  EXPECT_EQ(page.currentTab(), statisticsTab.data());
  page.handleClick(0);
  EXPECT_NE(page.currentTab(), statisticsTab.data());
  EXPECT_NE(page.currentTab()->findChild<ticks::TicksDetail*>(), nullptr);
}

TEST(TradeDetailStatisticsTest, TheTickTabDrawnInBothThemes) {
  std::vector<quote::TradeModel> ticks;
  for (int i = 0; i < 30; ++i) {
    quote::TradeModel t;
    t.tickerId = 100 - i;
    t.time = QStringLiteral("2026-12-18 10:00:%1").arg(59 - i, 2, 10, QLatin1Char('0'));
    t.price = 320.0 + i * 0.2;
    t.volume = 100 * (i + 1);
    t.directionCode = i % 2 ? QStringLiteral("B") : QStringLiteral("S");
    t.symbol = QStringLiteral("00700.hk");
    ticks.push_back(t);
  }
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    TradeDetailStatistics page({QStringLiteral("00700.hk"), ticks, 0, quote::MarketType::hk, std::nullopt});
    page.resize(400, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    test::drainEvents();
    const QImage image = page.grab().toImage();
    image.save(QStringLiteral("tick_page_%1.png").arg(type->name()));
    // Both titles are drawn: ink that differs from the bar's own colour.
    const QWidget* title = page.title();
    const QPoint origin = title->mapTo(&page, QPoint(0, 0));
    const QColor primary = image.pixelColor(origin.x() + 1, origin.y() + 1);
    int inked = 0;
    for (int x = 0; x < title->width(); ++x) {
      for (int y = 0; y < title->height(); ++y) {
        const QColor c = image.pixelColor(origin.x() + x, origin.y() + y);
        inked += std::abs(c.red() - primary.red()) + std::abs(c.green() - primary.green()) + std::abs(c.blue() - primary.blue()) > 60;
      }
    }
    EXPECT_GT(inked, 30);
  }
}

}  // namespace
}  // namespace qorvi::module::quotes
