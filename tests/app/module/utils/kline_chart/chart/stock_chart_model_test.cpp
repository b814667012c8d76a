#include "chart_fixture.h"

#include "../kline_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

using testing::barList;
using testing::ChartModels;

using WindowStockChartModel = std::pair<int, int>;

TEST(StockChartModelScroll, RefusesStepsThatBreakTheWindow) {
  struct Case {
    const char* what;
    int real, start, end, max, n;
    bool moved;
    WindowStockChartModel after;
  };
  const Case cases[] = {
      {"three older bars", 100, 10, 100, 106, 3, true, {7, 97}},
      {"three newer bars", 100, 10, 100, 106, -3, true, {13, 103}},
      {"before slot 0", 100, 10, 100, 106, 11, false, {10, 100}},
      {"after the last real bar", 100, 70, 100, 200, -30, false, {70, 100}},
      {"onto the last real bar", 100, 70, 100, 200, -29, true, {99, 129}},
      {"past maxLength", 100, 10, 100, 100, -1, false, {10, 100}},
      {"fewer than 25 slots", 100, 10, 30, 106, 1, false, {10, 30}},
  };
  for (const Case& c : cases) {
    ChartModels m;
    m.show(barList(c.real, 6), c.start, c.end, c.max);
    EXPECT_EQ(m.chart.action.doScroll(c.n, m.bars()), c.moved) << c.what;
    EXPECT_EQ(m.window(), c.after) << c.what;
    EXPECT_EQ(m.repaints, c.moved ? 2 : 0) << c.what;
  }
}

TEST(StockChartModelZoom, AnchorsAndEdges) {
  struct Case {
    const char* what;
    int real, start, end, max;
    bool keepStart, keepEnd;
    int n;
    WindowStockChartModel after;
  };
  const Case cases[] = {
      {"26 slots narrowed by 3", 100, 10, 36, 106, false, false, -3, {10, 36}},
      {"26 slots narrowed by 1", 100, 10, 36, 106, false, false, -1, {10, 36}},
      {"widened at slot 0: all on the right", 100, 0, 50, 106, false, false, 3, {0, 53}},
      {"widened past maxLength: cut there", 100, 10, 104, 106, false, false, 3, {7, 106}},
      {"free window widened", 100, 10, 100, 106, false, false, 3, {7, 103}},
      {"free window narrowed", 100, 10, 100, 106, false, false, -3, {13, 97}},
      // A drag that began at slot 0 with the end past the last real bar.
      {"narrower than the default view widens from its start", 56, 0, 60, 106, true, true, 3, {0, 63}},
      {"narrower than the default view narrows from its start", 56, 0, 60, 106, true, true, -3, {0, 57}},
      {"wide view ending past the bars narrows from its start", 96, 0, 100, 110, true, true, -3, {0, 97}},
      {"wide view ending past the bars widens both sides", 96, 0, 100, 110, true, true, 3, {0, 103}},
      // A drag that began after slot 0 with the end past the last real bar.
      {"end kept when widening", 96, 10, 100, 110, false, true, 3, {7, 100}},
      {"end kept when narrowing", 96, 10, 100, 110, false, true, -3, {13, 100}},
  };
  for (const Case& c : cases) {
    ChartModels m;
    m.show(barList(c.real, 10), c.start, c.end, c.max);
    m.chart.state.keepStartOnScale = c.keepStart;
    m.chart.state.keepEndOnScale = c.keepEnd;
    m.chart.action.doScale(c.n, m.bars());
    EXPECT_EQ(m.window(), c.after) << c.what;
    // The stored anchors stay as they were.
    EXPECT_EQ(m.chart.state.keepStartOnScale, c.keepStart) << c.what;
    EXPECT_EQ(m.chart.state.keepEndOnScale, c.keepEnd) << c.what;
  }
}

TEST(StockChartModelZoom, WheelScaleSideDecidesTheDirection) {
  ChartModels m;
  m.show(barList(100, 6), 10, 100, 106);
  struct Step {
    double delta, scale;
    WindowStockChartModel after;
  };
  for (const Step s : {Step{0.1, 1.2, {11, 99}}, {-0.05, 1.1, {12, 98}}, {-0.1, 0.9, {11, 99}},
                       {10.0, 5.0, {12, 98}}, {-10.0, 0.1, {11, 99}}}) {
    m.chart.action.updateScale(m.bars(), s.delta);
    EXPECT_NEAR(m.chart.state.scale, s.scale, 1e-9) << s.delta;
    EXPECT_EQ(m.window(), s.after) << s.delta;
  }
}

TEST(StockChartModelZoom, RecoveryRestoresTheDefaultView) {
  for (const auto& [real, after] : {std::pair{96, WindowStockChartModel{30, 120}}, {116, WindowStockChartModel{30, 121}}}) {
    ChartModels m;
    m.show(barList(real, 4), 0, 40, 120);
    m.chart.state.scale = 3.2;
    m.chart.action.recoveryScale(m.bars());
    EXPECT_EQ(m.window(), after) << real;
    EXPECT_EQ(m.chart.state.scale, 1.0);
  }
  ChartModels small;  // maxLength below the window: from slot 0
  small.show(barList(30), 5, 30, 60);
  small.chart.action.recoveryScale(small.bars());
  EXPECT_EQ(small.window(), (WindowStockChartModel{0, 90}));
}

// A painter laid out over the window, as the surface's last frame.
std::unique_ptr<StockCandlePainter> laidOut(const ChartModels& m, QSize size = {960, 600}) {
  auto in = testing::inputsFor(m.price.state.klineData, KlineType::day);
  in.startIndex = m.chart.state.startIndex;
  in.endIndex = m.chart.state.endIndex;
  in.secondaryIndicators.clear();
  auto painter = std::make_unique<StockCandlePainter>(std::move(in));
  (void)testing::paintImage(*painter, size);
  return painter;
}

TEST(StockChartModelDrag, HorizontalWheelCountsWholeSlotsAndDropsTheRest) {
  ChartModels m;
  m.show(barList(200, 6), 50, 140, 206);
  const auto painter = laidOut(m);
  const double w = painter->elementWidth();
  const double step = w + painter->elementGap();
  ASSERT_GT(w, 0);
  ASSERT_NEAR(step, 1.2 * w, 1e-9);
  struct Case {
    double dx;
    int start;
  };
  // [0, 1.2 w) nothing; [−1.2 w, 0) one slot towards newer bars.
  for (const Case c : {Case{0, 50}, {1.19 * w, 50}, {-0.01, 51}, {-1.2 * w, 51}, {2.5 * step, 48}}) {
    m.chart.state.startIndex = 50;
    m.chart.state.endIndex = 140;
    m.chart.action.horDragUpdate(*painter, c.dx);
    EXPECT_EQ(m.chart.state.startIndex, c.start) << c.dx / step;
  }
}

TEST(StockChartModelDrag, WithoutASlotWidthNothingMoves) {
  ChartModels m;
  m.show(barList(200, 6), 50, 140, 206);
  const auto flat = laidOut(m, QSize(0, 0));  // before the first real layout
  m.repaints = 0;
  m.chart.action.horDragUpdate(*flat, 500);
  m.chart.action.horDragUpdate(*flat, -500);
  DragUpdateDetails first;
  first.localPosition = {100, 10};
  EXPECT_EQ(m.chart.action.setDragUpdateDetails(first, *flat), 0);
  DragUpdateDetails far = first;
  far.localPosition = {700, 10};
  EXPECT_EQ(m.chart.action.setDragUpdateDetails(far, *flat), 0);
  EXPECT_EQ(m.window(), (WindowStockChartModel{50, 140}));
  EXPECT_EQ(m.repaints, 0);
}

TEST(StockChartModelDrag, FollowsThePointerInWholeSlots) {
  ChartModels m;
  m.show(barList(200, 6), 50, 140, 206);
  const auto painter = laidOut(m);
  const double w = painter->elementWidth();
  auto at = [](double x) {
    DragUpdateDetails d;
    d.localPosition = {x, 20};
    return d;
  };
  const double x0 = 10.5 * w;
  EXPECT_EQ(m.chart.action.setDragUpdateDetails(at(x0), *painter), 0);  // only the anchor
  EXPECT_EQ(m.chart.action.setDragUpdateDetails(at(x0 + 0.4 * w), *painter), 0);
  EXPECT_EQ(m.window(), (WindowStockChartModel{50, 140}));
  EXPECT_EQ(m.chart.action.setDragUpdateDetails(at(x0 + w), *painter), 1);  // one slot right: one older bar
  EXPECT_EQ(m.window(), (WindowStockChartModel{49, 139}));
  EXPECT_EQ(m.chart.action.setDragUpdateDetails(at(x0 - w), *painter), -2);
  EXPECT_EQ(m.window(), (WindowStockChartModel{51, 141}));
  // Ending the drag resets the anchor: the next update only records it.
  m.chart.action.setDragStart(false, m.bars());
  EXPECT_EQ(m.chart.action.setDragUpdateDetails(at(x0 + 5 * w), *painter), 0);
  EXPECT_EQ(m.window(), (WindowStockChartModel{51, 141}));
}

TEST(StockChartModelDrag, DragStartTakesTheAnchorsAndTheEndClearsThem) {
  ChartModels m;
  m.show(barList(60, 40), 0, 90, 100);
  m.chart.action.setDragStart(true, m.bars());
  EXPECT_TRUE(m.chart.state.keepStartOnScale);
  EXPECT_TRUE(m.chart.state.keepEndOnScale);
  m.chart.action.setDragStart(false, m.bars());
  EXPECT_FALSE(m.chart.state.keepStartOnScale);
  EXPECT_FALSE(m.chart.state.keepEndOnScale);
  m.show(barList(100), 10, 60, 100);
  m.chart.action.setDragStart(true, m.bars());
  EXPECT_FALSE(m.chart.state.keepStartOnScale);
  EXPECT_FALSE(m.chart.state.keepEndOnScale);
}

TEST(StockChartModelActions, RefusalsAndNoOpsAskForNoRepaint) {
  ChartModels m;
  EXPECT_EQ(m.chart.action.setStartIndex(-1), -1);
  EXPECT_EQ(m.chart.action.setEndIndex(-1), -1);
  m.chart.action.setFullscreen(false);
  m.chart.action.setCanvasSize(QSizeF(100, 50));
  m.chart.action.setMaxLimit(12.0);
  m.chart.action.setKlineReq(testing::dayReq(QStringLiteral("AAPL.us")));
  EXPECT_EQ(m.repaints, 0);
  EXPECT_EQ(m.window(), (WindowStockChartModel{0, 15}));
  EXPECT_EQ(m.chart.state.market(), KlineMarket::us);
  m.chart.action.setFullscreen(true);
  EXPECT_EQ(m.repaints, 1);
  m.chart.action.updateFixCrossLine();
  EXPECT_TRUE(m.chart.state.internalState.isCrossLineFixed);
  m.chart.action.setLongPressMoveUpdateDetails({QPointF(30, 40)});
  EXPECT_EQ(m.chart.state.crossLineX, 30);
  EXPECT_EQ(m.chart.state.crossLineY, 40);
  EXPECT_EQ(m.repaints, 3);
}

TEST(StockChartModelActions, PressedPointersKeepTheirOrder) {
  ChartModels m;
  m.chart.action.setTapDown(10, {QPointF(300, 5), {}});
  m.chart.action.setTapDown(9, {QPointF(100, 5), {}});
  const auto& taps = m.chart.action.setTapDown(10, {QPointF(310, 5), {}});
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_EQ(taps.front().first, QStringLiteral("10"));
  EXPECT_EQ(taps.front().second.localPosition.x(), 310);
  EXPECT_EQ(m.chart.action.removeTapDown(10).size(), 1u);
  m.chart.action.clearTapDown();
  EXPECT_TRUE(m.chart.state.tapDowns.empty());
  EXPECT_EQ(m.repaints, 5);
}

TEST(StockChartModelActions, InitOverwritesOnlyWhatItIsGiven) {
  ChartModels m;
  StockChartModel::InitValues values;
  values.maxLength = 250;
  values.startIndex = 160;
  values.endIndex = 250;
  values.showLatestPriceLine = false;
  m.chart.action.init(values);
  EXPECT_EQ(m.chart.state.maxLength, 250);
  EXPECT_EQ(m.window(), (WindowStockChartModel{160, 250}));
  EXPECT_FALSE(m.chart.state.showLatestPriceLine);
  EXPECT_TRUE(m.chart.state.showPreCloseLine);
  EXPECT_EQ(m.chart.state.minLengthLimit, 25);
  EXPECT_EQ(m.repaints, 0);
}

}  // namespace
}  // namespace qorvi::kline
