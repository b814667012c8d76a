#include "app/module/utils/kline_chart/component/event/kline_action_controller_impl.h"
#include "app/module/utils/kline_chart/component/event/kline_hotkey_container.h"
#include "app/module/utils/kline_chart/component/utils/kline_compute_state.h"
#include "async/blocking_wait.h"
#include "async/completer.h"
#include "chart_fixture.h"

#include <QKeyEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

using testing::barList;
using testing::ChartModels;
using Window = std::pair<int, int>;

// The chart's load-more as the component wires it: older bars in front of
// the shown ones, answered when the test says so.
struct OlderBars {
  ChartModels& m;
  async::Completer<KlineList> answer;
  int asked = 0;
  std::optional<KlineReq> lastReq;

  LoadMoreHandler handler() {
    return [this](KlineReq req) -> QCoro::Task<KlineList> {
      ++asked;
      lastReq = req;
      const auto future = answer.future();
      KlineList older = co_await future;
      if (!older.empty()) {
        KlineList merged = older;
        merged.insert(merged.end(), m.price.state.klineData->begin(), m.price.state.klineData->end());
        m.price.state.klineData = std::make_shared<const KlineBars>(std::move(merged));
      }
      co_return older;
    };
  }
};

TEST(KLineActionController, LoadMoreThresholdFollowsTheListLength) {
  for (const auto& [n, threshold] : {std::pair{100, 50}, {300, 60}, {1000, 100}, {20, 50}}) {
    EXPECT_EQ(KLineActionControllerImpl::loadMoreThreshold(n), threshold) << n;
    for (const int start : {threshold, threshold + 1}) {
      ChartModels m;
      OlderBars older{m};
      m.chart.state.loadMoreHandler = older.handler();
      m.show(barList(n), start, start + 30, n);
      KLineActionControllerImpl actions(m.chart, m.price);
      auto task = actions.handleLoadMore();
      EXPECT_EQ(older.asked, start == threshold ? 1 : 0) << n << " at " << start;
      older.answer.complete(KlineList{});
      async::blockingWait(std::move(task));
      EXPECT_FALSE(m.chart.state.isLoadingMore);
    }
  }
}

TEST(KLineActionController, OlderBarsShiftTheWindowOverTheSameBars) {
  ChartModels m;
  OlderBars older{m};
  m.chart.state.loadMoreHandler = older.handler();
  m.show(barList(200), 10, 100, 200);
  KLineActionControllerImpl actions(m.chart, m.price);
  auto first = actions.handleLoadMore();
  EXPECT_TRUE(m.chart.state.isLoadingMore);
  auto second = actions.handleLoadMore();  // one at a time
  async::blockingWait(std::move(second));
  EXPECT_EQ(older.asked, 1);
  m.repaints = 0;
  const KlineVOPtr shownFirst = m.bars()[10];
  older.answer.complete(*barList(150, 0, QDate(2023, 1, 2)));
  async::blockingWait(std::move(first));
  EXPECT_EQ(m.window(), (Window{160, 250}));
  EXPECT_EQ(m.chart.state.maxLength, 350);
  EXPECT_EQ(m.bars()[160], shownFirst);
  EXPECT_FALSE(m.chart.state.isLoadingMore);
  EXPECT_EQ(m.repaints, 1);
}

TEST(KLineActionController, NothingOlderChangesNothing) {
  ChartModels m;
  OlderBars older{m};
  m.chart.state.loadMoreHandler = older.handler();
  m.show(barList(200), 10, 100, 200);
  KLineActionControllerImpl actions(m.chart, m.price);
  auto task = actions.handleLoadMore();
  older.answer.complete(KlineList{});
  async::blockingWait(std::move(task));
  EXPECT_EQ(m.window(), (Window{10, 100}));
  EXPECT_EQ(m.chart.state.maxLength, 200);
  EXPECT_EQ(m.repaints, 0);
}

TEST(KLineActionController, TimeSharingNeverLoadsMore) {
  ChartModels m(testing::dayReq(QStringLiteral("00700.hk"), KlineType::trend));
  OlderBars older{m};
  m.chart.state.loadMoreHandler = older.handler();
  m.show(barList(200), 0, 90, 200);
  KLineActionControllerImpl actions(m.chart, m.price);
  async::blockingWait(actions.handleLoadMore());
  EXPECT_EQ(older.asked, 0);
  EXPECT_FALSE(m.chart.state.isLoadingMore);
}

TEST(KLineActionController, AnAnswerAfterAPeriodSwitchIsDropped) {
  ChartModels m;
  OlderBars older{m};
  m.chart.state.loadMoreHandler = older.handler();
  m.show(barList(200), 10, 100, 200);
  KLineActionControllerImpl actions(m.chart, m.price);
  auto task = actions.handleLoadMore();
  // The user switches to weekly bars while the day bars are on their way.
  KlineReq week = m.chart.state.klineReq;
  week.type = KlineType::week;
  m.chart.action.setKlineReq(week);
  m.show(barList(120), 30, 120, 120);
  m.repaints = 0;
  older.answer.complete(*barList(150, 0, QDate(2023, 1, 2)));
  async::blockingWait(std::move(task));
  EXPECT_EQ(m.window(), (Window{30, 120}));
  EXPECT_EQ(m.chart.state.maxLength, 120);
  EXPECT_FALSE(m.chart.state.isLoadingMore);
  EXPECT_EQ(m.repaints, 0);
  EXPECT_EQ(older.lastReq->type, KlineType::day);
}

TEST(KLineActionController, AFailedLoadMoreClearsTheFlagAndPassesTheFailureOn) {
  ChartModels m;
  m.chart.state.loadMoreHandler = [](KlineReq) -> QCoro::Task<KlineList> {
    throw std::runtime_error("network");
    co_return KlineList{};
  };
  m.show(barList(200), 10, 100, 200);
  KLineActionControllerImpl actions(m.chart, m.price);
  EXPECT_THROW(async::blockingWait(actions.handleLoadMore()), std::runtime_error);
  EXPECT_FALSE(m.chart.state.isLoadingMore);
  EXPECT_EQ(m.window(), (Window{10, 100}));
}

TEST(KLineActionController, ControllerGoneBeforeTheAnswerTouchesNothing) {
  ChartModels m;
  OlderBars older{m};
  m.chart.state.loadMoreHandler = older.handler();
  m.show(barList(200), 10, 100, 200);
  auto actions = std::make_unique<KLineActionControllerImpl>(m.chart, m.price);
  auto task = actions->handleLoadMore();
  actions.reset();
  older.answer.complete(*barList(150, 0, QDate(2023, 1, 2)));
  async::blockingWait(std::move(task));
  EXPECT_EQ(m.window(), (Window{10, 100}));
}

TEST(KLineActionController, WindowWidthAndIndexWithoutACanvasChangeNothing) {
  ChartModels m;
  m.show(barList(100), 10, 100, 100);
  KLineActionControllerImpl actions(m.chart, m.price);
  EXPECT_EQ(actions.getStartEndIndex(), (std::pair{100, 10}));
  m.chart.state.startIndex = 120;
  m.chart.state.endIndex = 300;
  EXPECT_EQ(actions.getStartEndIndex(), (std::pair{100, 99}));
  m.chart.state.startIndex = 10;
  m.chart.state.endIndex = 100;
  // Before the first paint the canvas is 0 wide.
  EXPECT_EQ(actions.elementWidth(), 0.0);
  EXPECT_EQ(actions.xIndexInData(50, actions.elementWidth()), -1);
  m.chart.state.showCrossLine = true;
  m.chart.state.crossLineX = 300;
  m.repaints = 0;
  actions.crossLineMoveLeft();
  actions.crossLineMoveRight();
  EXPECT_EQ(m.chart.state.crossLineX, 300);
  EXPECT_EQ(m.window(), (Window{10, 100}));
  EXPECT_EQ(m.repaints, 0);
  m.chart.state.canvasSize = QSizeF(900, 400);
  EXPECT_EQ(actions.elementWidth(), 10.0);
  EXPECT_EQ(actions.xIndexInData(55, 10), 15);
  KlineList store;
  const auto window = m.bars().range(10, 100, store);
  EXPECT_EQ(actions.yAxisWidth(), YAxisWidthCalculator::calculate(m.chart.state.config, window, false,
                                                                   KlineMarket::hk, SecurityType::stock));
}

struct CrossLineCase {
  const char* what;
  int start;
  double slot;  // where the line stands, in slots from the window's left
  bool left;
  Window window;
  double slotAfter;
};

TEST(KLineActionController, ArrowKeysMoveTheCrossLineOrTheWindowAtItsEdges) {
  // 90 slots of 10 px over 100 real bars; the last real bar is index 99.
  const CrossLineCase cases[] = {
      {"left in the middle", 5, 40.5, true, {5, 95}, 39.5},
      {"left in the first slot scrolls", 5, 0.5, true, {4, 94}, 0.5},
      {"left in the first slot at slot 0 stays", 0, 0.5, true, {0, 90}, 0.5},
      {"left right of the last real bar lands one bar before it", 30, 80.5, true, {30, 120}, 68.5},
      {"right in the middle", 5, 40.5, false, {5, 95}, 41.5},
      {"right in the last slot scrolls", 5, 89.5, false, {6, 96}, 89.5},
      {"right on the last real bar stays", 10, 89.5, false, {10, 100}, 89.5},
  };
  for (const CrossLineCase& c : cases) {
    ChartModels m;
    m.show(barList(100, 20), c.start, c.start + 90, 120);
    m.chart.state.canvasSize = QSizeF(900, 400);
    KLineActionControllerImpl actions(m.chart, m.price);
    const double a = actions.yAxisWidth();
    m.chart.state.showCrossLine = true;
    m.chart.state.crossLineX = a + c.slot * 10;
    if (c.left) {
      actions.crossLineMoveLeft();
    } else {
      actions.crossLineMoveRight();
    }
    EXPECT_EQ(m.window(), c.window) << c.what;
    EXPECT_NEAR(m.chart.state.crossLineX, a + c.slotAfter * 10, 1e-9) << c.what;
  }
}

TEST(KLineActionController, ArrowKeysWithoutACrossLineDoNothing) {
  ChartModels m;
  m.show(barList(100), 5, 95, 100);
  m.chart.state.canvasSize = QSizeF(900, 400);
  m.chart.state.crossLineX = 300;
  KLineActionControllerImpl actions(m.chart, m.price);
  actions.crossLineMoveLeft();
  actions.crossLineMoveRight();
  EXPECT_EQ(m.chart.state.crossLineX, 300);
  EXPECT_EQ(m.repaints, 0);
}

TEST(KLineActionController, ZoomStepsAreThreeSlotsPerSide) {
  ChartModels m;
  m.show(barList(200), 50, 140, 200);
  KLineActionControllerImpl actions(m.chart, m.price);
  actions.zoomIn();
  EXPECT_EQ(m.window(), (Window{53, 137}));
  actions.zoomOut();
  actions.zoomOut();
  EXPECT_EQ(m.window(), (Window{47, 143}));
  actions.recoverZoom();
  EXPECT_EQ(m.window(), (Window{110, 205}));
}

// Counts what the keys ask of the chart.
struct RecordingActions final : KLineActionController {
  QStringList calls;
  void zoomIn() override { calls << "zoomIn"; }
  void zoomOut() override { calls << "zoomOut"; }
  void recoverZoom() override { calls << "recoverZoom"; }
  void crossLineMoveLeft() override { calls << "left"; }
  void crossLineMoveRight() override { calls << "right"; }
  QCoro::Task<void> handleLoadMore() override { co_return; }
  [[nodiscard]] std::pair<int, int> getStartEndIndex() const override { return {0, 0}; }
  [[nodiscard]] double elementWidth() const override { return 0; }
  [[nodiscard]] double yAxisWidth() const override { return 0; }
  [[nodiscard]] int xIndexInData(double, double) const override { return 0; }
};

bool press(QWidget& w, int key, bool autoRepeat = false, QEvent::Type type = QEvent::KeyPress) {
  QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
  e.ignore();
  QCoreApplication::sendEvent(&w, &e);
  return e.isAccepted();
}

TEST(KLineHotkeyContainer, ArrowKeysReachTheChartOnlyWhileEnabled) {
  RecordingActions actions;
  KLineActionController* attached = nullptr;
  KLineHotkeyContainer box(new QLabel(QStringLiteral("chart")), [&] { return attached; });
  // Not attached yet: handled, nothing asked.
  EXPECT_TRUE(press(box, Qt::Key_Up));
  attached = &actions;
  EXPECT_TRUE(press(box, Qt::Key_Up));
  EXPECT_TRUE(press(box, Qt::Key_Down, true));  // auto-repeat counts
  EXPECT_TRUE(press(box, Qt::Key_Left));
  EXPECT_TRUE(press(box, Qt::Key_Right));
  EXPECT_FALSE(press(box, Qt::Key_A));
  EXPECT_FALSE(press(box, Qt::Key_Up, false, QEvent::KeyRelease));
  EXPECT_EQ(actions.calls, (QStringList{"zoomIn", "zoomOut", "left", "right"}));
  box.setKeysEnabled(false);
  EXPECT_FALSE(press(box, Qt::Key_Up));
  EXPECT_EQ(actions.calls.size(), 4);
}

}  // namespace
}  // namespace qorvi::kline
