#include "../../quote/live_quote_sim_fixture.h"
#include "app/module/example/config/routes.h"
#include "app/module/example/pages/component_gallery_page.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"
#include "app/module/utils/kline_chart/component/slide_bar/kline_slide_bar.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/module/utils/market/hsg/widget/quote_change_widget.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QDir>
#include <QScrollArea>
#include <gtest/gtest.h>

using namespace qorvi;
using qorvi::module::example::ComponentGalleryPage;

namespace {

class GalleryScreenshotTest : public ::testing::Test {
protected:
  std::unique_ptr<theme::AppTheme> appTheme;
  overlay::OverlayHost host;
  ComponentGalleryPage* page = nullptr;

  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
    page = new ComponentGalleryPage;
    host.setContent(page);
    host.resize(1280, 800);
    host.show();
    QCoreApplication::processEvents();
    // Tall enough that nothing scrolls: the whole page is on the picture.
    host.resize(1280, page->content()->sizeHint().height());
  }

  void TearDown() override {
    host.setContent(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The page as drawn after the theme's change has reached every widget.
  QImage screenshot(const QString& name) {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    const QImage image = page->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Kept beside the test for a look by eye.
    image.save(QDir::current().filePath(QStringLiteral("component_gallery_%1.png").arg(name)));
    return image;
  }

  // The colour at a point of a widget of the page.
  static QColor at(const QImage& image, const QWidget* page, const QWidget* widget, QPoint local) {
    const QPoint p = widget->mapTo(page, local) * image.devicePixelRatio();
    return image.pixelColor(p);
  }

  [[nodiscard]] QWidget* named(const char* name) const {
    auto* w = page->findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
};

TEST_F(GalleryScreenshotTest, BothThemesDrawTheirBackgroundPrimaryButtonAndRiseFallSwatches) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    appTheme->setReverseRaiseFallColor(false);
    const theme::CustomColor& palette = appTheme->color();
    const QImage shot = screenshot(type->name());
    ASSERT_GT(shot.height(), 2000);  // every section is there

    // The page background, in the padding at the top left.
    EXPECT_EQ(at(shot, page, page, QPoint(6, 6)), palette.background) << type->name().toStdString();
    // The primary button's fill, above its label.
    QWidget* button = named("galleryPrimaryButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(at(shot, page, button, QPoint(button->width() / 2, 3)), palette.primary) << type->name().toStdString();
    // Rise and fall as quotes show them.
    QWidget* rise = named("riseSwatch");
    QWidget* fall = named("fallSwatch");
    EXPECT_EQ(at(shot, page, rise, QPoint(48, 18)), palette.raise);
    EXPECT_EQ(at(shot, page, fall, QPoint(48, 18)), palette.fall);
    // The filled pinned header of the lists section.
    QWidget* pinned = named("galleryPinnedHeader");
    ASSERT_NE(pinned, nullptr);
    EXPECT_EQ(at(shot, page, pinned, QPoint(pinned->width() - 3, 2)), palette.contentBackground)
        << type->name().toStdString();
    // The two themes really differ where it matters.
    EXPECT_NE(palette.background, type->isLight() ? theme::PcDarkTheme::palette().background
                                                   : theme::PcLightTheme::palette().background);

    // The user's reversal swaps them.
    appTheme->setReverseRaiseFallColor(true);
    const QImage reversed = screenshot(type->name() + QStringLiteral("_reversed"));
    EXPECT_EQ(at(reversed, page, rise, QPoint(48, 18)), palette.fall);
    EXPECT_EQ(at(reversed, page, fall, QPoint(48, 18)), palette.raise);
  }
}

TEST(GalleryRouteTest, IsADevelopmentRouteOfTheExampleModule) {
  module::example::RouterList routes;
  ASSERT_TRUE(routes.componentGallery);
  ASSERT_TRUE(routes.componentGallery->extData().has_value());
  EXPECT_TRUE(routes.componentGallery->extData()->isDevelopment());
  (void)controller::Module::clear();
}

}  // namespace

namespace {

TEST_F(GalleryScreenshotTest, TheSwitchesTakeTheirTrackColoursInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    const theme::CustomColor& palette = appTheme->color();
    const QImage shot = screenshot(type->name());
    QWidget* on = named("gallerySwitchOn");
    QWidget* off = named("gallerySwitchOff");
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    // The track beside the thumb: on at its left end, off at its right end.
    EXPECT_EQ(at(shot, page, on, QPoint(5, 15)).rgb(), palette.secondary.rgb()) << type->name().toStdString();
    EXPECT_EQ(at(shot, page, off, QPoint(off->width() - 5, 15)).rgb(), palette.extra17.rgb())
        << type->name().toStdString();
  }
}

}  // namespace

namespace {

TEST_F(GalleryScreenshotTest, TheLineChartAndRingPieTakeTheirThemeColours) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    const theme::CustomColor& palette = appTheme->color();
    const QImage shot = screenshot(type->name());
    QWidget* line = named("galleryLineChart");
    QWidget* pie = named("galleryRingPie");
    ASSERT_NE(line, nullptr);
    ASSERT_NE(pie, nullptr);
    // The plot's background just under its top line, and the ring's hole.
    EXPECT_EQ(at(shot, page, line, QPoint(3, 9)), palette.contentBackground) << type->name().toStdString();
    EXPECT_EQ(at(shot, page, pie, QPoint(pie->width() / 2, pie->height() / 2)), palette.contentBackground)
        << type->name().toStdString();
    // The inflow ring's first sector, just left of twelve o'clock.
    EXPECT_EQ(at(shot, page, pie, QPoint(pie->width() / 2 - 12, pie->height() / 2 - 55)), palette.raise)
        << type->name().toStdString();
  }
}

TEST_F(GalleryScreenshotTest, TheSparklinesAndTheTreeMapInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    const theme::CustomColor& palette = appTheme->color();
    const QImage shot = screenshot(type->name());
    QWidget* spark = named("gallerySparkline1");
    QWidget* map = named("galleryTreeMap");
    ASSERT_NE(spark, nullptr);
    ASSERT_NE(map, nullptr);
    // The sparkline draws something inside its 50 × 30 box.
    int inked = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 50; ++x) inked += at(shot, page, spark, QPoint(x, y)).rgb() != palette.background.rgb();
    }
    EXPECT_GT(inked, 50) << type->name().toStdString();
    // Gainers on the left half in the rise colour, losers on the right in the fall colour.
    EXPECT_EQ(at(shot, page, map, QPoint(4, 4)).rgb(), palette.raise.rgb()) << type->name().toStdString();
    EXPECT_EQ(at(shot, page, map, QPoint(map->width() - 4, map->height() - 4)).rgb(), palette.fall.rgb())
        << type->name().toStdString();
  }
}


TEST_F(GalleryScreenshotTest, TheInflowChartAndTheDistributionCardsInBothThemes) {
  using module::market::hsg::MarketOverview;
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    const theme::CustomColor& palette = appTheme->color();
    const QImage shot = screenshot(type->name());
    QWidget* chart = named("galleryMixChart");
    auto* hk = qobject_cast<MarketOverview*>(named("galleryMarketOverviewHk"));
    auto* a = qobject_cast<MarketOverview*>(named("galleryMarketOverviewA"));
    ASSERT_TRUE(chart && hk && a);
    // Inflow bars above and outflow bars below the zero row, in the plot.
    int rising = 0;
    int falling = 0;
    for (int y = 24; y < 205; ++y) {
      for (int x = 48; x < chart->width() - 60; ++x) {
        const QRgb c = at(shot, page, chart, QPoint(x, y)).rgb();
        rising += c == palette.raise.rgb();
        falling += c == palette.fall.rgb();
      }
    }
    EXPECT_GT(rising, 100) << type->name().toStdString();
    EXPECT_GT(falling, 100) << type->name().toStdString();
    // The Hong Kong card: nine levels and its suspension footnote; the
    // mainland card: eleven with the limit levels, counted in its footnote.
    ASSERT_TRUE(hk->distribution() && a->distribution());
    EXPECT_EQ(hk->distribution()->levelCount(), 9);
    EXPECT_EQ(a->distribution()->levelCount(), 11);
    EXPECT_TRUE(hk->footerText().contains(QStringLiteral("12"))) << hk->footerText().toStdString();
    EXPECT_TRUE(a->footerText().contains(QStringLiteral("11")) && a->footerText().contains(QStringLiteral("4")))
        << a->footerText().toStdString();
  }
}

TEST_F(GalleryScreenshotTest, TheTabBarDrawsItsUnderlineInThePrimaryColourInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    const theme::CustomColor& palette = appTheme->color();
    const QImage shot = screenshot(type->name());
    auto* bar = page->findChild<ui::CustomTabBar*>(QStringLiteral("galleryTabBar"));
    ASSERT_NE(bar, nullptr);
    // The first tab is selected: the line's middle under its centre, nothing under the second.
    const QRectF first = bar->tabRect(0);
    const int lineY = bar->height() - 2;
    EXPECT_EQ(at(shot, page, bar, QPoint(int(first.center().x()), lineY)).rgb(), palette.primary.rgb())
        << type->name().toStdString();
    EXPECT_NE(at(shot, page, bar, QPoint(int(bar->tabRect(1).center().x()), lineY)).rgb(), palette.primary.rgb());
  }
}

// The K-line section loads its charts and its strip from the simulator.
class GalleryKlineScreenshotTest : public quote::test::LiveQuoteSimFixture {
protected:
  void SetUp() override {
    LiveQuoteSimFixture::SetUp();
    if (HasFatalFailure()) return;
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
    page = new ComponentGalleryPage;
    host.setContent(page);
    host.resize(1280, 800);
    host.show();
    QCoreApplication::processEvents();
    host.resize(1280, page->content()->sizeHint().height());
  }
  void TearDown() override {
    host.setContent(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    appTheme.reset();
    LiveQuoteSimFixture::TearDown();
  }

  std::unique_ptr<theme::AppTheme> appTheme;
  overlay::OverlayHost host;
  ComponentGalleryPage* page = nullptr;
};

// Pixels of `image` inside `area` within `tolerance` of `colour` on each channel.
int countNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 8) {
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

TEST_F(GalleryKlineScreenshotTest, TheChartsAndTheStripDrawTheBrokersDataInBothThemes) {
  using kline::KlineChart;
  struct Chart {
    const char* name;
    bool candles;
  };
  const std::vector<Chart> charts{
      {"galleryKline_day MA + four panes", true}, {"galleryKline_HK one-day", false}, {"galleryKline_US all phases", false}};
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    const std::string theme = type->name().toStdString();
    auto* strip = page->findChild<kline::KlineSlideBar*>();
    ASSERT_NE(strip, nullptr);
    for (const Chart& c : charts) {
      auto* chart = page->findChild<KlineChart*>(QString::fromUtf8(c.name));
      ASSERT_NE(chart, nullptr) << c.name;
      // Loaded, and the day chart's four panes with their indicators worked out.
      ASSERT_TRUE(test::waitUntil([&] {
        if (!chart->isPrepared() || !chart->surface() || !chart->surface()->isVisible()) return false;
        const kline::KlineList bars = chart->klineData();
        const int last = kline::lastRealIndex(bars);
        if (last < 0) return false;
        return !c.candles || (chart->chartModel()->state.secondaryIndicators.size() == 4 &&
                              bars[std::size_t(last)]->macd.has_value());
      }, 30000)) << c.name << " " << theme;
    }
    ASSERT_TRUE(test::waitUntil([&] { return !strip->texts().value(1).isEmpty(); })) << theme;
    for (int i = 0; i < 5; ++i) test::drainEvents();
    const QImage shot = page->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    shot.save(QDir::current().filePath(QStringLiteral("component_gallery_kline_%1.png").arg(type->name())));
    const kline::KLineTheme colours = kline::KLineThemeExtension::fromAppTheme(*appTheme);
    for (const Chart& c : charts) {
      auto* chart = page->findChild<KlineChart*>(QString::fromUtf8(c.name));
      const QRect area(chart->mapTo(page, QPoint(0, 0)) * shot.devicePixelRatio(), chart->size() * shot.devicePixelRatio());
      const int pixels = area.width() * area.height();
      // Drawn on this theme's background, with the day's candles rising and
      // falling and the one-day lines in the colours of their moves.
      EXPECT_GT(countNear(shot, area, colours.backgroundColor, 2), pixels / (c.candles ? 4 : 10)) << c.name << " " << theme;
      const int rise = countNear(shot, area, colours.riseColor);
      const int fall = countNear(shot, area, colours.fallColor);
      if (c.candles) {
        EXPECT_GT(rise, 50) << c.name << " " << theme;
        EXPECT_GT(fall, 50) << c.name << " " << theme;
      } else {
        EXPECT_GT(rise + fall + countNear(shot, area, colours.flatColor), 20) << c.name << " " << theme;
      }
    }
    // The strip shows the index's name and figures.
    const QStringList texts = strip->texts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_FALSE(texts.front().isEmpty()) << theme;
  }
}

}  // namespace
