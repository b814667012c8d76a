// The rise and fall distribution and the overview card: levels and titles with
// and without limits, bar heights (the largest fills, an empty level a 1-px
// line, every level empty), colours with the user's reversal, the weights of
// the rise-versus-fall bar, the slanted pieces, the card's texts.
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/module/utils/market/hsg/widget/quote_change_mode.h"
#include "app/module/utils/market/hsg/widget/quote_change_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/status_placeholder.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/market_chart_style.h"

#include <gtest/gtest.h>

namespace qorvi::module::market::hsg {
namespace {

MarketStatisticsBean sample() {
  MarketStatisticsBean s;
  s.limitDown = 3;
  s.fall4 = 40;
  s.fall3 = 60;
  s.fall2 = 150;
  s.fall1 = 700;
  s.flat = 300;
  s.rise1 = 900;
  s.rise2 = 120;
  s.rise3 = 0;
  s.rise4 = 30;
  s.limitUp = 8;
  s.fall = 950;
  s.rise = 1050;
  s.time = QStringLiteral("2026-12-18 16:10:00");
  return s;
}

class QuoteChange : public testing::Test {
protected:
  void SetUp() override { l10n::L10n::load(QStringLiteral("zh_CN")); }
  void TearDown() override { theme::AppTheme::of(nullptr).setReverseRaiseFallColor(false); }
};

TEST_F(QuoteChange, LevelsWithAndWithoutLimits) {
  const MarketStatisticsBean s = sample();
  EXPECT_EQ(QuoteChangeMode::titles(false),
            QStringList({"≤-7", "-7~-5", "-5~-3", "-3~0", "平", "0~3", "3~5", "5~7", "≥7"}));
  EXPECT_EQ(QuoteChangeMode::titles(true).size(), 11);
  EXPECT_EQ(QuoteChangeMode::titles(true).front(), QStringLiteral("跌停"));
  EXPECT_EQ(QuoteChangeMode::titles(true).indexOf(QStringLiteral("平")), 5);
  EXPECT_EQ(QuoteChangeMode::titles(true).back(), QStringLiteral("涨停"));
  EXPECT_EQ(QuoteChangeMode::values(s, false), (std::vector<int>{40, 60, 150, 700, 300, 900, 120, 0, 30}));
  EXPECT_EQ(QuoteChangeMode::values(s, true), (std::vector<int>{3, 40, 60, 150, 700, 300, 900, 120, 0, 30, 8}));
  EXPECT_EQ(QuoteChangeMode::biggest(s, true), 900);
  EXPECT_EQ(QuoteChangeWidget(true, s).levelCount(), 11);
  EXPECT_EQ(QuoteChangeWidget(false, s).levelCount(), 9);
}

TEST_F(QuoteChange, WeightsOfTheRiseVersusFallBar) {
  struct Case {
    int fall, flat, rise;
    std::array<int, 3> weights;
  };
  for (const Case& c : {Case{990, 5, 5, {990, 20, 20}}, Case{10, 0, 20, {10, 0, 20}}, Case{0, 0, 0, {0, 0, 0}},
                        Case{500, 300, 200, {500, 300, 200}}, Case{1, 0, 0, {1, 0, 0}}, Case{100, 1, 0, {100, 2, 2}}}) {
    EXPECT_EQ(QuoteChangeMode::weights(c.fall, c.flat, c.rise), c.weights) << c.fall << "/" << c.flat << "/" << c.rise;
  }
}

TEST_F(QuoteChange, BarsScaleToTheLargestAndEmptyLevelsAreLines) {
  for (bool reversed : {false, true}) {
    theme::AppTheme::of(nullptr).setReverseRaiseFallColor(reversed);
    QuoteChangeWidget w(false, sample());
    w.resize(360, 160);
    const QuoteChangeLayout& l = w.layout();
    const theme::MarketChartStyles styles = theme::MarketChartStyles::of(&w);
    const theme::CustomColor& palette = theme::AppTheme::of(&w).color();
    const qreal h = l.levelArea.height();
    ASSERT_EQ(l.levels.size(), 9u);
    // 900 is the largest: its column (count band and bar) fills the area.
    EXPECT_DOUBLE_EQ(l.levels[5].bar.height(), h - styles.quoteChange.countBand);
    EXPECT_NEAR(l.levels[5].countAt.y(), 0, 0.01);
    EXPECT_DOUBLE_EQ(l.levels[6].bar.height(), (h - 18) * 120 / 900 + 1);
    // 5~7 is empty: a 1-px line in the muted colour, its 0 muted too.
    EXPECT_DOUBLE_EQ(l.levels[7].bar.height(), 1);
    EXPECT_EQ(l.levels[7].color, styles.quoteChange.muted);
    EXPECT_EQ(l.levels[7].countColor, styles.quoteChange.muted);
    // Falls left of "平", rises right of it, whatever the reversal says the colours are.
    EXPECT_EQ(l.levels[0].color, palette.raiseFall(-1.0)) << reversed;
    EXPECT_EQ(l.levels[4].color, palette.raiseFall(0.0));
    EXPECT_EQ(l.levels[8].color, palette.raiseFall(1.0)) << reversed;
    EXPECT_EQ(l.levels[0].color, reversed ? palette.raise : palette.fall);
    // Bars 16 wide in the middle of their column, standing on the area's bottom.
    for (std::size_t i = 0; i < l.levels.size(); ++i) {
      EXPECT_DOUBLE_EQ(l.levels[i].bar.width(), 16);
      EXPECT_NEAR(l.levels[i].bar.center().x(), 40 * (i + 0.5), 0.01);
      EXPECT_DOUBLE_EQ(l.levels[i].bar.bottom(), h);
    }
  }
}

TEST_F(QuoteChange, EveryLevelEmptyDrawsOnePixelBarsAndNoPieces) {
  QuoteChangeWidget w(true, MarketStatisticsBean{});
  w.resize(360, 160);
  const QuoteChangeLayout& l = w.layout();
  ASSERT_EQ(l.levels.size(), 11u);
  for (const auto& level : l.levels) {
    EXPECT_DOUBLE_EQ(level.bar.height(), 1);
    EXPECT_TRUE(std::isfinite(level.bar.top()));
  }
  for (const auto& piece : l.pieces) EXPECT_TRUE(piece.rect.isEmpty());
  EXPECT_FALSE(w.grab().isNull());
}

TEST_F(QuoteChange, PiecesShareTheBarByWeightAndAZeroWeightTakesNoWidth) {
  MarketStatisticsBean s;
  s.fall = 10;
  s.flat = 0;
  s.rise = 20;
  QuoteChangeWidget w(false, s);
  w.resize(360, 160);
  const auto& pieces = w.layout().pieces;
  EXPECT_TRUE(pieces[1].rect.isEmpty());
  ASSERT_FALSE(pieces[0].rect.isEmpty());
  ASSERT_FALSE(pieces[2].rect.isEmpty());
  EXPECT_NEAR(pieces[2].rect.width(), 2 * pieces[0].rect.width(), 0.01);
  // One gap of 3 between the two pieces that show.
  EXPECT_NEAR(pieces[2].rect.left() - pieces[0].rect.right(), 3, 0.01);
  EXPECT_DOUBLE_EQ(pieces[0].rect.height(), 6);

  s.fall = 990;
  s.flat = 5;
  s.rise = 5;
  w.setStatistics(s);
  const auto& p2 = w.layout().pieces;
  EXPECT_NEAR(p2[1].rect.width(), p2[2].rect.width(), 0.01);
  EXPECT_NEAR(p2[0].rect.width() / p2[1].rect.width(), 990.0 / 20.0, 0.01);
  // The labels still show the real counts.
  EXPECT_EQ(w.layout().labels[1].text.text(), QStringLiteral("990"));
  EXPECT_EQ(w.layout().labels[3].text.text(), QStringLiteral("5"));
  EXPECT_EQ(w.layout().labels[0].text.text(), QStringLiteral("下跌"));
  EXPECT_EQ(w.layout().labels[2].text.text(), QStringLiteral("上涨"));
}

TEST_F(QuoteChange, SlantedEndsLeanTheSameWay) {
  const QPainterPath flat = slantedPiece(QRectF(10, 0, 20, 6), true, true, 3);
  EXPECT_EQ(flat.elementAt(0), QPointF(10, 6));
  EXPECT_EQ(flat.elementAt(1), QPointF(27, 6));
  EXPECT_EQ(flat.elementAt(2), QPointF(30, 0));
  EXPECT_EQ(flat.elementAt(3), QPointF(13, 0));
  const QPainterPath fall = slantedPiece(QRectF(0, 0, 20, 6), false, true, 3);
  EXPECT_EQ(fall.elementAt(3), QPointF(0, 0));
  // A piece no wider than the slant leans by half its width.
  const QPainterPath narrow = slantedPiece(QRectF(0, 0, 2, 6), true, true, 3);
  EXPECT_EQ(narrow.elementAt(1), QPointF(1, 6));
}

TEST_F(QuoteChange, LayoutIsMadeOncePerChangeNotPerPaint) {
  QuoteChangeWidget w(true, sample());
  w.resize(360, 160);
  (void)w.grab();
  const int after = w.layoutCount();
  (void)w.grab();
  (void)w.grab();
  EXPECT_EQ(w.layoutCount(), after);
  w.setStatistics(sample());  // the same figures
  (void)w.grab();
  EXPECT_EQ(w.layoutCount(), after);
  MarketStatisticsBean other = sample();
  other.rise4 = 31;
  w.setStatistics(other);
  (void)w.grab();
  EXPECT_EQ(w.layoutCount(), after + 1);
}

TEST_F(QuoteChange, OverviewCardTexts) {
  MarketOverview hk(sample(), false, QStringLiteral("注：港股市场停牌 12 家"));
  EXPECT_EQ(hk.updateText(), QStringLiteral("更新：2026-12-18 16:10:00"));
  EXPECT_EQ(hk.footerText(), QStringLiteral("注：港股市场停牌 12 家"));
  ASSERT_NE(hk.distribution(), nullptr);
  EXPECT_EQ(hk.distribution()->levelCount(), 9);
  EXPECT_EQ(hk.placeholder(), nullptr);

  MarketStatisticsBean noTime = sample();
  noTime.time.clear();
  MarketOverview a(noTime, true);
  EXPECT_EQ(a.updateText(), QStringLiteral("更新：---"));
  EXPECT_EQ(a.footerText(), QStringLiteral("注：A股市场涨停 8, 跌停 3 家"));
  EXPECT_EQ(a.distribution()->levelCount(), 11);

  MarketOverview none(std::nullopt, true);
  EXPECT_EQ(none.distribution(), nullptr);
  ASSERT_NE(none.placeholder(), nullptr);
  EXPECT_EQ(none.placeholder()->type(), ui::StatusPlaceholderType::noData);
  // Statistics arrive: the card keeps one distribution and drops the placeholder.
  none.setStatistics(sample());
  EXPECT_EQ(none.placeholder(), nullptr);
  QuoteChangeWidget* first = none.distribution();
  ASSERT_NE(first, nullptr);
  none.setStatistics(noTime);
  EXPECT_EQ(none.distribution(), first);
  none.setStatistics(std::nullopt);
  EXPECT_EQ(none.distribution(), nullptr);
  EXPECT_NE(none.placeholder(), nullptr);
}

}  // namespace
}  // namespace qorvi::module::market::hsg
