// The chart surface in a real X window (this test runs under Xvfb), fed with
// 300 day bars and driven by the real pointer and keyboard through xdotool:
// hover, double clicks, the wheel, drags, a fling, the zoom buttons and the
// arrow keys.
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"

#include "app/module/utils/kline_chart/component/event/kline_action_controller_impl.h"
#include "app/module/utils/kline_chart/component/event/kline_hotkey_container.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "chart_fixture.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

using testing::barList;
using testing::ChartModels;
using Window = std::pair<int, int>;

class ChartX11 : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs under Xvfb";
    if (!test::haveXdotool()) GTEST_SKIP() << "xdotool is missing";
    m.chart.state.loadMoreHandler = [this](KlineReq) -> QCoro::Task<KlineList> {
      ++loadMoreAsked;
      co_return KlineList{};
    };
    m.show(barList(300, 6), 216, 306, 306);
    StockPriceChart::Params params;
    params.theme = KLineThemeExtension::fromPalette(theme::PcLightTheme::palette());
    surface = new StockPriceChart(m.price, actions, m.chart, params);
    m.chart.setState = [this] {
      ++m.repaints;
      surface->rebuild();
    };
    m.price.setState = m.chart.setState;
    keys = new KLineHotkeyContainer(surface, [this]() -> KLineActionController* { return &actions; });
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(keys);
    window.resize(1000, 620);
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
    ASSERT_TRUE(test::waitUntil([&] { return surface->painter() != nullptr; }, 3000));
    test::drainEvents(4);
  }

  QPoint global(QPointF local) const { return surface->paintArea()->mapToGlobal(local.toPoint()); }
  static void xdo(QStringList args) { ASSERT_TRUE(test::xdotool(args)); }
  void moveTo(QPointF local) {
    const QPoint p = global(local);
    xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
    QTest::qWait(40);
  }
  void settle() {
    QTest::qWait(60);
    test::drainEvents(4);
  }
  double slot() const { return surface->painter()->elementWidth(); }
  double step() const { return surface->painter()->elementWidth() + surface->painter()->elementGap(); }

  ChartModels m;
  KLineActionControllerImpl actions{m.chart, m.price};
  QWidget window;
  StockPriceChart* surface = nullptr;
  KLineHotkeyContainer* keys = nullptr;
  int loadMoreAsked = 0;
};

TEST_F(ChartX11, HoverShowsTheCrossLineAndADoubleClickFixesIt) {
  moveTo({400, 200});
  ASSERT_TRUE(test::waitUntil([&] { return m.chart.state.showCrossLine; }, 2000));
  EXPECT_EQ(m.chart.state.crossLineX, 400);
  moveTo({500, 220});
  EXPECT_TRUE(test::waitUntil([&] { return m.chart.state.crossLineX == 500; }, 2000));
  xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
       QStringLiteral("60"), QStringLiteral("1")});
  ASSERT_TRUE(test::waitUntil([&] { return m.chart.state.internalState.isCrossLineFixed; }, 2000));
  moveTo({300, 150});
  settle();
  EXPECT_EQ(m.chart.state.crossLineX, 500);  // fixed: hovering leaves it
  xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
       QStringLiteral("60"), QStringLiteral("1")});
  ASSERT_TRUE(test::waitUntil([&] { return !m.chart.state.internalState.isCrossLineFixed; }, 2000));
  EXPECT_EQ(m.chart.state.crossLineX, 300);  // released at the last hovered point
  // Leaving the chart hides the line.
  const QPoint outside = window.mapToGlobal(QPoint(500, 700));
  xdo({QStringLiteral("mousemove"), QString::number(outside.x()), QString::number(outside.y())});
  EXPECT_TRUE(test::waitUntil([&] { return !m.chart.state.showCrossLine; }, 2000));
}

TEST_F(ChartX11, TheWheelZoomsBySlotsAndShiftWheelScrolls) {
  moveTo({450, 250});
  const Window start = m.window();
  xdo({QStringLiteral("click"), QStringLiteral("4")});  // up: wider
  ASSERT_TRUE(test::waitUntil([&] { return m.window() != start; }, 2000));
  EXPECT_EQ(m.window(), (Window{start.first - 1, start.second + 1}));
  xdo({QStringLiteral("click"), QStringLiteral("5")});  // down: narrower again
  ASSERT_TRUE(test::waitUntil([&] { return m.window() == start; }, 2000));
  settle();
  xdo({QStringLiteral("keydown"), QStringLiteral("shift")});
  xdo({QStringLiteral("click"), QStringLiteral("4")});
  xdo({QStringLiteral("keyup"), QStringLiteral("shift")});
  ASSERT_TRUE(test::waitUntil([&] { return m.window().first < start.first; }, 2000));
  // A notch is 20 px: whole slots of it, towards older bars.
  const int slots = int(std::floor(20.0 / step()));
  EXPECT_EQ(m.window(), (Window{start.first - slots, start.second - slots}));
}

TEST_F(ChartX11, DraggingOneSlotShowsOneOlderBarAndAFlingStopsAtTheOldest) {
  const Window start = m.window();
  const QPointF from(300.5, 250);
  moveTo(from);
  xdo({QStringLiteral("mousedown"), QStringLiteral("1")});
  QTest::qWait(40);
  moveTo(from + QPointF(30, 0));  // past the drag distance: anchors
  QTest::qWait(200);
  moveTo(from + QPointF(30 + slot(), 0));
  QTest::qWait(200);
  xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
  settle();
  EXPECT_EQ(m.window(), (Window{start.first - 1, start.second - 1}));
  EXPECT_FALSE(m.chart.state.flingController);

  // A quick throw to the right runs on to the oldest bar, then asks for more.
  m.chart.state.startIndex = 30;
  m.chart.state.endIndex = 120;
  surface->rebuild();
  settle();
  loadMoreAsked = 0;
  moveTo(from);
  xdo({QStringLiteral("mousedown"), QStringLiteral("1")});
  for (int i = 1; i <= 5; ++i) {
    const QPoint p = global(from + QPointF(60.0 * i, 0));
    xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
  }
  xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
  ASSERT_TRUE(test::waitUntil([&] { return m.chart.state.startIndex == 0 && !m.chart.state.flingController; }, 4000))
      << m.chart.state.startIndex;
  EXPECT_TRUE(test::waitUntil([&] { return loadMoreAsked > 0; }, 2000));
}

TEST_F(ChartX11, ZoomButtonsActOnThePress) {
  const Window start = m.window();
  QWidget* zoomIn = surface->mainHeader()->buttons()->button(MainHeaderEvent::zoomIn);
  ASSERT_TRUE(zoomIn->isVisible());
  const QPoint at = zoomIn->mapToGlobal(zoomIn->rect().center());
  xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
  QTest::qWait(40);
  xdo({QStringLiteral("mousedown"), QStringLiteral("1")});
  ASSERT_TRUE(test::waitUntil([&] { return m.window() != start; }, 2000));
  EXPECT_EQ(m.window(), (Window{start.first + 3, start.second - 3}));
  xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
  settle();
  EXPECT_EQ(m.window(), (Window{start.first + 3, start.second - 3}));  // the release adds nothing
  QWidget* zoomOut = surface->mainHeader()->buttons()->button(MainHeaderEvent::zoomOut);
  const QPoint out = zoomOut->mapToGlobal(zoomOut->rect().center());
  xdo({QStringLiteral("mousemove"), QString::number(out.x()), QString::number(out.y()), QStringLiteral("click"),
       QStringLiteral("1")});
  ASSERT_TRUE(test::waitUntil([&] { return m.window() == start; }, 2000));
}

TEST_F(ChartX11, AClickThenTheArrowKeysMoveTheCrossLineAndZoom) {
  moveTo({405, 200});
  xdo({QStringLiteral("click"), QStringLiteral("1")});
  ASSERT_TRUE(test::waitUntil([&] { return keys->hasFocus(); }, 2000));
  ASSERT_TRUE(test::waitUntil([&] { return m.chart.state.showCrossLine; }, 2000));
  const double x = m.chart.state.crossLineX;
  const double w = actions.elementWidth();
  xdo({QStringLiteral("key"), QStringLiteral("Left")});
  ASSERT_TRUE(test::waitUntil([&] { return m.chart.state.crossLineX != x; }, 2000));
  EXPECT_NEAR(m.chart.state.crossLineX, x - w, 1e-6);
  xdo({QStringLiteral("key"), QStringLiteral("Right")});
  ASSERT_TRUE(test::waitUntil([&] { return m.chart.state.crossLineX == x; }, 2000));
  const Window start = m.window();
  xdo({QStringLiteral("key"), QStringLiteral("Up")});
  ASSERT_TRUE(test::waitUntil([&] { return m.window() != start; }, 2000));
  EXPECT_EQ(m.window(), (Window{start.first + 3, start.second - 3}));
  xdo({QStringLiteral("key"), QStringLiteral("Down")});
  EXPECT_TRUE(test::waitUntil([&] { return m.window() == start; }, 2000));
}

}  // namespace
}  // namespace qorvi::kline
