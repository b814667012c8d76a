// The bar-line chart as a widget on a test frame clock: the entry animation
// and when it restarts, presses on bars, dots and table columns with their
// animations, rebuilds under a live selection, and that animation frames lay
// out no text.
#include "app/module/utils/finance/charts/bar_line_chart.h"
#include "app/module/utils/finance/charts/bar_line_chart_painter.h"
#include "app/module/utils/finance/charts/chart_gesture_widget.h"
#include "app/module/utils/finance/charts/precent_animation_widget.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

using namespace qorvi;
using namespace qorvi::module::finance;
using namespace std::chrono_literals;

namespace {

const QColor kBar(0, 0, 255);
const QColor kLine(0, 160, 0);

BarLineChartConfig chartOf(std::vector<std::vector<std::optional<double>>> periods,
                           std::vector<SerieConfig> series = {{.color = kBar},
                                                              {.color = kLine, .isLine = true, .showDots = true,
                                                               .rightAxis = true, .riseFallColor = true}},
                           QString prefix = QStringLiteral("P")) {
  BarLineChartConfig c;
  for (std::size_t j = 0; j < periods.size(); ++j) c.data.emplace_back(prefix + QString::number(j), periods[j]);
  c.series = std::move(series);
  c.leftFormatter = [](double v, int) { return QString::number(v); };
  c.rightFormatter = [](double v, int) { return QString::number(v) + QLatin1Char('%'); };
  return c;
}

// Bars of 50; the line's dots high above them (right axis [8, 32]).
BarLineChartConfig fivePeriods() { return chartOf({{50, 10}, {50, 30}, {50, 30}, {50, 30}, {50, 30}}); }

class BarLineChartWidgetTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  QWidget window;
  BarLineChart* chart = nullptr;

  void make(BarLineChartConfig config) {
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    chart = new BarLineChart(std::move(config));
    column->addWidget(chart);
    column->addStretch();
    window.resize(600, 400);
    window.show();
    QCoreApplication::processEvents();
  }

  frame::FrameClock& frames() { return frame::FrameClock::of(&window); }
  ChartGestureWidget& gesture() { return chart->gesture(); }
  // Runs the frames of `span`, painting each like the window would.
  void run(std::chrono::milliseconds span) {
    for (auto t = 0ms; t < span; t += frames().interval()) {
      time.advance(frames().interval());
      paint();
    }
  }
  void settle() { run(1100ms); }
  QImage paint() { return chart->canvas()->grab().toImage(); }

  // A press and a release at a point of the canvas, as the window would deliver them.
  void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton); }
  void release(QPointF at) { send(QEvent::MouseButtonRelease, at, Qt::NoButton); }
  void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons, QWidget* receiver = nullptr) {
    QWidget* canvas = chart->canvas();
    if (receiver) at = canvas->mapTo(receiver, at);
    QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(receiver ? receiver : canvas, &event);
  }
  void tap(QPointF at) {
    press(at);
    release(at);
    run(250ms);
  }
};

TEST_F(BarLineChartWidgetTest, EntryAnimationRunsOnceAndRestartsOnlyForDifferentData) {
  make(fivePeriods());
  PrecentAnimationWidget& entry = chart->entryAnimation();
  EXPECT_EQ(entry.starts(), 1);
  run(500ms);
  // 1 − (1 − t)² at about half the second.
  EXPECT_NEAR(entry.progress(), 0.75, 0.05);
  settle();
  EXPECT_DOUBLE_EQ(entry.progress(), 1.0);
  EXPECT_FALSE(entry.isAnimating());

  // An equal rebuild, with NaN in place of a missing value, does not restart it.
  BarLineChartConfig equal = fivePeriods();
  equal.data[0] = DataItem(QStringLiteral("P0"), {50, 10});
  chart->setConfig(equal);
  BarLineChartConfig withNaN = chartOf({{50, std::nullopt}, {50, 30}});
  chart->setConfig(withNaN);
  EXPECT_EQ(entry.starts(), 2);
  settle();
  withNaN.data[0] = DataItem(QStringLiteral("P0"), {50, std::numeric_limits<double>::quiet_NaN()});
  chart->setConfig(withNaN);
  EXPECT_EQ(entry.starts(), 2);
  EXPECT_DOUBLE_EQ(entry.progress(), 1.0);

  // A changed report type: new labels restart it from 0.
  chart->setConfig(chartOf({{50, std::nullopt}, {50, 30}}, fivePeriods().series, QStringLiteral("Q")));
  EXPECT_EQ(entry.starts(), 3);
  EXPECT_DOUBLE_EQ(entry.progress(), 0.0);
}

TEST_F(BarLineChartWidgetTest, PressOnABarHighlightsItsPeriodUntilTheReleaseHasRunBack) {
  make(fivePeriods());
  settle();
  ASSERT_EQ(gesture().barRects().size(), 5u);
  const QRectF bar = gesture().barRects()[2];

  press(bar.center());
  EXPECT_EQ(gesture().selectedIndex(), 2);
  EXPECT_DOUBLE_EQ(gesture().pressValue(), 1.0);
  // Enlarged by 3 at once.
  EXPECT_EQ(paint().pixelColor(int(bar.left()) - 1, int(bar.bottom()) - 5), kBar);
  run(250ms);
  EXPECT_DOUBLE_EQ(gesture().pressValue(), 2.0);
  EXPECT_DOUBLE_EQ(gesture().textScale(), 1.18);
  EXPECT_EQ(paint().pixelColor(int(bar.left()) - 3, int(bar.bottom()) - 5), kBar);

  release(bar.center());
  run(100ms);
  EXPECT_EQ(gesture().selectedIndex(), 2);
  EXPECT_GT(gesture().pressValue(), 1.0);
  EXPECT_LT(gesture().pressValue(), 2.0);
  run(150ms);
  EXPECT_EQ(gesture().selectedIndex(), -1);
  EXPECT_FALSE(gesture().tapPosition());
  EXPECT_NE(paint().pixelColor(int(bar.left()) - 1, int(bar.bottom()) - 5), kBar);

  // A press cancelled by the chart going away ends the selection like a release.
  press(bar.center());
  EXPECT_EQ(gesture().selectedIndex(), 2);
  window.hide();
  run(250ms);
  EXPECT_EQ(gesture().selectedIndex(), -1);
  window.show();

  // A press on empty space changes nothing; its release runs back without effect.
  press(QPointF(5, 5));
  EXPECT_EQ(gesture().selectedIndex(), -1);
  release(QPointF(5, 5));
  run(250ms);
  EXPECT_EQ(gesture().selectedIndex(), -1);
}

TEST_F(BarLineChartWidgetTest, HitTestEdgesOfBarsAndDots) {
  make(fivePeriods());
  settle();
  const QRectF bar = gesture().barRects()[2];
  const qreal y = bar.center().y();

  struct Case {
    const char* name;
    QPointF at;
    int selected;
  };
  ASSERT_EQ(gesture().pointOffsets().size(), 5u);
  const QPointF dot = gesture().pointOffsets()[3];
  const std::vector<Case> cases = {
      {"5 left of the bar", {bar.left() - 5, y}, 2},
      {"just past 5 left", {bar.left() - 5.1, y}, -1},
      {"5 right of the bar (exclusive)", {bar.right() + 5, y}, -1},
      {"just inside 5 right", {bar.right() + 4.9, y}, 2},
      {"dot at 14.9", {dot.x(), dot.y() - 14.9}, 3},
      {"dot at 15.1", {dot.x(), dot.y() - 15.1}, -1},
  };
  // Straight to the press layer: passing an event on to a parent rounds its position.
  for (const Case& c : cases) {
    send(QEvent::MouseButtonPress, c.at, Qt::LeftButton, &gesture());
    EXPECT_EQ(gesture().selectedIndex(), c.selected) << c.name;
    send(QEvent::MouseButtonRelease, c.at, Qt::NoButton, &gesture());
    run(250ms);
  }
}

TEST_F(BarLineChartWidgetTest, DotsAnswerOnlyOnceTheEntryAnimationHasEnded) {
  make(fivePeriods());
  run(300ms);
  EXPECT_TRUE(gesture().pointOffsets().empty());
  settle();
  const std::vector<QPointF> first = gesture().pointOffsets();
  ASSERT_EQ(first.size(), 5u);

  // A restarted animation: the previous positions still answer meanwhile.
  chart->setConfig(chartOf({{50, 10}, {50, 20}, {50, 10}, {50, 20}, {50, 10}}));
  run(300ms);
  EXPECT_EQ(gesture().pointOffsets(), first);
  settle();
  EXPECT_NE(gesture().pointOffsets(), first);
}

TEST_F(BarLineChartWidgetTest, PressOnATableColumnHighlightsThatPeriod) {
  make(fivePeriods());
  settle();
  const QRectF table = chart->tableRect();
  const qreal column = (table.width() - chart->config().leftAxisWidth) / 5;
  const QPointF at(chart->config().leftAxisWidth + 3.5 * column, table.center().y());
  press(at);
  EXPECT_EQ(gesture().selectedIndex(), 3);
  run(250ms);
  EXPECT_DOUBLE_EQ(gesture().textScale(), 1.18);
  release(at);
  run(250ms);
  EXPECT_EQ(gesture().selectedIndex(), -1);

  // The first column selects nothing.
  press(QPointF(10, table.center().y()));
  EXPECT_EQ(gesture().selectedIndex(), -1);
  release(QPointF(10, table.center().y()));
}

TEST_F(BarLineChartWidgetTest, AnimationFramesLayOutNoText) {
  make(fivePeriods());
  paint();
  const int afterFirst = chart->textLayoutCount();
  settle();
  press(gesture().barRects()[1].center());
  run(250ms);
  release(gesture().barRects()[1].center());
  run(250ms);
  EXPECT_EQ(chart->textLayoutCount(), afterFirst);

  chart->setConfig(chartOf({{1, 2}, {3, 4}}));
  paint();
  paint();
  EXPECT_EQ(chart->textLayoutCount(), afterFirst + 1);
  window.resize(700, 400);
  QCoreApplication::processEvents();
  paint();
  EXPECT_EQ(chart->textLayoutCount(), afterFirst + 2);
}

TEST_F(BarLineChartWidgetTest, RebuildsUnderALiveSelectionNeverHighlightPastTheData) {
  // Two bar series: a press on series 1 at period 4 is index 9.
  const std::vector<SerieConfig> twoBars = {{.color = kBar}, {.color = kLine}};
  make(chartOf({{50, 40}, {50, 40}, {50, 40}, {50, 40}, {50, 40}}, twoBars));
  settle();
  ASSERT_EQ(gesture().barRects().size(), 10u);
  const QPointF lastBar = gesture().barRects()[9].center();
  press(lastBar);
  EXPECT_EQ(gesture().selectedIndex(), 9);

  // The data shrinks to two periods: index 9 wraps to period 1, and no bar
  // stands at series position 4.
  chart->setConfig(chartOf({{50, 40}, {20, 40}}, twoBars));
  paint();
  run(300ms);

  // No periods at all while still pressed: nothing is highlighted.
  chart->setConfig(chartOf({}, twoBars));
  paint();
  EXPECT_TRUE(gesture().barRects().empty());
  release(lastBar);
  run(250ms);
  EXPECT_EQ(gesture().selectedIndex(), -1);
  // A press where the old bars stood finds nothing.
  press(lastBar);
  EXPECT_EQ(gesture().selectedIndex(), -1);
  release(lastBar);
}

TEST_F(BarLineChartWidgetTest, TablePaintsInEachTheme) {
  make(fivePeriods());
  settle();
  theme::AppTheme& appTheme = theme::AppTheme::of(chart);
  const QRectF table = chart->tableRect();
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    QCoreApplication::processEvents();
    const theme::BarLineChartStyle& style = appTheme.styles().barLineChart;
    const QImage image = paint();
    // The header band, an empty stretch of a value cell, the series marks.
    EXPECT_EQ(image.pixelColor(int(table.left()) + 20, int(table.top()) + 10), style.headerBg) << type->name().toStdString();
    EXPECT_EQ(image.pixelColor(int(table.left()) + 30, int(table.top() + style.headerHeight) + 15), style.tableBg)
        << type->name().toStdString();
  }
  appTheme.setThemeType(theme::pcLightTheme());
}

}  // namespace
