// The line chart offscreen: axis ranges, nearest items, hit-testing, what the
// drawing steps put where (pixel probes and counted labels), the attachment
// boxes, and the widget's pointer reports and next-turn selections.
#include "app/module/utils/charts/line_chart/line_chart.h"
#include "app/module/utils/charts/line_chart/line_chart_painters.h"
#include "support/test_support.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qorvi;
using namespace qorvi::charts;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Item {
  double x;
  double y;
};

std::shared_ptr<const LineChartSerie<Item>> serieOf(std::vector<Item> items, LineChartSerie<Item>::SelectFn onSelected = {},
                                                    QColor color = Qt::blue) {
  return LineChartSerie<Item>::make({.style = {.line = {color, 2}},
                                     .data = std::move(items),
                                     .xValue = [](const Item& i, int) { return i.x; },
                                     .yValue = [](const Item& i, int) { return i.y; },
                                     .onSelected = std::move(onSelected)});
}

TEST(LineChartAxisTest, RangeFollowsBoundsAdjusterAndSeries) {
  const std::vector<Range> data{{2, 8}, {-1, 5}};
  LineChartAxis fixed{.min = 0, .max = 330};
  EXPECT_EQ(fixed.range(data), (Range{0, 330}));  // the data does not count
  LineChartAxis free;
  EXPECT_EQ(free.range(data), (Range{-1, 8}));
  EXPECT_EQ(free.range({}), (Range{kInf, -kInf}));  // no series at all
  EXPECT_EQ(free.range({serieOf({})->yRange()}), (Range{-kInf, kInf}));  // series without items
  LineChartAxis capped{.max = 6};
  EXPECT_EQ(capped.range(data), (Range{-1, 6}));
  LineChartAxis floored{.min = 0};
  EXPECT_EQ(floored.range(data), (Range{0, 8}));
  LineChartAxis adjusted{.min = -10, .rangeAdjuster = [](const Range& r) {
                           return Range::highestBit(Range::centeralScale(r));
                         }};
  // (-1, 8) widened to (-1.9, 8.9), rounded to tenths, then floored at -10.
  const Range r = adjusted.range(data);
  EXPECT_NEAR(r.min, -1.9, 1e-12);
  EXPECT_NEAR(r.max, 8.9, 1e-12);
  EXPECT_EQ(free.labelText(0.1), QStringLiteral("0.1"));
  EXPECT_EQ(free.labelText(1000), QStringLiteral("1000"));
  EXPECT_EQ(free.labelText(-2.5), QStringLiteral("-2.5"));
}

TEST(LineChartSerieTest, NearestIgnoresYAndPrefersTheLaterOfEquals) {
  auto serie = serieOf({{0, 5}, {10, 1}, {20, 9}, {20, 3}, {30, 0}, {NAN, 2}});
  EXPECT_EQ(serie->nearestIndex({11, 100}), 1u);
  EXPECT_EQ(serie->nearestIndex({15, 0}), 3u);  // 10 and both 20s equally near: the last
  EXPECT_EQ(serie->nearestIndex({20, 0}), 3u);  // two items at 20: the later
  EXPECT_EQ(serie->nearestIndex({-100, 0}), 0u);
  const auto found = serie->nearest({29, 0});
  ASSERT_TRUE(found);
  EXPECT_EQ(found->second, QPointF(30, 0));
  EXPECT_FALSE(serieOf({})->nearestIndex({0, 0}));
  // NaN values are left out of the ranges.
  EXPECT_EQ(serie->xRange(), (Range{0, 30}));
  EXPECT_EQ(serie->yRange(), (Range{0, 9}));
  // The points are read once and kept.
  EXPECT_EQ(&serie->points(), &serie->points());
}

// Points handed over by the owner stand for what the callbacks give: the
// same ranges (NaN left out) and nearest items, no callback run; a list that
// does not match the items is not taken.
TEST(LineChartSerieTest, GivenPointsStandForTheCallbacks) {
  const std::vector<Item> items{{0, 5}, {10, NAN}, {20, -3}, {30, 9}};
  int reads = 0;
  const auto counted = [&reads](const Item& i, int) {
    ++reads;
    return i.y;
  };
  std::vector<QPointF> points;
  for (const Item& i : items) points.emplace_back(i.x, i.y);
  const auto given = LineChartSerie<Item>::make({.style = {.line = {Qt::blue, 2}},
                                                 .data = items,
                                                 .xValue = [](const Item& i, int) { return i.x; },
                                                 .yValue = counted,
                                                 .onSelected = {},
                                                 .points = points});
  const auto read = serieOf(items);
  EXPECT_EQ(given->xRange(), read->xRange());
  EXPECT_EQ(given->yRange(), (Range{-3, 9}));
  EXPECT_EQ(given->yRange(), read->yRange());
  EXPECT_EQ(given->nearestIndex({24, 0}), read->nearestIndex({24, 0}));
  EXPECT_EQ(given->points().size(), items.size());
  EXPECT_EQ(reads, 0);
  points.pop_back();
  const auto mismatched = LineChartSerie<Item>::make(
      {.style = {}, .data = items, .xValue = [](const Item& i, int) { return i.x; }, .yValue = counted,
       .onSelected = {}, .points = points});
  EXPECT_EQ(mismatched->yRange(), (Range{-3, 9}));
  EXPECT_EQ(reads, 4);
}

TEST(LineChartLayoutTest, PointClampsAndFindPositionSnapsToTheLastSelectableSeries) {
  const Area area{{0, 100}, {0, 10}};
  const QSizeF plot(200, 100);
  auto first = serieOf({{0, 0}, {50, 5}, {100, 10}}, [](const Item&) {});
  auto second = serieOf({{20, 2}, {80, 8}}, [](const Item&) {});
  auto passive = serieOf({{0, 1}, {100, 1}});
  LineChartLayoutManager layout({first, second, passive}, QMarginsF(10, 20, 10, 20));
  EXPECT_FALSE(layout.point(std::nullopt, area, plot));
  EXPECT_EQ(*layout.point(QPointF(110, 70), area, plot), QPointF(50, 5));
  // Outside the plot: clamped to its edges.
  EXPECT_EQ(*layout.point(QPointF(-50, 500), area, plot), QPointF(0, 0));
  EXPECT_EQ(*layout.point(QPointF(900, -40), area, plot), QPointF(100, 10));
  // Pointer at data x 45: the second series' nearest (20, 2) wins over the first's.
  const auto at = layout.findPosition(QPointF(100, 70), area, {}, plot);
  ASSERT_TRUE(at);
  EXPECT_EQ(*at, QPointF(40, 80));
  // The resolver decides: the item's x with the pointer's y.
  const PointSelector itemXPointerY = [](QPointF snapped, QPointF pointer) {
    return std::optional<QPointF>(QPointF(snapped.x(), pointer.y()));
  };
  EXPECT_EQ(*layout.findPosition(QPointF(100, 70), area, itemXPointerY, plot), QPointF(40, 50));
  // Without a selectable series there is nothing to snap to.
  LineChartLayoutManager none({passive}, {});
  EXPECT_FALSE(none.findPosition(QPointF(10, 10), area, {}, plot));
}

// Whether some pixel of `area` in `image` is `color`.
bool anyPixel(const QImage& image, QRect area, QColor color) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y) == color) return true;
    }
  }
  return false;
}

// A painted picture of one drawing step.
QImage paintedBy(const std::function<void(QPainter&, QSizeF)>& step, QSize size = {200, 100}) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  step(p, QSizeF(size));
  return image;
}

TEST(LineChartPaintersTest, GridDrawsTwoInnerLinesTheSetBordersAndNoBottom) {
  LineChartGrid grid{.style = {.horizontalLine = {Qt::red, 1},
                               .topLine = LineStyle{Qt::blue, 1},
                               .rightLine = LineStyle{Qt::green, 1},
                               .background = Qt::yellow}};
  // One pixel of padding on the right, so the right border at the plot's edge is on the picture.
  const QImage image = paintedBy(
      [&](QPainter& p, QSizeF s) { LineChartGridPainter{grid, QMarginsF(0, 0, 1, 0)}.paint(p, s); }, QSize(201, 99));
  // Thirds of 99: lines at y 33 and 66 (each pen of width 1 covers its row).
  EXPECT_EQ(image.pixelColor(100, 66), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(100, 33), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::yellow));
  EXPECT_EQ(image.pixelColor(100, 0), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(200, 50), QColor(Qt::green));
  EXPECT_EQ(image.pixelColor(100, 98), QColor(Qt::yellow));  // no bottom border
  EXPECT_EQ(image.pixelColor(0, 50), QColor(Qt::yellow));    // no left border unless set
}

struct LabelCount {
  int labels = 0;
  std::vector<double> values;
};

LineChartAxis countingAxis(LabelCount& count, int splitCount, bool ticks) {
  LineChartAxis axis{.splitCount = splitCount};
  axis.style.line = {Qt::black, 1};
  axis.style.tick = {Qt::red, 1};
  axis.style.showTicks = ticks;
  axis.labelFormatter = [&count](double v) {
    ++count.labels;
    count.values.push_back(v);
    return QString();
  };
  return axis;
}

TEST(LineChartPaintersTest, AxesDrawSplitCountPlusOneLabelsStopsOnlyAndTicksIntoThePlot) {
  const Area area{{0, 100}, {0, 10}};
  LabelCount xs;
  LabelCount ys;
  const LineChartAxis x = countingAxis(xs, 4, true);
  const LineChartAxis y = countingAxis(ys, 2, true);
  const QImage image =
      paintedBy([&](QPainter& p, QSizeF s) { LineChartAxisPainter{x, y, area, {}}.paint(p, s); });
  EXPECT_EQ(xs.values, (std::vector<double>{0, 25, 50, 75, 100}));
  EXPECT_EQ(ys.values, (std::vector<double>{0, 5, 10}));
  // An x tick at 50 reaches 8 pixels up into the plot; none beyond.
  EXPECT_EQ(image.pixelColor(100, 95), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(100, 85), QColor(Qt::white));
  // A y tick at value 5 (pixel 50) reaches 8 pixels right.
  EXPECT_EQ(image.pixelColor(5, 50), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(12, 50), QColor(Qt::white));

  // Three stops: exactly three labels and no ticks, whatever showTicks says.
  LabelCount stopped;
  LabelCount none;
  LineChartAxis withStops = countingAxis(stopped, 4, true);
  withStops.stops = [] { return std::vector<LineChartAxisStop>{{0, {}}, {30, {}}, {90, {}}}; };
  const QImage stopsImage = paintedBy(
      [&](QPainter& p, QSizeF s) { LineChartAxisPainter{withStops, countingAxis(none, 0, false), area, {}}.paint(p, s); });
  EXPECT_EQ(stopped.labels, 3);
  EXPECT_EQ(stopsImage.pixelColor(100, 95), QColor(Qt::white));
  // A split count of 0: one label at the range's start, no tick.
  EXPECT_EQ(none.values, (std::vector<double>{0}));
}

TEST(LineChartPaintersTest, AnAxisWithoutFiniteRangeDrawsItsLineAndNoLabel) {
  LabelCount xs;
  LabelCount ys;
  const LineChartAxis x = countingAxis(xs, 4, true);
  const LineChartAxis y = countingAxis(ys, 2, true);
  const Area empty{{kInf, -kInf}, {-kInf, kInf}};
  // A pixel of padding left and below, so both axis lines are on the picture.
  const QImage image = paintedBy(
      [&](QPainter& p, QSizeF s) { LineChartAxisPainter{x, y, empty, QMarginsF(1, 0, 0, 1)}.paint(p, s); });
  EXPECT_EQ(xs.labels, 0);
  EXPECT_EQ(ys.labels, 0);
  EXPECT_EQ(image.pixelColor(100, 99), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(1, 50), QColor(Qt::black));
  // A flat range of zeros labels its start once and draws no NaN tick.
  LabelCount flat;
  const LineChartAxis f = countingAxis(flat, 4, true);
  const QImage flatImage = paintedBy(
      [&](QPainter& p, QSizeF s) { LineChartAxisPainter{x, f, Area{{0, 1}, {0, 0}}, {}}.paint(p, s); });
  EXPECT_EQ(flat.values, (std::vector<double>{0}));
}

TEST(LineChartPaintersTest, SeriesStrokeThroughTheirPointsAndSkipNaN) {
  const Area area{{0, 100}, {0, 100}};
  auto serie = serieOf({{0, 50}, {50, NAN}, {100, 50}}, {}, Qt::blue);
  const QImage image = paintedBy(
      [&](QPainter& p, QSizeF s) { LineChartSeriesPainter{*serie, area, QMarginsF(0, 0, 0, 0)}.paint(p, s); },
      QSize(101, 101));
  // The NaN point is left out: one straight line at mid height.
  EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(50, 20), QColor(Qt::white));
}

TEST(LineChartPaintersTest, AttachmentBoxesSitAtTheirEdgeAndStayInsideThePlot) {
  LineChartLayoutManager layout({}, {});
  const Area area{{0, 1}, {0, 1}};
  const QSizeF plot(200, 100);
  struct Case {
    AttachmentAlignment alignment;
    QPointF at;
    // Expected top-left corner; -1 stands for "computed from the box".
    double x;
    double y;
  };
  for (AttachmentAlignment alignment :
       {AttachmentAlignment::top, AttachmentAlignment::bottom, AttachmentAlignment::left, AttachmentAlignment::right}) {
    LineChartAttachment a{.position = {alignment}};
    LineChartAttachmentPainter painter{a, area, QPointF(0, 0), layout};
    const QRectF mid = *painter.boxFor(plot, QStringLiteral("09:45"), {100, 50}, {100, 50});
    const QRectF nearStart = *painter.boxFor(plot, QStringLiteral("09:45"), {1, 2}, {1, 2});
    const QRectF nearEnd = *painter.boxFor(plot, QStringLiteral("09:45"), {199, 98}, {199, 98});
    for (const QRectF& box : {mid, nearStart, nearEnd}) {
      EXPECT_GE(box.left(), 0) << toString(alignment).toStdString();
      EXPECT_GE(box.top(), 0);
      EXPECT_LE(box.right(), 200 + 1e-9);
      EXPECT_LE(box.bottom(), 100 + 1e-9);
    }
    switch (alignment) {
      case AttachmentAlignment::top:
        EXPECT_DOUBLE_EQ(mid.center().x(), 100);
        EXPECT_EQ(mid.top(), 0);
        break;
      case AttachmentAlignment::bottom:
        EXPECT_DOUBLE_EQ(mid.center().x(), 100);
        EXPECT_DOUBLE_EQ(mid.bottom(), 100);
        break;
      case AttachmentAlignment::left:
        EXPECT_EQ(mid.left(), 0);
        EXPECT_DOUBLE_EQ(mid.center().y(), 50);
        break;
      case AttachmentAlignment::right:
        EXPECT_DOUBLE_EQ(mid.right(), 200);
        EXPECT_DOUBLE_EQ(mid.center().y(), 50);
        break;
    }
    // Two pixels of padding left and right of the text.
    EXPECT_GT(mid.width(), 4);
  }
  EXPECT_EQ(toString(AttachmentAlignment::top), QStringLiteral("AttachmentAlignment.top"));
  EXPECT_EQ(toString(IndicatorMainAxis::vertical), QStringLiteral("IndicatorMainAxis.vertical"));
  // Equal styles hash alike; the second value does not make them differ.
  AttachmentStyle a{.textStyle = {.pixelSize = 10}};
  AttachmentStyle b = a;
  b.backgroundColor = QColor(Qt::red);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(qHash(a), qHash(b));
  b.padding = QMarginsF(3, 0, 3, 0);
  EXPECT_FALSE(a == b);
}

class LineChartWidgetTest : public ::testing::Test {
protected:
  std::vector<std::pair<std::optional<QPointF>, QSizeF>> reports;
  std::vector<QString> selections;

  LineChartParams params(LineChartSeries series) {
    LineChartParams p;
    p.xAxis = {.min = 0, .max = 100};
    p.yAxis = {.min = 0, .max = 10};
    p.series = std::move(series);
    p.padding = QMarginsF(10, 10, 10, 10);
    p.style.verticalLine = {Qt::red, 1};
    p.style.horizontalLine = {Qt::red, 1};
    p.onPositionUpdated = [this](std::optional<QPointF> pos, QSizeF size) { reports.emplace_back(pos, size); };
    return p;
  }

  LineChartSerie<Item>::SelectFn recorder(const QString& name) {
    return [this, name](const Item& item) { selections.push_back(name + QString::number(item.x)); };
  }

  static void press(QWidget& w, QPointF at, QEvent::Type type = QEvent::MouseButtonPress) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
  }
};

TEST_F(LineChartWidgetTest, ReportsPositionLessPaddingAndNoneOnReleaseOnlyOnceLaidOut) {
  LineChart chart(params({serieOf({{0, 0}, {100, 10}}, recorder(QStringLiteral("a")))}));
  press(chart, QPointF(50, 50));
  EXPECT_TRUE(reports.empty());  // never laid out: nothing reported
  press(chart, QPointF(50, 50), QEvent::MouseButtonRelease);
  EXPECT_TRUE(reports.empty());

  chart.resize(220, 120);
  chart.show();
  qorvi::test::drainEvents();
  reports.clear();
  selections.clear();
  press(chart, QPointF(40, 30));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, QPointF(30, 20));
  EXPECT_EQ(reports[0].second, QSizeF(220, 120));
  press(chart, QPointF(150, 60), QEvent::MouseMove);
  EXPECT_EQ(reports.back().first, QPointF(140, 50));
  press(chart, QPointF(150, 60), QEvent::MouseButtonRelease);
  EXPECT_EQ(reports.back().first, std::nullopt);
  EXPECT_FALSE(chart.pointerOffset());
  EXPECT_FALSE(chart.crossHair());
}

TEST_F(LineChartWidgetTest, SelectionComesOnTheNextLoopTurnAndTheCrossHairFollowsTheLaterSeries) {
  auto early = serieOf({{0, 0}, {50, 5}, {100, 10}}, recorder(QStringLiteral("early")));
  auto late = serieOf({{25, 2}, {75, 8}}, recorder(QStringLiteral("late")));
  LineChart chart(params({early, late}));
  chart.resize(220, 120);  // plot 200 x 100
  chart.show();
  qorvi::test::drainEvents();
  // Pointer at plot x 100 (data 50): early snaps to 50, late to 75 (25 and 75 tie: the later).
  press(chart, QPointF(110, 60));
  EXPECT_TRUE(selections.empty());
  qorvi::test::drainEvents(1);
  EXPECT_EQ(selections, (std::vector<QString>{QStringLiteral("early50"), QStringLiteral("late75")}));
  ASSERT_TRUE(chart.crossHair());
  EXPECT_EQ(*chart.crossHair(), QPointF(10 + 150, 10 + 20));
  // Far outside the plot: clamped, the cross-hair stays on the last item inside.
  press(chart, QPointF(900, -300), QEvent::MouseMove);
  EXPECT_EQ(*chart.crossHair(), QPointF(10 + 150, 10 + 20));
  press(chart, QPointF(-400, 60), QEvent::MouseMove);
  EXPECT_EQ(*chart.crossHair(), QPointF(10 + 50, 10 + 80));

  // The cross-hair's vertical line is painted through the snapped x.
  QImage frame(chart.size(), QImage::Format_ARGB32);
  frame.fill(Qt::white);
  QPainter p(&frame);
  chart.paintLayers(p, QSizeF(chart.size()));
  p.end();
  EXPECT_TRUE(anyPixel(frame, QRect(59, 40, 3, 1), Qt::red));
  EXPECT_FALSE(anyPixel(frame, QRect(80, 40, 40, 1), Qt::red));
}

TEST_F(LineChartWidgetTest, NoSelectableSeriesMeansNoCrossHairAndNoAttachment) {
  int built = 0;
  LineChartParams p = params({serieOf({{0, 0}, {100, 10}})});
  p.attachments.push_back({.builder = [&built](QPointF) {
    ++built;
    return std::optional<QString>(QStringLiteral("x"));
  }});
  LineChart chart(std::move(p));
  chart.resize(220, 120);
  chart.show();
  qorvi::test::drainEvents();
  press(chart, QPointF(60, 60));
  EXPECT_FALSE(chart.crossHair());
  QImage frame(chart.size(), QImage::Format_ARGB32);
  QPainter painter(&frame);
  chart.paintLayers(painter, QSizeF(chart.size()));
  EXPECT_EQ(built, 0);
}

TEST_F(LineChartWidgetTest, AnAttachmentWithoutTextDrawsNothingWhileTheOthersDraw) {
  LineChartParams p = params({serieOf({{0, 0}, {50, 5}, {100, 10}}, recorder(QStringLiteral("s")))});
  p.style.verticalLine = {Qt::transparent, 1};
  p.style.horizontalLine = {Qt::transparent, 1};
  p.attachments.push_back({.position = {AttachmentAlignment::top},
                           .builder = [](QPointF) { return std::optional<QString>(); }});
  p.attachments.push_back({.style = {.textStyle = {.pixelSize = 10}},
                           .position = {AttachmentAlignment::bottom},
                           .builder = [](QPointF at) { return std::optional<QString>(QString::number(at.x())); }});
  LineChart chart(std::move(p));
  chart.resize(220, 120);
  chart.show();
  qorvi::test::drainEvents();
  press(chart, QPointF(110, 60));
  QImage frame(chart.size(), QImage::Format_ARGB32);
  frame.fill(Qt::white);
  QPainter painter(&frame);
  chart.paintLayers(painter, QSizeF(chart.size()));
  painter.end();
  const QColor box = QColor::fromRgbF(0.4f, 0.4f, 0.4f);
  // No box at the top edge, the grey box at the bottom edge under the cross-hair.
  EXPECT_FALSE(anyPixel(frame, QRect(90, 10, 40, 20), box));
  EXPECT_TRUE(anyPixel(frame, QRect(100, 95, 20, 15), box));
}

TEST_F(LineChartWidgetTest, NewSeriesAndPaddingReachTheLayoutManagerAndTheArea) {
  LineChartParams p = params({serieOf({{0, 0}})});
  p.xAxis = {};
  LineChart chart(p);
  EXPECT_EQ(chart.area().x, (Range{0, 0}));
  p.series = {serieOf({{5, 1}, {50, 2}})};
  p.padding = QMarginsF(1, 2, 3, 4);
  chart.setParams(p);
  EXPECT_EQ(chart.layoutManager().series(), p.series);
  EXPECT_EQ(chart.layoutManager().padding(), QMarginsF(1, 2, 3, 4));
  EXPECT_EQ(chart.area().x, (Range{5, 50}));
}

}  // namespace

namespace {

TEST_F(LineChartWidgetTest, NaNDataPaddingWiderThanTheChartAndNoSizeDrawAndHitTestSafely) {
  LineChartParams p = params({serieOf({{NAN, NAN}, {NAN, 1}}, recorder(QStringLiteral("n")))});
  p.xAxis = {};
  p.yAxis = {};
  p.padding = QMarginsF(300, 300, 300, 300);
  LineChart chart(std::move(p));
  EXPECT_EQ(chart.area().x, (Range{kInf, -kInf}));  // every x is NaN: nothing to span
  chart.resize(100, 50);
  chart.show();
  qorvi::test::drainEvents();
  press(chart, QPointF(20, 20));
  qorvi::test::drainEvents();
  EXPECT_TRUE(selections.empty());  // no item has a usable x
  EXPECT_FALSE(chart.crossHair());
  QImage frame(100, 50, QImage::Format_ARGB32);
  QPainter painter(&frame);
  chart.paintLayers(painter, QSizeF(100, 50));
  chart.resize(0, 0);
  (void)chart.grab();
}

}  // namespace
