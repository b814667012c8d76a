// The Hong Kong index carousel drawn in both themes against the simulator:
// with the charts shown (the selected card's stronger tint and its pointer,
// the mini chart's line under the cards) and hidden (no pointer, no chart).
#include "../../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/module/utils/market/index_cards_page.h"
#include "app/module/utils/market/k_lines.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/module/utils/market/stock_index_slides.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/carousel/carousel.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::market {
namespace {

const theme::ThemeType* themes[] = {&theme::pcLightTheme(), &theme::pcDarkTheme()};

int distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

int inked(const QImage& image, const QRect& area, const QColor& background) {
  int n = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) n += distance(image.pixelColor(x, y), background) > 40 ? 1 : 0;
  }
  return n;
}

class StockIndexSlidesRenderTest : public quote::test::LiveQuoteSimFixture {};

TEST_F(StockIndexSlidesRenderTest, ChartsShownAndHiddenInBothThemes) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  for (const theme::ThemeType* type : themes) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme& t = theme::AppTheme::instance();
    t.setThemeType(*type);
    ObserverCollection collection;
    IndexSlidesController controller;
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, t.color().background);
    host.setPalette(palette);
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    auto* slides = new StockIndexSlides(&collection,
                                        {QStringLiteral("HSI.HK"), QStringLiteral("HSCEI.HK"), QStringLiteral("HSTECH.HK")},
                                        StockIndexSlidesType::index, &controller);
    column->addWidget(slides);
    column->addStretch();
    host.resize(375, 420);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    kline::KlineChart* chart = slides->klines(0)->chart();
    ASSERT_TRUE(test::waitUntil([&] { return chart->isPrepared() && !chart->klineData().empty(); }, 20000));
    ASSERT_TRUE(test::waitUntil([&] { return slides->cards()[0]->lastText() != QStringLiteral("--"); }));
    // Past the tint's fade.
    QTest::qWait(1100);
    test::drainEvents();

    QImage image = host.grab().toImage();
    image.save(QStringLiteral("index_slides_shown_%1.png").arg(type->name()));
    const QColor background = t.color().background;
    IndexCardsPage* page = slides->cardPage(0);
    const QPoint origin = page->mapTo(&host, QPoint(0, 0));
    const QRectF selected = page->cardRect(0).translated(origin);
    const QRectF other = page->cardRect(1).translated(origin);
    const QColor selectedTint = image.pixelColor(selected.toRect().topLeft() + QPoint(4, 4));
    const QColor otherTint = image.pixelColor(other.toRect().topLeft() + QPoint(4, 4));
    EXPECT_GT(distance(selectedTint, background), distance(otherTint, background));
    // The pointer under the selected card, none under the others.
    const QPoint pointer(int(selected.center().x()), int(selected.bottom()) + 2);
    EXPECT_GT(distance(image.pixelColor(pointer), background), 6);
    EXPECT_LE(distance(image.pixelColor(QPoint(int(other.center().x()), int(other.bottom()) + 2)), background), 3);
    // The names, prices and figures of all three cards.
    for (int i = 0; i < 3; ++i) EXPECT_GT(inked(image, page->cardRect(i).translated(origin).toRect(), background), 150) << i;
    // The mini chart under the cards.
    const QRect charts(slides->klineCarousel()->mapTo(&host, QPoint(0, 0)), slides->klineCarousel()->size());
    ASSERT_GT(charts.height(), 100);
    EXPECT_GT(inked(image, charts, background), 200);
    // The rows under the line (the turnover pane, the time axis) on the chart's own background.
    const QColor chartBackground = kline::KLineThemeExtension::fromAppTheme(t).backgroundColor;
    for (int y = charts.bottom() - 30; y < charts.bottom() - 2; y += 4) {
      EXPECT_LT(distance(image.pixelColor(8, y), chartBackground), 8) << y;
    }

    const int shownHeight = slides->height();
    slides->tapCard(0);
    test::drainEvents();
    image = host.grab().toImage();
    image.save(QStringLiteral("index_slides_hidden_%1.png").arg(type->name()));
    EXPECT_LT(slides->height(), shownHeight - 100);
    EXPECT_LE(distance(image.pixelColor(pointer), background), 3);
    EXPECT_EQ(inked(image, QRect(0, slides->height() + 2, 375, 60), background), 0);
  }
}

}  // namespace
}  // namespace qorvi::module::market
