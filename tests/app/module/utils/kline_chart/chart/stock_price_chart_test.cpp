// The chart surface offscreen: cross line, wheel, drags, pinch, fling and the
// zoom buttons, driven through its handlers and through synthetic pointer
// events on its paint area, on a fake clock.
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"

#include "../kline_fixture.h"
#include "app/module/utils/kline_chart/component/chart/breathing_light_widget.h"
#include "app/module/utils/kline_chart/component/chart/kline_fling.h"
#include "app/module/utils/kline_chart/component/event/kline_action_controller_impl.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/log/qorv_log.h"
#include "chart_fixture.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"
#include "json/json.h"
#include "statistic/basic_info.h"
#include "statistic/statistics_manager.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScopeGuard>
#include <QScreen>
#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

using std::chrono::milliseconds;
using testing::barList;
using testing::ChartModels;
using WindowStockPriceChart = std::pair<int, int>;

class SurfaceTest : public ::testing::Test {
protected:
  void make(KlineReq req = testing::dayReq(), std::optional<bool> gestures = std::nullopt,
            std::optional<bool> light = std::nullopt, std::shared_ptr<RenderCacheManager> cache = nullptr) {
    surface.reset();
    actions.reset();
    m = std::make_unique<ChartModels>(req);
    m->chart.state.loadMoreHandler = [this](KlineReq) -> QCoro::Task<KlineList> {
      ++loadMoreAsked;
      co_return KlineList{};
    };
    actions = std::make_unique<KLineActionControllerImpl>(m->chart, m->price);
    StockPriceChart::Params params;
    params.isGestureEnabled = gestures;
    params.isBreathingLightEnabled = light;
    params.theme = testing::lightTheme();
    params.renderCacheManager = std::move(cache);
    surface = std::make_unique<StockPriceChart>(m->price, *actions, m->chart, params, nullptr, time);
    m->chart.setState = [this] {
      ++m->repaints;
      surface->rebuild();
    };
    m->price.setState = m->chart.setState;
    surface->resize(960, 600);
  }
  // Paints one frame, as the window would.
  void frame() { (void)surface->paintArea()->grab(); }

  void send(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
            Qt::MouseButtons buttons = Qt::LeftButton) {
    QMouseEvent e(type, at, surface->paintArea()->mapToGlobal(at), button, buttons, Qt::NoModifier);
    e.setTimestamp(quint64(time.monotonicMs()));
    QCoreApplication::sendEvent(surface->paintArea(), &e);
  }
  double slot() const { return surface->painter()->elementWidth(); }

  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  std::unique_ptr<ChartModels> m;
  std::unique_ptr<KLineActionControllerImpl> actions;
  std::unique_ptr<StockPriceChart> surface;
  int loadMoreAsked = 0;
};

TEST_F(SurfaceTest, HoverMovesTheCrossLineAndADoubleClickFixesIt) {
  make();
  m->show(barList(200, 6), 100, 190, 206);
  surface->handleEnter({100, 80});
  EXPECT_TRUE(m->chart.state.showCrossLine);
  EXPECT_EQ(m->chart.state.crossLineX, 100);
  surface->handleHover({150, 90});
  EXPECT_EQ(m->chart.state.crossLineX, 150);
  surface->handleDoubleTap();
  EXPECT_TRUE(m->chart.state.internalState.isCrossLineFixed);
  surface->handleHover({300, 60});
  EXPECT_EQ(m->chart.state.crossLineX, 150);  // stays fixed
  surface->handleExit();
  EXPECT_TRUE(m->chart.state.showCrossLine);  // a fixed line survives leaving
  surface->handleDoubleTap();
  EXPECT_FALSE(m->chart.state.internalState.isCrossLineFixed);
  EXPECT_EQ(m->chart.state.crossLineX, 300);  // released at the last hovered point
  EXPECT_EQ(m->chart.state.crossLineY, 60);
  surface->handleExit();
  EXPECT_FALSE(m->chart.state.showCrossLine);
}

// The region of each paint of a widget.
class Painted final : public QObject {
public:
  explicit Painted(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      region += static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }
  int paints = 0;
  QRegion region;
};

// Pixels of two pictures of one size more than 2 apart on some channel.
int differing(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size()) return -1;
  int n = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int col = 0; col < x.width(); ++col) {
      n += std::abs(qRed(p[col]) - qRed(q[col])) > 2 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 2 ||
           std::abs(qBlue(p[col]) - qBlue(q[col])) > 2;
    }
  }
  return n;
}

// A pointer move over an unchanged chart repaints only around the last and
// the next cross line, its labels and the legends' values; the window then
// shows what a full repaint of the chart draws. A wheel step, which moves
// the bars, repaints all of it.
TEST_F(SurfaceTest, AHoverRepaintsOnlyAroundTheCrossLineAndTheWindowShowsTheWholeFrame) {
  make();
  m->show(barList(200, 6), 100, 190, 206);
  surface->show();
  const auto flush = [&] {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(surface.get(), QEvent::UpdateRequest);
  };
  flush();
  surface->handleEnter({100, 80});
  flush();
  Painted painted(surface->paintArea());
  const QRect all = surface->paintArea()->rect();
  for (const QPointF at : {QPointF(300, 120), QPointF(620, 400), QPointF(623, 402), QPointF(900, 60),
                           QPointF(40, 560)}) {
    painted.paints = 0;
    painted.region = QRegion();
    surface->handleHover(at);
    flush();
    ASSERT_EQ(painted.paints, 1) << at.x();
    qint64 area = 0;
    for (const QRect& r : painted.region) area += qint64(r.width()) * r.height();
    EXPECT_LT(area, qint64(all.width()) * all.height() / 4) << at.x();
    const QImage shown = surface->screen()->grabWindow(surface->winId()).toImage();
    const QImage whole = surface->grab().toImage();
    EXPECT_EQ(differing(shown, whole), 0) << at.x();
  }
  painted.region = QRegion();
  surface->handleWheel({0, 20}, false);
  flush();
  EXPECT_EQ(painted.region, QRegion(all));
  EXPECT_EQ(differing(surface->screen()->grabWindow(surface->winId()).toImage(), surface->grab().toImage()), 0);
}

// In the window, through its backing store, the grid's kept rows show what
// rows stroked directly show: after a full paint and after a hover's partial one.
TEST_F(SurfaceTest, KeptGridRowsShowTheSamePixelsInTheWindow) {
  make();
  m->show(barList(200, 6), 100, 190, 206);
  m->chart.state.secondaryIndicators = {SecondaryIndicator::MAVOL, SecondaryIndicator::MACD, SecondaryIndicator::RSI};
  const auto shown = [&](bool kept) {
    StockPriceChart::Params params;
    params.theme = testing::lightTheme();
    params.renderCacheManager = std::make_shared<RenderCacheManager>();
    params.renderCacheManager->setStrokesKept(kept);
    auto chart = std::make_unique<StockPriceChart>(m->price, *actions, m->chart, params, nullptr, time);
    chart->resize(960, 600);
    chart->show();
    return chart;
  };
  auto kept = shown(true);
  auto stroked = shown(false);
  const auto flush = [&] {
    for (StockPriceChart* c : {kept.get(), stroked.get()}) {
      c->rebuild();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(c, QEvent::UpdateRequest);
    }
  };
  const auto window = [](StockPriceChart& c) { return c.screen()->grabWindow(c.winId()).toImage(); };
  flush();
  flush();
  EXPECT_EQ(window(*kept), window(*stroked));
  m->chart.action.setShowCrossLine(true);
  for (const QPointF at : {QPointF(300, 120), QPointF(620, 400), QPointF(40, 560)}) {
    m->chart.action.setLongPressMoveUpdateDetails({at});
    flush();
    EXPECT_EQ(window(*kept), window(*stroked)) << at.x();
  }
}

// The legend bands and the value panel come from their kept pixels while
// the bar they show and the base under them hold (its theme, size, window
// and scale among them): the window shows what drawing them on every frame
// shows, going back to bars seen before, with the horizontal line through
// the panel and clear of it, on both halves, in both themes, zoomed in and
// out and narrower. (Drawn under a repaint's clip of several rectangles,
// antialiased edges blend one step apart from kept pixels drawn without it.)
TEST_F(SurfaceTest, KeptLegendsAndPanelShowTheSamePixelsInTheWindow) {
  make();
  m->show(barList(200, 6), 100, 190, 206);
  m->chart.state.secondaryIndicators = {SecondaryIndicator::MAVOL, SecondaryIndicator::MACD, SecondaryIndicator::RSI};
  std::shared_ptr<RenderCacheManager> keptCache;
  const auto shown = [&](bool kept) {
    StockPriceChart::Params params;
    params.theme = testing::lightTheme();
    params.renderCacheManager = std::make_shared<RenderCacheManager>();
    params.renderCacheManager->setPiecesKept(kept);
    // The pointer of the offscreen screen would enter both and move their cross line.
    params.isGestureEnabled = false;
    if (kept) keptCache = params.renderCacheManager;
    auto chart = std::make_unique<StockPriceChart>(m->price, *actions, m->chart, params, nullptr, time);
    chart->resize(960, 600);
    chart->show();
    return chart;
  };
  auto kept = shown(true);
  auto drawn = shown(false);
  const std::vector<StockPriceChart*> both{kept.get(), drawn.get()};
  const auto window = [](StockPriceChart& c) { return c.screen()->grabWindow(c.winId()).toImage(); };
  const auto flush = [&] {
    for (StockPriceChart* c : both) {
      c->rebuild();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(c, QEvent::UpdateRequest);
    }
  };
  struct Case {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Case> cases{
      {"light", [] {}},
      {"dark", [&] { for (StockPriceChart* c : both) c->setTheme(testing::darkTheme()); }},
      {"zoomed in",
       [&] {
         m->chart.state.startIndex = 140;
         m->chart.state.endIndex = 190;
       }},
      {"narrower", [&] { for (StockPriceChart* c : both) c->resize(780, 560); }},
      {"zoomed out",
       [&] {
         m->chart.state.startIndex = 40;
         m->chart.state.endIndex = 190;
       }},
  };
  const std::vector<QPointF> path{{300, 120}, {302, 121}, {620, 130}, {301, 160}, {700, 420}, {302, 60},
                                  {640, 90},  {300, 120}, {40, 560},  {620, 130}, {621, 240}};
  for (const Case& c : cases) {
    c.apply();
    m->chart.action.setShowCrossLine(false);
    flush();
    flush();
    EXPECT_EQ(differing(window(*kept), window(*drawn)), 0) << c.name;
    m->chart.action.setShowCrossLine(true);
    for (const QPointF at : path) {
      m->chart.action.setLongPressMoveUpdateDetails({at});
      flush();
      EXPECT_EQ(differing(window(*kept), window(*drawn)), 0) << c.name << " at " << at.x() << ", " << at.y();
    }
    EXPECT_GT(keptCache->keptPieceBytes(), 0) << c.name;
  }
}

// A push that replaces the newest bar while the scales hold repaints its
// columns, the latest-price line and the legends, and the window then shows
// what a full repaint draws, with or without a cross line; one that moves
// the main scale repaints everything, one that moves a pane's that pane.
TEST_F(SurfaceTest, APushRepaintsOnlyTheNewestBarWhileTheScalesHold) {
  make(testing::dayReq(), std::nullopt, std::nullopt, std::make_shared<RenderCacheManager>());
  std::vector<KlineVO> candles = testing::dailyCandles(120, QDate(2024, 1, 2));
  const auto withRecords = [](KlineVO& b, double x) {
    for (int p : {5, 10, 20}) b.ma.set(p, b.close + std::sin(x * 0.1 + p));
    for (int p : {5, 10}) b.volumeMa.set(p, 1.2e6 + std::cos(x * 0.1 + p) * 1e5);
    b.macd = MACD{.diff = std::sin(x * 0.2), .dea = std::sin(x * 0.2 - 0.3), .macd = std::sin(x * 0.2) * 0.8};
  };
  for (std::size_t i = 0; i < candles.size(); ++i) withRecords(candles[i], double(i));
  auto list = testing::listOf(std::move(candles));
  auto padded = std::make_shared<KlineList>(*list);
  QDateTime next = padded->back()->time;
  for (int i = 0; i < 6; ++i) {
    next = next.addDays(1);
    padded->push_back(std::make_shared<const KlineVO>(KlineVO::fillXAxis(next)));
  }
  m->show(padded, 36, 126, 126);
  m->chart.state.secondaryIndicators = {SecondaryIndicator::MAVOL, SecondaryIndicator::MACD};
  m->price.state.latestKline = padded->at(119);
  // Inside a window, away from its corner, as a chart sits in a page.
  QWidget page;
  page.resize(1000, 640);
  surface->setParent(&page);
  const auto release = qScopeGuard([&] { surface->setParent(nullptr); });
  surface->move(23, 17);
  page.show();
  const auto flush = [&] {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(surface.get(), QEvent::UpdateRequest);
  };
  m->price.setState();
  flush();
  const QRect all = surface->paintArea()->rect();
  Painted painted(surface->paintArea());
  // The region the push repainted.
  const auto push = [&](double close, double volume, double x) {
    KlineVO b = *m->bars()[119];
    b.close = close;
    b.high = std::max(b.high, close);
    b.low = std::min(b.low, close);
    b.volume = volume;
    for (int p : {5, 10, 20}) b.ma.set(p, close + std::sin(x * 0.1 + p));
    auto bar = std::make_shared<const KlineVO>(b);
    m->price.state.klineData = std::make_shared<const KlineBars>(m->bars().withTail(119, {bar}));
    m->price.state.latestKline = bar;
    painted.paints = 0;
    painted.region = QRegion();
    m->price.setState();
    flush();
    EXPECT_EQ(painted.paints, 1);
    const QRegion region = painted.region;
    const QImage shown = page.screen()->grabWindow(page.winId()).toImage().copy(surface->geometry());
    EXPECT_EQ(differing(shown, surface->grab().toImage()), 0);
    return region;
  };
  const double close = m->bars()[119]->close;
  const auto area = [](const QRegion& region) {
    qint64 n = 0;
    for (const QRect& r : region) n += qint64(r.width()) * r.height();
    return n;
  };
  // No cross line (the legends follow the newest bar), one on an older bar,
  // one on the newest bar (the panel shows its values).
  const double newest = surface->painter()->yAxisWidth() + surface->painter()->elementCenter(119 - 36);
  for (const std::optional<double> cross : {std::optional<double>(), std::optional(600.0), std::optional(newest)}) {
    if (cross) {
      surface->handleEnter({*cross, 120});
    } else {
      m->chart.action.setShowCrossLine(false);
    }
    m->price.setState();
    flush();
    for (const double step : {0.35, -0.2, 0.05}) {
      EXPECT_LT(area(push(close + step, 1.3e6, 119.5 + step)), qint64(all.width()) * all.height() / 4)
          << step << " cross line at " << cross.value_or(-1);
    }
  }
  // A new high of the window moves the main scale: all of it repaints. A
  // volume past the pane's top moves that pane's scale: the pane repaints.
  EXPECT_EQ(push(close + 40, 1.3e6, 119), QRegion(all));
  const QRegion volume = push(close + 40, 9e6, 119);
  EXPECT_TRUE((QRegion(surface->painter()->paneBand(0, 0).toAlignedRect()) - volume).isEmpty());
  EXPECT_LT(area(volume), qint64(all.width()) * all.height() / 2);
}

TEST_F(SurfaceTest, WheelZoomsOneSlotPerSideAndHorizontalWheelScrolls) {
  make();
  m->show(barList(200, 6), 100, 190, 206);
  frame();
  surface->handleWheel({0, -20}, false);  // one notch up: below scale 1, wider
  EXPECT_EQ(m->window(), (WindowStockPriceChart{99, 191}));
  surface->handleWheel({0, 20}, false);  // back above 1: narrower
  EXPECT_EQ(m->window(), (WindowStockPriceChart{100, 190}));
  surface->handleWheel({-3.5 * (slot() + surface->painter()->elementGap()), 0}, true);
  EXPECT_EQ(m->window(), (WindowStockPriceChart{97, 187}));  // leftwards: older bars
}

TEST_F(SurfaceTest, DraggingOneSlotRightShowsOneOlderBar) {
  make();
  m->show(barList(200, 6), 100, 190, 206);
  frame();
  const double w = slot();
  const QPointF start(400.5, 200);
  send(QEvent::MouseButtonPress, start);
  time.advance(milliseconds(400));
  // Past the drag distance: the horizontal drag starts and anchors.
  send(QEvent::MouseMove, start + QPointF(20, 0), Qt::NoButton);
  time.advance(milliseconds(400));
  send(QEvent::MouseMove, start + QPointF(20 + w, 0), Qt::NoButton);
  EXPECT_EQ(m->window(), (WindowStockPriceChart{99, 189}));
  time.advance(milliseconds(400));
  send(QEvent::MouseButtonRelease, start + QPointF(20 + w, 0), Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(m->chart.state.flingController);  // a slow release does not fling
  EXPECT_TRUE(m->chart.state.tapDowns.empty());
  EXPECT_FALSE(m->chart.state.keepStartOnScale);
}

TEST_F(SurfaceTest, AVerticalDragZoomsAndATimeSharingChartDoesNotScroll) {
  make(testing::dayReq(QStringLiteral("00700.hk"), KlineType::trend));
  m->show(testing::listOf(testing::oneDay(KlineMarket::hk, QDate(2024, 3, 4))), 10, 100, 400);
  frame();
  ASSERT_NE(surface->breathingLight(), nullptr);
  EXPECT_FALSE(surface->mainHeader()->isVisibleTo(surface.get()));
  const QPointF start(300, 200);
  send(QEvent::MouseButtonPress, start);
  send(QEvent::MouseMove, start + QPointF(60, 0), Qt::NoButton);
  send(QEvent::MouseMove, start + QPointF(120, 0), Qt::NoButton);
  send(QEvent::MouseButtonRelease, start + QPointF(120, 0), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(m->window(), (WindowStockPriceChart{10, 100}));
  send(QEvent::MouseButtonPress, start);
  send(QEvent::MouseMove, start + QPointF(0, 30), Qt::NoButton);
  EXPECT_GT(m->chart.state.scale, 1.0);
  EXPECT_EQ(m->window(), (WindowStockPriceChart{11, 99}));
  send(QEvent::MouseButtonRelease, start + QPointF(0, 30), Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(m->chart.state.tapDowns.empty());
}

TEST_F(SurfaceTest, FewBarsNeitherScrollNorLoadMore) {
  make();
  m->show(barList(25, 70), 0, 95, 95);
  frame();
  surface->handleTapDown(0, {400, 100});
  surface->handleHorizontalDragStart();
  DragUpdateDetails d;
  for (const double x : {400.0, 600.0, 800.0}) {
    d.localPosition = {x, 100};
    surface->handleHorizontalDragUpdate(d);
  }
  EXPECT_EQ(m->window(), (WindowStockPriceChart{0, 95}));
  QCoreApplication::processEvents();
  EXPECT_EQ(loadMoreAsked, 0);
}

TEST_F(SurfaceTest, TwoPointersZoomTowardsTheMovingOne) {
  struct Case {
    double x;
    WindowStockPriceChart after;
  };
  for (const Case c : {Case{290, {102, 188}}, Case{110, {98, 192}}}) {
    make();
    m->show(barList(400, 6), 100, 190, 406);
    frame();
    surface->handleTapDown(1, {100, 100});
    surface->handleTapDown(2, {300, 100});
    DragUpdateDetails d;
    d.localPosition = {c.x, 100};
    d.primaryDelta = 2.4;
    surface->handleHorizontalDragUpdate(d);
    EXPECT_EQ(m->window(), c.after) << c.x;
  }
}

TEST_F(SurfaceTest, AFastReleaseFlingsToTheOldestBarThenAsksForMore) {
  make();
  m->show(barList(200, 6), 20, 110, 206);
  frame();
  const QPointF start(300.5, 200);
  send(QEvent::MouseButtonPress, start);
  for (int i = 1; i <= 6; ++i) {
    time.advance(milliseconds(16));
    send(QEvent::MouseMove, start + QPointF(20.0 * i, 0), Qt::NoButton);
  }
  const int afterDrag = m->chart.state.startIndex;
  send(QEvent::MouseButtonRelease, start + QPointF(120, 0), Qt::LeftButton, Qt::NoButton);
  ASSERT_TRUE(m->chart.state.flingController);
  loadMoreAsked = 0;
  for (int i = 0; i < 100 && m->chart.state.flingController; ++i) time.advance(milliseconds(16));
  EXPECT_FALSE(m->chart.state.flingController);
  EXPECT_LT(m->chart.state.startIndex, afterDrag);
  EXPECT_EQ(m->chart.state.startIndex, 0);  // stopped at the oldest bar
  QCoreApplication::processEvents();
  EXPECT_GE(loadMoreAsked, 1);
}

TEST_F(SurfaceTest, APressStopsTheFlingAndSoDoesTheChartGoing) {
  make();
  m->show(barList(400, 6), 300, 390, 406);
  frame();
  KLineFlingParams params{400, 900, 8};
  startFling(m->chart, m->price, frame::FrameClock::of(surface.get()), time, params, {});
  time.advance(milliseconds(48));
  ASSERT_TRUE(m->chart.state.flingController);
  surface->handleTapDown(0, {10, 10});
  EXPECT_FALSE(m->chart.state.flingController);
  const WindowStockPriceChart stopped = m->window();
  time.advance(milliseconds(500));
  EXPECT_EQ(m->window(), stopped);
  // A fling running when the chart goes ends with it.
  startFling(m->chart, m->price, frame::FrameClock::of(surface.get()), time, params, [this] { ++loadMoreAsked; });
  time.advance(milliseconds(48));
  surface.reset();
  actions.reset();
  m.reset();
  time.advance(milliseconds(1000));
  QCoreApplication::processEvents();
  EXPECT_EQ(loadMoreAsked, 0);
}

TEST_F(SurfaceTest, WithoutGesturesOnlyTheZoomButtonsAct) {
  make(testing::dayReq(), false);
  m->show(barList(200, 6), 100, 190, 206);
  frame();
  EXPECT_FALSE(surface->handlesInput());
  send(QEvent::MouseButtonPress, {400, 200});
  send(QEvent::MouseMove, {500, 200}, Qt::NoButton);
  send(QEvent::MouseButtonRelease, {500, 200}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(m->window(), (WindowStockPriceChart{100, 190}));
  EXPECT_TRUE(m->chart.state.tapDowns.empty());
  QWidget* zoomIn = surface->mainHeader()->buttons()->button(MainHeaderEvent::zoomIn);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 7), zoomIn->mapToGlobal(QPointF(7, 7)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(zoomIn, &press);
  EXPECT_EQ(m->window(), (WindowStockPriceChart{103, 187}));  // on the press itself
}

TEST_F(SurfaceTest, TheBreathingLightOnlyOverEnabledTimeSharing) {
  struct Case {
    KlineType type;
    std::optional<bool> enabled;
    bool loading;
    bool light;
  };
  for (const Case c : {Case{KlineType::trend, std::nullopt, false, true}, {KlineType::trend5, true, false, true},
                       {KlineType::trend, false, false, false}, {KlineType::trend, std::nullopt, true, false},
                       {KlineType::day, std::nullopt, false, false}}) {
    auto req = testing::dayReq(QStringLiteral("00700.hk"), c.type);
    req.isLoading = c.loading;
    make(req, std::nullopt, c.enabled);
    EXPECT_EQ(surface->breathingLight() != nullptr, c.light) << int(c.type);
    EXPECT_EQ(surface->mainHeader()->isVisibleTo(surface.get()), !isTrendType(c.type)) << int(c.type);
  }
}

// The zoom buttons write their click records.
class SurfaceRecordsTest : public SurfaceTest {
protected:
  void SetUp() override {
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { console << line; });
    statistic::RecordContext::shared().setFacts(
        statistic::DeviceFacts{u"p"_qs, u"1"_qs, u"1.0"_qs, u"desk"_qs, u"X1"_qs, u"12"_qs, {}});
    statistic::StatisticsManager::init(false, QString(), QString());
  }
  void TearDown() override {
    statistic::StatisticsManager::shutdown();
    app_core::QORVLog::logger().reset();
  }
  std::vector<Json> clicks() const {
    std::vector<Json> out;
    for (const QString& line : console) {
      const qsizetype from = line.indexOf(u'{');
      const qsizetype to = line.lastIndexOf(u'}');
      if (from < 0 || to < from) continue;
      if (auto j = json::parse(line.mid(from, to - from + 1).toUtf8()); j && j->value("type", "") == "click") {
        out.push_back(*j);
      }
    }
    return out;
  }
  QStringList console;
};

TEST_F(SurfaceRecordsTest, ZoomButtonsActAndRecordMinusForInAndPlusForOut) {
  make();
  m->show(barList(200, 6), 100, 190, 206);
  surface->handleHeaderEvent(MainHeaderEvent::zoomIn);
  EXPECT_EQ(m->window(), (WindowStockPriceChart{103, 187}));
  surface->handleHeaderEvent(MainHeaderEvent::zoomOut);
  surface->handleHeaderEvent(MainHeaderEvent::zoomOut);
  EXPECT_EQ(m->window(), (WindowStockPriceChart{97, 193}));
  surface->handleHeaderEvent(MainHeaderEvent::recovery);
  EXPECT_EQ(m->window(), (WindowStockPriceChart{116, 206}));
  const auto records = clicks();
  ASSERT_EQ(records.size(), 3u);
  const std::string dump = records[0].dump();
  EXPECT_NE(dump.find("clickKlineZoom"), std::string::npos) << dump;
  EXPECT_NE(records[0].dump().find("\"-\""), std::string::npos) << records[0].dump();
  EXPECT_NE(records[1].dump().find("\"+\""), std::string::npos) << records[1].dump();
}

}  // namespace
}  // namespace qorvi::kline

namespace qorvi::kline {
namespace {

// The surface painted in both themes: the zoom block in the header colour at
// the top right with its three glyphs inked on it.
// The chart speaks the terminal's language whatever the machine's locale, and
// a switch repaints it at once.
TEST_F(SurfaceTest, TextsFollowTheTerminalsLanguageAndASwitchRepaints) {
  l10n::L10nProvider& language = l10n::L10nProvider::shared();
  const l10n::AppLocale chosen = language.locale();
  const QLocale machine;
  const auto restore = qScopeGuard([&] {
    language.setLocale(chosen);
    QLocale::setDefault(machine);
  });
  // LANG=C.UTF-8: the machine names no Chinese script at all.
  QLocale::setDefault(QLocale::c());
  language.setLocale(l10n::AppLocale::zhCN());
  make();
  m->show(barList(60), 0, 60, 60);
  int paints = 0;
  struct PaintCounter final : QObject {
    explicit PaintCounter(int& n) : count(n) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++count;
      return false;
    }
    int& count;
  } counter(paints);
  surface->paintArea()->installEventFilter(&counter);
  surface->show();
  ASSERT_TRUE(test::waitUntil([&] { return paints > 0; }));
  const auto legend = [&] {
    std::unique_ptr<StockCandlePainter> next = surface->buildPainter();
    return testing::record(*next, surface->paintArea()->size()).joined(0, 36);
  };
  EXPECT_TRUE(legend().contains(QStringLiteral("不复权"))) << legend().toStdString();

  const int before = paints;
  language.setLocale(l10n::AppLocale::zhHK());
  EXPECT_TRUE(test::waitUntil([&] { return paints > before; }));
  EXPECT_TRUE(legend().contains(QStringLiteral("不複權"))) << legend().toStdString();
  EXPECT_EQ(surface->painter()->multiLang(), KLineMultiLang::HKLang());
  language.setLocale(l10n::AppLocale::zhCN());
  EXPECT_TRUE(legend().contains(QStringLiteral("不复权"))) << legend().toStdString();
  surface->paintArea()->removeEventFilter(&counter);
}

TEST_F(SurfaceTest, PaintsTheZoomBlockAndTheChartInBothThemes) {
  for (const bool dark : {false, true}) {
    make();
    const KLineTheme theme = dark ? testing::darkTheme() : testing::lightTheme();
    surface->setTheme(theme);
    m->show(barList(200, 6), 100, 190, 206);
    surface->show();
    const QImage image = surface->grab().toImage();
    const int right = image.width();
    // The block's left edge, above the glyphs.
    EXPECT_EQ(image.pixelColor(right - KLineScaleButtonsStyle::kBlockWidth + 2, 1).rgb(), theme.headerTextColor.rgb())
        << dark;
    int inked = 0;
    for (int x = right - KLineScaleButtonsStyle::kBlockWidth; x < right; ++x) {
      for (int y = 0; y < KLineScaleButtonsStyle::kHeaderHeight; ++y) {
        if (image.pixelColor(x, y).rgb() != theme.headerTextColor.rgb()) ++inked;
      }
    }
    EXPECT_GT(inked, 30) << dark;
    surface->hide();
  }
}

}  // namespace
}  // namespace qorvi::kline
