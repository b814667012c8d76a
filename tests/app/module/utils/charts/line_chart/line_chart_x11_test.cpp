// The line chart in a real X window (this test runs under Xvfb): xdotool
// presses, drags and releases the real pointer. The cross-hair snaps to the
// later series' nearest item and stays inside the plot past its edges, the
// time box stays inside too, selections arrive after the event that caused
// them, and the release reports none.
#include "app/module/utils/charts/line_chart/line_chart.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::charts;

namespace {

struct Point {
  double x;
  double y;
};

class LineChartX11 : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs under Xvfb";
    if (!test::haveXdotool()) GTEST_SKIP() << "xdotool is missing";
    LineChartParams p;
    p.xAxis = {.min = 0, .max = 100, .splitCount = 4};
    p.yAxis = {.min = 0, .max = 10, .splitCount = 2};
    // No axis texts: their grey edges would pass for the time box's grey.
    p.xAxis.labelFormatter = [](double) { return QString(); };
    p.yAxis.labelFormatter = [](double) { return QString(); };
    p.padding = QMarginsF(20, 10, 20, 30);  // plot 400 x 200 in a 440 x 240 chart
    p.style.verticalLine = {Qt::red, 1};
    p.style.horizontalLine = {Qt::red, 1};
    const auto make = [this](std::vector<Point> points, QString name) {
      return LineChartSerie<Point>::make({.style = {.line = {Qt::blue, 1}},
                                          .data = std::move(points),
                                          .xValue = [](const Point& v, int) { return v.x; },
                                          .yValue = [](const Point& v, int) { return v.y; },
                                          .onSelected = [this, name](const Point& v) {
                                            selected.push_back(name + QString::number(v.x));
                                            selectedWhilePressHandled.push_back(pressHandled);
                                          }});
    };
    p.series = {make({{0, 1}, {40, 4}, {100, 9}}, QStringLiteral("a")),
                make({{10, 2}, {30, 3}, {60, 6}, {90, 8}}, QStringLiteral("b"))};
    p.attachments.push_back({.position = {AttachmentAlignment::bottom}, .builder = [](QPointF at) {
                               return std::optional<QString>(QStringLiteral("t=%1").arg(at.x(), 0, 'f', 1));
                             }});
    p.onPositionUpdated = [this](std::optional<QPointF> at, QSizeF) {
      reports.push_back(at);
      pressHandled = true;
    };
    chart = new LineChart(std::move(p), &window);
    chart->setGeometry(0, 0, 440, 240);
    window.resize(440, 240);
    window.move(40, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
    test::drainEvents(4);
  }

  QPoint global(QPoint local) const { return chart->mapToGlobal(local); }
  static void xdo(std::initializer_list<QString> args) { ASSERT_TRUE(test::xdotool(QStringList(args))); }
  static void moveTo(QPoint p) {
    xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(40);
  }
  void waitForReports(size_t n) {
    ASSERT_TRUE(test::waitUntil([&] { return reports.size() >= n; }, 3000)) << reports.size();
    test::drainEvents(2);
  }

  QWidget window;
  LineChart* chart = nullptr;
  std::vector<std::optional<QPointF>> reports;
  std::vector<QString> selected;
  std::vector<bool> selectedWhilePressHandled;
  bool pressHandled = false;
};

TEST_F(LineChartX11, PressDragAndReleaseWithTheRealPointer) {
  // Press at plot x 140 (data 35): a's nearest is 40, b's is 30: the later series wins.
  moveTo(global({160, 100}));
  xdo({QStringLiteral("mousedown"), QStringLiteral("1")});
  waitForReports(1);
  ASSERT_TRUE(reports.back());
  EXPECT_EQ(*reports.back(), QPointF(140, 90));  // minus the padding
  ASSERT_TRUE(chart->crossHair());
  EXPECT_EQ(*chart->crossHair(), QPointF(20 + 120, 10 + 200 - 60));
  // Each series heard of its item once the press had been handled.
  ASSERT_TRUE(test::waitUntil([&] { return selected.size() >= 2; }, 2000));
  EXPECT_EQ(selected[0], QStringLiteral("a40"));
  EXPECT_EQ(selected[1], QStringLiteral("b30"));
  EXPECT_TRUE(selectedWhilePressHandled[0]);

  // Dragged out past the right and bottom edges: clamped to the plot's corner,
  // snapped to b's last item; the time box stays inside the plot.
  moveTo(global({300, 200}));
  moveTo(global({600, 400}));
  ASSERT_TRUE(test::waitUntil([&] { return chart->crossHair() && chart->crossHair()->x() > 350; }, 2000));
  EXPECT_EQ(*chart->crossHair(), QPointF(20 + 360, 10 + 200 - 160));
  const QImage frame = chart->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QColor box = QColor::fromRgbF(0.4f, 0.4f, 0.4f);
  int inside = 0;
  int outside = 0;
  const QRect plot(20, 10, 400, 200);
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      if (frame.pixelColor(x, y) != box) continue;
      if (plot.contains(x, y)) {
        ++inside;
      } else {
        ++outside;
        ADD_FAILURE() << "box pixel outside the plot at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(inside, 20);

  xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
  ASSERT_TRUE(test::waitUntil([&] { return !reports.back().has_value(); }, 2000));
  EXPECT_FALSE(chart->pointerOffset());
  EXPECT_FALSE(chart->crossHair());
  // A move without a button held reports nothing more.
  const size_t before = reports.size();
  moveTo(global({100, 100}));
  test::drainEvents(2);
  EXPECT_EQ(reports.size(), before);
}

}  // namespace
