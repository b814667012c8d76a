// The bottom bar's K-line pop-up, offscreen: a click on a security opens it
// above the strip (below near the top) and tells the bar; the chart inside is
// today's time sharing with the volume pane and no input; a click on the
// pop-up makes the security current, shows the watchlist page, records the
// code and closes it.
#include "app/widgets/overlay/overlay_fixture.h"
#include "app/module/main/click_records.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar_view_model.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/kline_popup.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/mouse_region_market_info.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/overlay/overlay_menu.h"
#include "app_theme/themes.h"
#include "app_theme/kline_popup_style.h"
#include "app_theme/app_theme.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using overlay::test::OverlayFixture;

struct PopupFixture : OverlayFixture {
  explicit PopupFixture(QRect stripAt) : OverlayFixture(QSize(1000, 700)) {
    quote::CacheManager::shared().resetForTesting();
    auto* strip = new QLabel(QStringLiteral("HSTECH.HK"));
    region = new MouseRegionMarketInfo(QStringLiteral("HSTECH.HK"), core::AssetTargetType::INDEX, strip, viewModel,
                                       page);
    region->setGeometry(stripAt);
    region->show();
    shown = viewModel.klinePopupShown().listen([this](const bool& v) { states.push_back(v); }, {});
  }
  BottomBarViewModel viewModel;
  MouseRegionMarketInfo* region = nullptr;
  std::vector<bool> states;
  streams::Subscription shown;
};

TEST(KLinePopupTest, AClickOpensTodaysChartAboveTheStripAndTellsTheBar) {
  PopupFixture f(QRect(500, 660, 120, 32));
  f.click(f.region->geometry().center());
  ASSERT_NE(f.region->popup(), nullptr);
  EXPECT_EQ(f.states, (std::vector<bool>{false, true}));
  KLinePopup* popup = f.region->popup();
  EXPECT_EQ(popup->size(), QSize(364, 236));
  // Centred above the strip.
  const QRect at(popup->mapTo(&f.host, QPoint(0, 0)), popup->size());
  EXPECT_EQ(at.x() + at.width() / 2, 560);
  EXPECT_LT(at.bottom(), 660);

  const kline::KlineChart::Params& p = popup->chart()->params();
  EXPECT_EQ(p.symbol, QStringLiteral("HSTECH.HK"));
  EXPECT_EQ(p.market, core::MarketType::hk);
  EXPECT_TRUE(p.isTimeSharing);
  EXPECT_FALSE(p.isSettingsEnabled);
  EXPECT_EQ(p.isGestureEnabled, false);
  EXPECT_EQ(p.secondaryIndicator, profile::ChartIndex::amount);
  EXPECT_EQ(p.config.secondaryGap, 0);
  EXPECT_FALSE(p.config.mainTopTextVisible);
  EXPECT_FALSE(p.config.secondaryTopTextVisible);
  EXPECT_TRUE(p.config.compactTimeAxis);

  // A second click while it is open opens nothing more.
  f.region->openPopup();
  EXPECT_EQ(f.states.size(), 2u);
}

TEST(KLinePopupTest, NearTheTopItOpensBelowKeptOffTheRightEdge) {
  PopupFixture f(QRect(930, 20, 60, 32));
  f.click(f.region->geometry().center());
  ASSERT_NE(f.region->popup(), nullptr);
  const QRect at(f.region->popup()->mapTo(&f.host, QPoint(0, 0)), f.region->popup()->size());
  EXPECT_GT(at.top(), 52);
  EXPECT_EQ(at.right(), 1000 - 10 - 1);
}

TEST(KLinePopupTest, AClickOnThePopupShowsTheWatchlistRecordsTheCodeAndCloses) {
  test::ClickRecords records;
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  PopupFixture f(QRect(500, 660, 120, 32));
  f.click(f.region->geometry().center());
  ASSERT_NE(f.region->popup(), nullptr);
  f.run(300);
  const QPoint inside = f.region->popup()->mapTo(&f.host, QPoint(100, 100));
  f.click(inside);
  EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("home"));
  EXPECT_EQ(CurrentStockManager::instance().symbol(), QStringLiteral("HSTECH.HK"));
  bool recorded = false;
  for (const Json& detail : records.clicks()) {
    const std::string text = json::toBytes(detail).toStdString();
    recorded = recorded || (text.find("clickBottomBarArea") != std::string::npos &&
                            text.find("HSTECH.HK") != std::string::npos);
  }
  EXPECT_TRUE(recorded);
  f.run(300);
  OverlayFixture::flush();
  EXPECT_EQ(f.region->popup(), nullptr);
  EXPECT_EQ(f.states.back(), false);
}

TEST(KLinePopupTest, DrawnInBothThemesOnTheThemesCard) {
  std::vector<QColor> backgrounds;
  for (const bool light : {true, false}) {
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    PopupFixture f(QRect(500, 660, 120, 32));
    f.click(f.region->geometry().center());
    ASSERT_NE(f.region->popup(), nullptr);
    f.run(300);
    KLinePopup* popup = f.region->popup();
    const QImage image = popup->grab().toImage();
    ASSERT_FALSE(image.isNull());
    const theme::KLinePopupStyle style = theme::KLinePopupStyle::build(theme::AppTheme::of(popup).color());
    // Inside the rounded card, clear of the strip's text and the chart: the card's colour.
    const QColor inside = image.pixelColor(image.width() - 3, style.stripHeight / 2).toRgb();
    EXPECT_LE(std::abs(inside.red() - style.background.red()) + std::abs(inside.green() - style.background.green()) +
                  std::abs(inside.blue() - style.background.blue()),
              24)
        << (light ? "light " : "dark ") << inside.name().toStdString() << " vs " << style.background.name().toStdString();
    backgrounds.push_back(style.background);
  }
  EXPECT_NE(backgrounds[0], backgrounds[1]);
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::main
