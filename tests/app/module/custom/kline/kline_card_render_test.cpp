// How the K-line card paints in both themes with the simulator's data: the
// price header in the quote's colour with the star at the right end, the
// quote block's values, the divider over the chart, and the cross-line
// read-out laid over the header while the chart reports values (gone again
// for an empty list).
#include "app/module/custom/card/kline/asset_quote_info.h"
#include "app/module/custom/card/kline/cross_line_info_widget.h"
#include "app/module/custom/card/kline/stock_cc_view_header_widget.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app_theme/app_theme.h"
#include "app_theme/kline_card_style.h"
#include "app_theme/themes.h"
#include "kline_card_fixture.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/pixel_count.h"

#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace {

using test::klineConfig;

// Pixels of `box` that differ from `background`.
int inkIn(const QImage& image, const QRect& box, const QColor& background) {
  const QRect inside = box.intersected(image.rect());
  return inside.width() * inside.height() - qorvi::test::countNear(image, inside, background, 60);
}

bool pixelIs(const QImage& image, QPoint at, const QColor& colour, int tolerance = 18) {
  return qorvi::test::countNear(image, QRect(at, QSize(1, 1)), colour, tolerance) == 1;
}

class KlineCardRender : public test::KlineCardSimFixture, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    test::KlineCardSimFixture::SetUp();
    if (HasFatalFailure()) return;
    theme::AppTheme::Options o;
    o.defaultThemeType = GetParam() ? &theme::pcLightTheme() : &theme::pcDarkTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
    state::ProviderScope::of(host.get()).provide(appTheme.get());
  }
  void TearDown() override {
    test::KlineCardSimFixture::TearDown();
    appTheme.reset();
  }
  QImage grabOf(QWidget* w) { return w->grab().toImage(); }

  std::unique_ptr<theme::AppTheme> appTheme;
};

TEST_P(KlineCardRender, TheCardWithItsQuoteAndTheCrossLineReadOut) {
  const QString symbol = QStringLiteral("00700.hk");
  makeCanvas({klineConfig(QStringLiteral("kline_1"), {20, 20, 700, 420}, 1, 0, symbol)});
  KlineCCView* a = card(QStringLiteral("kline_1"));
  ASSERT_TRUE(a);
  ASSERT_TRUE(nameArrives(a));
  KlineCardBody* body = a->body();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return body->quoteBlock()->itemRebuilds() >= 2; }, 15000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    const quote::QuoteModelPtr m = quote::CacheManager::shared().getQuoteModel(symbol);
    return m->snapshot && m->snapshot->last.has_value();
  }));
  qorvi::test::drainEvents(6);

  const theme::KLineCardStyles s = theme::KLineCardStyles::of(body);
  const QImage image = grabOf(body);
  const StockCCViewHeaderWidget* header = body->header();
  const AssetQuoteInfo* block = body->quoteBlock();
  // The body's ground, the price row and the star.
  EXPECT_TRUE(pixelIs(image, QPoint(body->width() - 3, header->height() + 2), s.background));
  EXPECT_GT(inkIn(image, header->geometry().adjusted(0, 0, -40, 0), s.background), 60);
  const QRect star = header->starRect().toAlignedRect().translated(header->pos());
  EXPECT_GT(inkIn(image, star, s.background), 10);
  // As many values as whole 132-px steps fit, each painted in its cell.
  const int shownCells = AssetQuoteInfo::columnsFor(block->width());
  EXPECT_EQ(shownCells, 5);
  EXPECT_EQ(block->shownFields().size(), std::size_t(shownCells));
  for (int i = 0; i < shownCells; ++i) {
    const QRect cell = block->cellRect(i).toAlignedRect().translated(block->pos());
    EXPECT_GT(inkIn(image, cell, s.background), 20) << "cell " << i;
  }
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(body));
  const QString price = quotes::QuoteModelFieldDisplay::priceStr(*quote::CacheManager::shared().getQuoteModel(symbol));
  EXPECT_TRUE(texts.contains(price)) << texts.join(u'|').toStdString();
  // The divider between the block and the chart.
  const int dividerY = block->geometry().bottom() + 1;
  EXPECT_TRUE(pixelIs(image, QPoint(body->width() / 2, dividerY), s.divider, 30));

  // The chart reports the values under its cross line: the band lies over the header.
  std::vector<qorvi::kline::ValueInfo> values{
      qorvi::kline::ValueInfo::fixed(QStringLiteral("开"), QStringLiteral("321.000"), QColor(Qt::red)),
      qorvi::kline::ValueInfo::fixed(QStringLiteral("高"), QStringLiteral("325.400"), QColor(Qt::red)),
      qorvi::kline::ValueInfo::fixed(QStringLiteral("低"), QStringLiteral("318.200"), QColor(Qt::green)),
      qorvi::kline::ValueInfo::fixed(QStringLiteral("收"), QStringLiteral("322.600"), QColor(Qt::red)),
      qorvi::kline::ValueInfo::fixed(QStringLiteral("时间"), QStringLiteral("2024-06-03"), s.crossLine.dateFg)};
  // Checked before the chart paints again: a chart paint without a cross
  // line reports an empty list, which hides the band.
  a->viewModel().updateCrossLineInfo(values);
  CrossLineInfoWidget* band = body->crossLine();
  ASSERT_TRUE(band->isVisible());
  EXPECT_EQ(band->geometry(), QRect(4, 42, body->width() - 8, 48));
  EXPECT_EQ(CrossLineInfoWidget::columnsFor(band->width()), 4);
  const QImage shown = grabOf(band);
  const QRect inBand = band->rect().adjusted(2, 2, -2, -2);
  EXPECT_GT(qorvi::test::countNear(shown, inBand, s.crossLine.background), inBand.width() * inBand.height() / 2);
  const QRect date = band->dateRect().toAlignedRect().adjusted(4, 4, -4, -4);
  EXPECT_GT(inkIn(shown, date, s.crossLine.background), 20);
  for (int i = 0; i < 4; ++i) {
    const QRect cell = band->cellRect(i).toAlignedRect();
    EXPECT_GT(inkIn(shown, cell, s.crossLine.background), 10) << "value " << i;
  }
  const QStringList bandTexts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(band));
  EXPECT_TRUE(bandTexts.contains(QStringLiteral("2024-06-03"))) << bandTexts.join(u'|').toStdString();
  EXPECT_TRUE(bandTexts.contains(QStringLiteral("325.400")));

  // An empty list hides it.
  a->viewModel().updateCrossLineInfo({});
  qorvi::test::drainEvents(2);
  EXPECT_FALSE(band->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Themes, KlineCardRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::custom
