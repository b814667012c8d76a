// The painter's frame: layout of the areas, the visible window, slots and the
// style switch for thin bars, the cross-line and latest indexes, the value
// range of the main area, and the rise/fall colour of every bar.
#include "kline_fixture.h"

#include <gtest/gtest.h>

using namespace qorvi::kline;
using namespace qorvi::kline::testing;

namespace {

// Lays the painter out for `size` without painting anything else.
void prepare(StockCandlePainter& painter, QSizeF size) {
  QImage image(1, 1, QImage::Format_ARGB32);
  QPainter p(&image);
  painter.prepareToDraw(p, size);
}

std::shared_ptr<const KlineList> days(int n) { return listOf(dailyCandles(n, QDate(2024, 1, 2))); }

TEST(StockCandlePainterLayoutTest, AreasShareTheHeight) {
  struct Case {
    const char* name;
    std::vector<SecondaryIndicator> panes;
    KLineConfig config;
    std::optional<double> mainHeight;
    double expectMain;
    double expectPane;
    std::vector<double> expectTops;
  };
  KLineConfig axisBetween;
  axisBetween.xAxisAtBottom = false;
  KLineConfig fixed;
  fixed.fixedMainHeight = true;
  fixed.secondaryHeightRatio = 0.4;
  const std::vector<SecondaryIndicator> two{SecondaryIndicator::MAVOL, SecondaryIndicator::NONE};
  const Case cases[] = {
      {"two panes", two, {}, std::nullopt, 218.4, 72.8, {222.4, 299.2}},
      {"x axis between", two, axisBetween, std::nullopt, 218.4, 72.8, {250.4, 327.2}},
      {"no pane", {}, {}, std::nullopt, 372, 124, {}},
      {"fixed main height", two, fixed, 200.0, 200, 80, {204, 288}},
      // The flag without a height has nothing to read: laid out as without it.
      {"fixed flag without height", two, fixed, std::nullopt, 218.4, 72.8, {222.4, 299.2}},
  };
  for (const Case& c : cases) {
    StockCandlePainter::Inputs in = inputsFor(days(20), KlineType::day);
    in.secondaryIndicators = c.panes;
    in.config = c.config;
    in.mainHeight = c.mainHeight;
    StockCandlePainter painter(std::move(in));
    prepare(painter, QSizeF(800, 400));
    EXPECT_NEAR(painter.mainHeight(), c.expectMain, 1e-9) << c.name;
    EXPECT_NEAR(painter.indicatorHeight(), c.expectPane, 1e-9) << c.name;
    for (std::size_t i = 0; i < c.expectTops.size(); ++i) {
      EXPECT_NEAR(painter.getIndicatorTop(int(i)), c.expectTops[i], 1e-9) << c.name << " pane " << i;
    }
  }
  // NONE draws nothing but still takes its share.
  StockCandlePainter::Inputs in = inputsFor(days(20), KlineType::day);
  in.secondaryIndicators = two;
  StockCandlePainter painter(std::move(in));
  EXPECT_EQ(painter.indicatorRenderers().size(), 1u);
  in = inputsFor(days(20), KlineType::day);
  in.secondaryIndicators = two;
  in.config = fixed;
  in.mainHeight = 200;
  StockCandlePainter sized(std::move(in));
  prepare(sized, QSizeF(800, 600));
  EXPECT_NEAR(sized.maxSizeHeight(), 200 + 2 * (80 + 4) + 28, 1e-9);
}

TEST(StockCandlePainterLayoutTest, VisibleWindow) {
  struct Case {
    int start;
    int end;
    KlineType type;
    int expectFirst;
    std::size_t expectSize;
  };
  const Case cases[] = {
      {2, -1, KlineType::day, 2, 8},     // a negative end runs to the list's end
      {0, 99, KlineType::day, 0, 10},    // an end past the list is cut
      {7, 7, KlineType::day, 6, 1},      // start at the end shows one point
      {9, 4, KlineType::day, 3, 1},      // start past the end too
      {-3, 5, KlineType::day, 0, 5},     // a negative start is 0
      {4, 6, KlineType::trend, 0, 10},   // time sharing shows the whole list
      {4, 6, KlineType::trend5, 0, 10},
  };
  const auto data = days(10);
  for (const Case& c : cases) {
    StockCandlePainter::Inputs in = inputsFor(data, c.type);
    in.startIndex = c.start;
    in.endIndex = c.end;
    StockCandlePainter painter(std::move(in));
    ASSERT_EQ(painter.visibleData().size(), c.expectSize) << c.start << ".." << c.end;
    EXPECT_EQ(painter.visibleData().front(), (*data)[std::size_t(c.expectFirst)]);
  }
}

TEST(StockCandlePainterLayoutTest, ThinSlotsChangeTheStyle) {
  struct Case {
    double slot;
    ElementStyle given;
    KlineType type;
    ElementStyle expected;
    double expectLineWidth;
  };
  // 100 slots between two 60-wide y axes.
  const Case cases[] = {
      {2.9, ElementStyle::solid, KlineType::day, ElementStyle::wick, 0.5},
      {2.9, ElementStyle::hollow, KlineType::day, ElementStyle::wick, 0.5},
      {1.4, ElementStyle::usa, KlineType::day, ElementStyle::line, 1.0},
      {1.4, ElementStyle::mountain, KlineType::day, ElementStyle::mountain, 1.0},
      {2.9, ElementStyle::line, KlineType::day, ElementStyle::line, 1.0},
      {8, ElementStyle::hollow, KlineType::day, ElementStyle::hollow, 1.0},
      {30, ElementStyle::solid, KlineType::day, ElementStyle::solid, 1.2},
      {30, ElementStyle::solid, KlineType::trend, ElementStyle::mountain, 1.2},
  };
  for (const Case& c : cases) {
    StockCandlePainter::Inputs in = inputsFor(days(100), c.type);
    in.elementStyle = c.given;
    StockCandlePainter painter(std::move(in));
    ASSERT_EQ(painter.yAxisWidth(), 60);
    prepare(painter, QSizeF(120 + 100 * c.slot, 400));
    EXPECT_NEAR(painter.elementWidth(), c.slot, 1e-9);
    EXPECT_EQ(painter.elementStyle(), c.expected) << c.slot;
    EXPECT_NEAR(painter.lineWidth(), c.expectLineWidth, 1e-9) << c.slot;
  }
  // American bars: the configured width once the slot is four times wider, else a quarter slot, at least 1.
  StockCandlePainter wide(inputsFor(days(100), KlineType::day));
  prepare(wide, QSizeF(120 + 100 * 9, 400));
  EXPECT_EQ(wide.candleLineWidth(), 2.0);
  prepare(wide, QSizeF(120 + 100 * 6, 400));
  EXPECT_NEAR(wide.candleLineWidth(), 1.5, 1e-9);
}

TEST(StockCandlePainterLayoutTest, CrossLineAndLatestIndexes) {
  std::vector<KlineVO> bars = dailyCandles(10, QDate(2024, 1, 2));
  for (int i = 0; i < 5; ++i) bars.push_back(KlineVO::fillXAxis(klineTime(QDate(2024, 2, 1 + i), QTime())));
  const auto data = listOf(bars);
  const auto paintedAt = [&](double crossLineX, KlineVOPtr latest) {
    StockCandlePainter::Inputs in = inputsFor(data, KlineType::day);
    in.crossLineX = crossLineX;
    in.latestKline = std::move(latest);
    auto painter = std::make_unique<StockCandlePainter>(std::move(in));
    prepare(*painter, QSizeF(120 + 15 * 20, 400));
    return painter;
  };
  // Right of the last real bar: that bar; left of the plot: the first slot.
  EXPECT_EQ(paintedAt(60 + 14 * 20 + 5, nullptr)->currentCrossLineIndex(), 9);
  EXPECT_EQ(paintedAt(10, nullptr)->currentCrossLineIndex(), 0);
  EXPECT_EQ(paintedAt(60 + 3 * 20 + 19, nullptr)->currentCrossLineIndex(), 3);
  EXPECT_EQ(paintedAt(0, nullptr)->lastIndex(), 9);
  // A latest bar not in the window falls back to the last real bar.
  auto outside = std::make_shared<const KlineVO>(candle(QDate(2025, 1, 2), 1, 1, 1, 1));
  EXPECT_EQ(paintedAt(0, outside)->latestIndex(), 9);
  EXPECT_EQ(paintedAt(0, (*data)[4])->latestIndex(), 4);
  EXPECT_EQ(paintedAt(0, (*data)[4])->latestPrice(), (*data)[4]->close);
  EXPECT_TRUE(std::isnan(paintedAt(0, nullptr)->latestPrice()));
}

TEST(StockCandlePainterRangeTest, ValueRangeOfTheMainArea) {
  const QSizeF size(800, 400);
  // A flat window gets 1 % above and below.
  {
    StockCandlePainter painter(inputsFor(listOf({candle(QDate(2024, 1, 2), 10, 10, 10, 10),
                                                 candle(QDate(2024, 1, 3), 10, 10, 10, 10)}),
                                          KlineType::day));
    paintImage(painter, size.toSize());
    EXPECT_NEAR(painter.mainRenderer().topValue(), 10.1, 1e-12);
    EXPECT_NEAR(painter.mainRenderer().bottomValue(), 9.9, 1e-12);
  }
  // A one-day chart at its limit up: the highest price sits on the top line.
  {
    std::vector<KlineVO> day = oneDay(KlineMarket::sh, QDate(2024, 3, 5), 10);
    for (std::size_t i = 0; i < day.size(); ++i) day[i].price = 10 + 1.0 * double(i) / double(day.size() - 1);
    StockCandlePainter::Inputs in = inputsFor(listOf(day), KlineType::trend);
    in.market = KlineMarket::sh;
    in.preClose = 10;
    in.maxLimit = 11;
    in.minLimit = 9;
    StockCandlePainter painter(std::move(in));
    paintImage(painter, size.toSize());
    const StockMainRenderer& main = painter.mainRenderer();
    EXPECT_DOUBLE_EQ(main.topValue(), 11);
    EXPECT_DOUBLE_EQ(main.toCanvasY(11), main.gridTopY());
  }
  // A previous close outside the range widens it by the padding.
  {
    std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
    for (std::size_t i = 0; i < day.size(); ++i) day[i].price = 10 + 0.5 * double(i % 2);
    StockCandlePainter::Inputs in = inputsFor(listOf(day), KlineType::trend);
    in.preClose = 9;
    in.maxLimit = 11;
    StockCandlePainter painter(std::move(in));
    paintImage(painter, size.toSize());
    EXPECT_NEAR(painter.mainRenderer().bottomValue(), 9 - 0.0625, 1e-12);
    EXPECT_NEAR(painter.mainRenderer().topValue(), 10.5 + 0.0625, 1e-12);
  }
}

TEST(StockCandlePainterColourTest, RiseFallAndFlatBars) {
  const KLineTheme theme = lightTheme();
  struct Case {
    const char* name;
    std::vector<KlineVO> bars;
    ElementStyle style;
    QColor expectLast;
    PaintingStyle expectPaint;
  };
  const QDate d(2024, 1, 2);
  const Case cases[] = {
      {"doji after a higher close", {candle(d, 10, 12, 9, 11), candle(d.addDays(1), 10, 11, 9, 10)}, ElementStyle::solid,
       theme.fallColor, PaintingStyle::fill},
      {"doji after a lower close", {candle(d, 10, 12, 8, 9), candle(d.addDays(1), 10, 11, 9, 10)}, ElementStyle::solid,
       theme.riseColor, PaintingStyle::fill},
      {"doji after an equal close takes that bar's colour",
       {candle(d, 11, 12, 9, 10), candle(d.addDays(1), 10, 11, 9, 10)}, ElementStyle::solid, theme.fallColor,
       PaintingStyle::fill},
      {"first doji is rising, hollow", {candle(d, 10, 11, 9, 10)}, ElementStyle::hollow, theme.riseColor,
       PaintingStyle::stroke},
      {"NaN close falls", {candle(d, 10, 11, 9, kNaN)}, ElementStyle::solid, theme.fallColor, PaintingStyle::fill},
  };
  for (const Case& c : cases) {
    StockCandlePainter::Inputs in = inputsFor(listOf(c.bars), KlineType::day);
    in.elementStyle = c.style;
    StockCandlePainter painter(std::move(in));
    prepare(painter, QSizeF(800, 400));
    Paint paint;
    const int last = int(c.bars.size()) - 1;
    painter.handlePaintColor(paint, *painter.visibleData()[std::size_t(last)], last);
    EXPECT_EQ(paint.color, c.expectLast) << c.name;
    EXPECT_EQ(paint.style, c.expectPaint) << c.name;
  }
  // Time sharing: against each point's reference; the first point of a day
  // against the previous close, flat when equal; later equal points keep the
  // colour before them.
  std::vector<KlineVO> day = oneDay(KlineMarket::hk, d, 10);
  day.resize(3);
  day[0].price = 10;
  day[1].price = 10.2;
  day[1].preClose = 10;
  day[2].price = 10.2;
  day[2].preClose = 10.2;
  StockCandlePainter::Inputs in = inputsFor(listOf(day), KlineType::trend);
  in.preClose = 10;
  StockCandlePainter painter(std::move(in));
  const QColor expected[] = {theme.flatColor, theme.riseColor, theme.riseColor};
  for (int i = 0; i < 3; ++i) {
    Paint paint;
    painter.handlePaintColor(paint, *painter.visibleData()[std::size_t(i)], i);
    EXPECT_EQ(paint.color, expected[i]) << i;
  }
}

TEST(StockCandlePainterColourTest, LongFlatRunTakesTheColourOfItsStart) {
  const QDate d(2024, 1, 2);
  std::vector<KlineVO> bars{candle(d, 9, 11, 8, 10)};
  for (int i = 0; i < 5000; ++i) bars.push_back(candle(d.addDays(i + 1), 10, 10, 10, 10));
  StockCandlePainter painter(inputsFor(listOf(bars), KlineType::day));
  paintImage(painter, QSize(1400, 600));
  Paint paint;
  painter.handlePaintColor(paint, *painter.visibleData().back(), 5000);
  EXPECT_EQ(paint.color, lightTheme().riseColor);
}

}  // namespace

namespace {

// Hollow style: a rising body too thin for an outline is filled; a tall one is outlined.
TEST(StockCandlePainterColourTest, ThinRisingBodyIsFilledInHollowStyle) {
  const QDate d(2024, 1, 2);
  // Range 90..110 over a 300-high grid: a body of 0.01 is far below 2 line widths.
  StockCandlePainter::Inputs in = inputsFor(
      listOf({candle(d, 95, 110, 90, 105), candle(d.addDays(1), 100, 101, 99, 100.01)}), KlineType::day);
  in.elementStyle = ElementStyle::hollow;
  StockCandlePainter painter(std::move(in));
  const Recorded r = record(painter, QSize(800, 400));
  const QColor rise = painter.theme().riseColor;
  const double w = painter.yAxisWidth();
  const auto bodyAt = [&](int index) -> std::optional<DrawnShape> {
    const double left = w + painter.indexToElementLeft(index);
    for (const DrawnShape& s : r.shapes) {
      if (!s.ellipse && std::abs(s.bounds.left() - left) < 1 && s.bounds.width() > 10) return s;
    }
    return std::nullopt;
  };
  const auto tall = bodyAt(0);
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->pen, rise);
  EXPECT_NE(tall->brush, rise);
  const auto thin = bodyAt(1);
  ASSERT_TRUE(thin);
  EXPECT_EQ(thin->brush, rise);
  EXPECT_NEAR(thin->bounds.height(), 2 * painter.lineWidth(), 1e-6);
}

}  // namespace
