// Frames that used to divide by zero or run away: an empty window, a canvas
// of no size, a flat window at 0 or below, a dashed line to infinity, a fixed
// main height without its height. Each paints with finite coordinates only,
// and every scale it uses is finite. Also run under -fsanitize=undefined.
#include "app/module/utils/kline_chart/component/renderer/stock_indicator_renderer.h"
#include "app/module/utils/kline_chart/component/utils/canvas_extension.h"
#include "kline_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace qorvi::kline;
using namespace qorvi::kline::testing;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<KlineVO> withRecords(std::vector<KlineVO> bars, const std::function<void(KlineVO&)>& fill) {
  for (KlineVO& b : bars) fill(b);
  return bars;
}

std::vector<KlineVO> zeroCandles(int n) {
  std::vector<KlineVO> out;
  for (int i = 0; i < n; ++i) out.push_back(candle(QDate(2024, 1, 2).addDays(i), 0, 0, 0, 0, 0, 0, 0));
  return out;
}

TEST(KLineSanityTest, DegenerateFramesStayFinite) {
  struct Case {
    const char* name;
    std::vector<KlineVO> bars;
    KlineType type;
    std::vector<SecondaryIndicator> panes;
    QSizeF size;
    std::function<void(StockCandlePainter::Inputs&)> tweak;
  };
  const QSizeF normal(800, 600);
  const std::vector<SecondaryIndicator> all{SecondaryIndicator::MAVOL, SecondaryIndicator::MACD,
                                            SecondaryIndicator::KDJ,   SecondaryIndicator::RSI,
                                            SecondaryIndicator::DMI,   SecondaryIndicator::OBV,
                                            SecondaryIndicator::WMSR};
  const auto crossAt = [](double x) {
    return [x](StockCandlePainter::Inputs& in) {
      in.showCrossLine = true;
      in.crossLineX = x;
      in.crossLineY = 100;
    };
  };
  const Case cases[] = {
      {"empty window", {}, KlineType::day, all, normal, crossAt(300)},
      {"empty time sharing", {}, KlineType::trend, {SecondaryIndicator::MAVOL}, normal, crossAt(300)},
      {"zero-size canvas", dailyCandles(20, QDate(2024, 1, 2)), KlineType::day, all, QSizeF(0, 0), crossAt(0)},
      {"narrower than the y axes", dailyCandles(20, QDate(2024, 1, 2)), KlineType::day, all, QSizeF(50, 600),
       crossAt(10)},
      {"all prices 0", zeroCandles(20), KlineType::day, all, normal, crossAt(300)},
      {"time sharing at 0",
       withRecords(oneDay(KlineMarket::hk, QDate(2024, 3, 5), 0), [](KlineVO& b) { b.price = 0; b.avgPrice = 0; }),
       KlineType::trend, {SecondaryIndicator::MAVOL}, normal,
       [](StockCandlePainter::Inputs& in) { in.preClose = 0; }},
      {"WR pinned at -100", withRecords(dailyCandles(20, QDate(2024, 1, 2)), [](KlineVO& b) { b.wr = WR{-100}; }),
       KlineType::day, {SecondaryIndicator::WMSR}, normal, crossAt(300)},
      {"WR pinned at 0", withRecords(dailyCandles(20, QDate(2024, 1, 2)), [](KlineVO& b) { b.wr = WR{0}; }),
       KlineType::day, {SecondaryIndicator::WMSR}, normal, crossAt(300)},
      {"OBV all 0", withRecords(dailyCandles(20, QDate(2024, 1, 2)), [](KlineVO& b) { b.obv = OBV{0}; }),
       KlineType::day, {SecondaryIndicator::OBV}, normal, crossAt(300)},
      {"MACD all 0", withRecords(dailyCandles(20, QDate(2024, 1, 2)), [](KlineVO& b) { b.macd = MACD{0, 0, 0}; }),
       KlineType::day, {SecondaryIndicator::MACD}, normal, crossAt(300)},
      {"fixed main height without a height", dailyCandles(20, QDate(2024, 1, 2)), KlineType::day, all, normal,
       [](StockCandlePainter::Inputs& in) { in.config.fixedMainHeight = true; }},
      {"cross line at NaN", dailyCandles(20, QDate(2024, 1, 2)), KlineType::day, all, normal,
       crossAt(std::numeric_limits<double>::quiet_NaN())},
      {"cross line at infinity", dailyCandles(20, QDate(2024, 1, 2)), KlineType::day, all, normal, crossAt(kInf)},
      {"latest price at infinity", dailyCandles(20, QDate(2024, 1, 2)), KlineType::day, {}, normal,
       [](StockCandlePainter::Inputs& in) {
         in.latestKline = std::make_shared<const KlineVO>(candle(QDate(2024, 1, 2), 1, kInf, 1, kInf));
       }},
  };
  for (const Case& c : cases) {
    StockCandlePainter::Inputs in = inputsFor(listOf(c.bars), c.type);
    in.secondaryIndicators = c.panes;
    if (c.tweak) c.tweak(in);
    StockCandlePainter painter(std::move(in));
    RecordingDevice device(800, 600);
    {
      QPainter p(&device);
      painter.paint(p, c.size);
    }
    EXPECT_FALSE(device.engine().nonFinite) << c.name;
    if (!c.bars.empty() && c.size.width() > 200) {
      const StockMainRenderer& main = painter.mainRenderer();
      EXPECT_TRUE(std::isfinite(main.valueScale())) << c.name;
      EXPECT_GT(main.topValue(), main.bottomValue()) << c.name;
      // The panes these cases hold a flat series for (a pane without numbers draws no scale).
      for (const auto& pane : painter.indicatorRenderers()) {
        if (c.panes.size() != 1) break;
        EXPECT_TRUE(std::isfinite(pane->heightRatio())) << c.name;
        EXPECT_GT(pane->displayMaxValue(), pane->displayMinValue()) << c.name;
      }
    }
    if (c.bars.empty()) {
      EXPECT_EQ(painter.xToElementIndex(100), -1) << c.name;
      EXPECT_EQ(painter.currentCrossLineIndex(), -1) << c.name;
    }
  }
}

TEST(KLineSanityTest, FlatWindowsAtOrBelowZeroGetAOnePercentPadding) {
  struct Case {
    const char* name;
    double value;
    double expectTop;
    double expectBottom;
  };
  const Case cases[] = {{"at 0", 0, 1, -1}, {"at -100", -100, -99, -101}};
  for (const Case& c : cases) {
    StockCandlePainter::Inputs in = inputsFor(
        listOf(withRecords(dailyCandles(10, QDate(2024, 1, 2)), [&](KlineVO& b) { b.wr = WR{c.value}; })),
        KlineType::day);
    in.secondaryIndicators = {SecondaryIndicator::WMSR};
    StockCandlePainter painter(std::move(in));
    paintImage(painter, QSize(800, 600));
    const StockIndicatorRenderer& pane = *painter.indicatorRenderers().front();
    EXPECT_DOUBLE_EQ(pane.displayMaxValue(), c.expectTop) << c.name;
    EXPECT_DOUBLE_EQ(pane.displayMinValue(), c.expectBottom) << c.name;
  }
}

TEST(KLineSanityTest, DashedLineToInfinityDrawsNothing) {
  RecordingDevice device(100, 100);
  {
    QPainter p(&device);
    CanvasExtension::drawDashLine(p, QPointF(0, 10), QPointF(kInf, 10), QPen(Qt::black));
    CanvasExtension::drawDashLine(p, QPointF(0, std::nan("")), QPointF(50, 10), QPen(Qt::black));
  }
  EXPECT_TRUE(device.engine().lines.empty());
  EXPECT_FALSE(device.engine().nonFinite);
  // A finite line far longer than the canvas: only the dashes over the canvas.
  RecordingDevice huge(100, 100);
  {
    QPainter p(&huge);
    CanvasExtension::drawDashLine(p, QPointF(0, 10), QPointF(1e300, 10), QPen(Qt::black));
    CanvasExtension::drawDashLine(p, QPointF(-1e18, 20), QPointF(50, 20), QPen(Qt::black));
  }
  EXPECT_LE(huge.engine().lines.size(), 40u);
  EXPECT_GE(huge.engine().lines.size(), 20u);
  // A short one: dashes of 4 every 6, the last cut at the end.
  RecordingDevice shortLine(100, 100);
  {
    QPainter p(&shortLine);
    CanvasExtension::drawDashLine(p, QPointF(0, 10), QPointF(15, 10), QPen(Qt::black));
  }
  ASSERT_EQ(shortLine.engine().lines.size(), 3u);
  EXPECT_DOUBLE_EQ(shortLine.engine().lines[2].line.x1(), 12);
  EXPECT_DOUBLE_EQ(shortLine.engine().lines[2].line.x2(), 15);
}

}  // namespace
