// The bottom bar's K-line pop-up drawn in both themes on the simulated
// broker's data: the card in its palette colour with its border, the index
// strip with its allocated name and price in the change colour, the divider,
// and today's time-sharing line with its volume bars. Each picture is saved
// beside the test as kline_popup_<theme>.png.
#include "../../../quote/live_quote_sim_fixture.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar_view_model.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/kline_popup.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/market_info_widget.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/mouse_region_market_info.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"
#include "app/module/utils/kline_chart/component/slide_bar/kline_slide_bar.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app_theme/app_theme.h"
#include "app_theme/kline_popup_style.h"
#include "app_theme/themes.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

int countNear(const QImage& image, QRect area, QColor colour, int tolerance) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      n += std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance &&
           std::abs(c.blue() - colour.blue()) <= tolerance;
    }
  }
  return n;
}

int distanceOf(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

class KLinePopupRenderTest : public quote::test::LiveQuoteSimFixture {};

TEST_F(KLinePopupRenderTest, DrawnInBothThemesOnTheBrokersData) {
  MarketInfoWidget::registerQuoteStrip(
      [](const QString& symbol, core::AssetTargetType type) { return kline::makeQuoteStrip(symbol, type); });
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  theme::AppTheme appTheme(std::move(o));
  std::vector<QColor> cards;
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    overlay::OverlayHost host;
    host.resize(900, 600);
    auto* page = new QWidget;
    host.setContent(page);
    BottomBarViewModel viewModel;
    auto* region = new MouseRegionMarketInfo(QStringLiteral("HSTECH.HK"), core::AssetTargetType::INDEX,
                                             MarketInfoWidget::makeQuoteStrip(QStringLiteral("HSTECH.HK"),
                                                                              core::AssetTargetType::INDEX),
                                             viewModel, page);
    region->setGeometry(400, 560, 240, 32);
    host.show();
    region->openPopup();
    ASSERT_NE(region->popup(), nullptr);
    KLinePopup* popup = region->popup();
    kline::KlineSlideBar* strip = popup->findChild<kline::KlineSlideBar*>();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      return popup->chart()->isPrepared() && !popup->chart()->klineData().empty() && popup->chart()->surface() &&
             popup->chart()->surface()->isVisible() && strip->texts().value(1) != QStringLiteral("--");
    }, 20000));
    EXPECT_EQ(strip->texts().value(0), QStringLiteral("恒生科技指数"));
    // The fade-in, then a settled frame.
    qorvi::test::waitUntil([] { return false; }, 400);
    for (int i = 0; i < 5; ++i) qorvi::test::drainEvents();
    const QImage shot = popup->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    shot.save(QDir::current().filePath(QStringLiteral("kline_popup_%1.png").arg(type->name())));

    const theme::KLinePopupStyle style = theme::KLinePopupStyle::build(theme::AppTheme::of(popup).color());
    const kline::KLineTheme chartTheme = kline::KLineThemeExtension::fromAppTheme(theme::AppTheme::of(popup));
    EXPECT_EQ(shot.size(), QSize(364, 236));
    // The card's colour right of the strip's texts.
    EXPECT_EQ(countNear(shot, QRect(shot.width() - 6, 12, 3, 3), style.background, 8), 9) << type->name().toStdString();
    // The divider across the card under the strip: its row leans to the
    // divider's colour, the rows around it are the card's.
    const int dividerY = int(style.stripHeight + style.dividerHeight / 2);
    int leaning = 0;
    for (int x = 20; x < shot.width() - 20; ++x) {
      const QColor c = shot.pixelColor(x, dividerY);
      const auto distance = [&](QColor to) {
        return std::abs(c.red() - to.red()) + std::abs(c.green() - to.green()) + std::abs(c.blue() - to.blue());
      };
      // Half a pixel wide: the row takes a blend of the two.
      leaning += distance(style.background) > 0 && distance(style.divider) < distanceOf(style.background, style.divider)
                     ? 1
                     : 0;
    }
    if (style.divider != style.background) {
      EXPECT_GT(leaning, (shot.width() - 40) / 2) << type->name().toStdString();
    }
    // The strip's figures in the colour of the change, the line and the
    // volume bars of the chart in the rise, fall or flat colour.
    const QRect stripArea(style.stripMargin, 0, shot.width() - 2 * style.stripMargin, style.stripHeight);
    const QColor change = kline::KlineSlideBar::color(theme::AppTheme::of(popup),
                                                      strip->quoteModel() && strip->quoteModel()->snapshot &&
                                                              strip->quoteModel()->snapshot->change
                                                          ? *strip->quoteModel()->snapshot->change
                                                          : 0.0);
    EXPECT_GT(countNear(shot, stripArea, change, 40), 10) << type->name().toStdString();
    const QRect chartArea(style.chartMargin, style.stripHeight + style.belowDivider + 1,
                          shot.width() - 2 * style.chartMargin, shot.height() - style.stripHeight - style.belowDivider - 6);
    const int moves = countNear(shot, chartArea, chartTheme.riseColor, 30) +
                      countNear(shot, chartArea, chartTheme.fallColor, 30) +
                      countNear(shot, chartArea, chartTheme.flatColor, 30);
    EXPECT_GT(moves, 40) << type->name().toStdString();
    cards.push_back(style.background);
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
    delete region;
    qorvi::test::drainEvents();
  }
  EXPECT_NE(cards[0], cards[1]);
  MarketInfoWidget::registerQuoteStrip({});
}

}  // namespace
}  // namespace qorvi::module::main
