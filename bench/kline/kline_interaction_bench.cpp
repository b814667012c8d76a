// UI-thread cost of the chart's interaction, from the input to the painted
// frame, on a shown 1440 × 860 surface over 1,000 day bars (135 in view, MA
// and four panes). A frame is what the window does after the models
// notified: the chart's rebuild, then the window's update request, which
// paints the dirty part of the surface into the window's backing store and
// flushes it. Budgets: a wheel step or a fling step to its painted frame
// ≤ 4 ms, with at most one scroll per frame; hover to the repainted cross
// line ≤ 2 ms. "scrolls/frame" of the fling case must stay ≤ 1;
// "painted_share" is the part of the surface a frame painted. A push that
// replaces the newest bar, to its frame, against the same push repainting
// the whole surface, shows what the feed's frames cost on the UI thread.
#include "app/module/utils/kline_chart/component/chart/kline_fling.h"
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"
#include "app/module/utils/kline_chart/component/event/kline_action_controller_impl.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::kline;

std::shared_ptr<const KlineList> candles(int n) {
  auto list = std::make_shared<KlineList>();
  QDateTime t(QDate(2019, 1, 2), QTime());
  double previous = 100;
  for (int i = 0; i < n; ++i) {
    const double close = 100 + 10 * std::sin(i * 0.15) + (i % 7) * 0.3;
    const double open = previous + ((i % 3) - 1) * 0.4;
    KlineVO bar(t, std::max(open, close) + 1, std::min(open, close) - 1, open, close, previous, 1.0e6 + (i % 11) * 1e5,
                1.0e8 + i * 1.0e6);
    for (int p : PeriodValues::kPeriods) bar.ma.set(p, close + std::sin(i * 0.1 + p) * 2);
    bar.macd = MACD{.diff = std::sin(i * 0.2), .dea = std::sin(i * 0.2 - 0.3), .macd = std::sin(i * 0.2) * 0.8};
    list->push_back(std::make_shared<const KlineVO>(std::move(bar)));
    previous = close;
    t = t.addDays(1);
  }
  return list;
}

// Counts the paints of a widget and the pixels they covered.
class PaintCount final : public QObject {
public:
  explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) pixels += double(r.width()) * r.height();
    }
    return false;
  }
  void reset() {
    paints = 0;
    pixels = 0;
  }
  std::int64_t paints = 0;
  double pixels = 0;
};

// Wall time of each input-to-frame step, for the median and the 95th
// percentile beside the mean. Run with QT_SCALE_FACTOR=2 for the figures at a
// device pixel ratio of 2.
class FrameTimes final {
public:
  void start() { _timer.start(); }
  void stop() { _ms.push_back(double(_timer.nsecsElapsed()) / 1e6); }
  void report(benchmark::State& state) {
    std::sort(_ms.begin(), _ms.end());
    const auto at = [&](double p) {
      return _ms.empty() ? 0.0 : _ms[std::min(_ms.size() - 1, std::size_t(p * double(_ms.size())))];
    };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["dpr"] = qApp ? qApp->devicePixelRatio() : 1.0;
  }

private:
  QElapsedTimer _timer;
  std::vector<double> _ms;
};

// QORVI_KLINE_BENCH_FRAMES=N: exactly N frames a case, so that two runs'
// instruction counts (perf stat, callgrind) give the cost of one frame.
void fixedFrames(benchmark::internal::Benchmark* b) {
  if (const int n = qEnvironmentVariableIntValue("QORVI_KLINE_BENCH_FRAMES"); n > 0) b->Iterations(n);
}

struct Chart {
  Chart() {
    KlineReq req;
    req.symbol = QStringLiteral("00700.hk");
    req.type = KlineType::day;
    chart = std::make_unique<StockChartModel>([this] { ++notifications; }, std::nullopt, LoadMoreHandler{},
                                              std::vector<int>{5, 10, 20, 30, 60, 120}, std::nullopt, std::nullopt,
                                              std::nullopt, req, kDefaultKLineConfig);
    price = std::make_unique<StockPriceModel>([this] { ++notifications; }, QStringLiteral("v3"));
    price->state.klineData = std::make_shared<const KlineBars>(candles(1000));
    chart->state.startIndex = 860;
    chart->state.endIndex = 995;
    chart->state.maxLength = 1000;
    chart->state.windowSize = 135;
    actions = std::make_unique<KLineActionControllerImpl>(*chart, *price);
    StockPriceChart::Params params;
    params.theme = KLineThemeExtension::fromPalette(theme::PcLightTheme::palette());
    params.renderCacheManager = std::make_shared<RenderCacheManager>();
    // QORVI_KLINE_BENCH_DIRECT_LINES=1: the grid's rows stroked on every
    // frame, as before they were kept, for a comparison in one run.
    params.renderCacheManager->setStrokesKept(qEnvironmentVariableIntValue("QORVI_KLINE_BENCH_DIRECT_LINES") != 1);
    // QORVI_KLINE_BENCH_DRAWN_PIECES=1: the legend bands and the value panel
    // drawn on every frame, as before their pixels were kept.
    params.renderCacheManager->setPiecesKept(qEnvironmentVariableIntValue("QORVI_KLINE_BENCH_DRAWN_PIECES") != 1);
    // QORVI_KLINE_BENCH_UNPATCHED=1: the frame after a push draws the kept
    // base again rather than patching it.
    params.renderCacheManager->setBasePatched(qEnvironmentVariableIntValue("QORVI_KLINE_BENCH_UNPATCHED") != 1);
    surface = std::make_unique<StockPriceChart>(*price, *actions, *chart, params, nullptr, time);
    surface->resize(1440, 860);
    surface->show();
    QCoreApplication::processEvents();
    count = std::make_unique<PaintCount>(surface->paintArea());
    frame();
    frame();
  }
  // The chart rebuilds once a loop turn after its models notified; the
  // window then paints what the rebuild marked dirty.
  // QORVI_KLINE_BENCH_GRAB=1: the whole surface into a fresh pixmap instead,
  // as this bench measured before, for a comparison in one run.
  void frame() {
    surface->rebuild();
    if (grab) {
      (void)surface->paintArea()->grab();
      return;
    }
    QCoreApplication::sendPostedEvents(surface.get(), QEvent::UpdateRequest);
  }
  void report(benchmark::State& state) const {
    const double frames = double(std::max<std::int64_t>(count->paints, 1));
    state.counters["paints"] = double(count->paints);
    state.counters["painted_share"] = count->pixels / frames / (1440.0 * 860.0);
  }

  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  int notifications = 0;
  std::unique_ptr<StockChartModel> chart;
  std::unique_ptr<StockPriceModel> price;
  std::unique_ptr<KLineActionControllerImpl> actions;
  std::unique_ptr<StockPriceChart> surface;
  std::unique_ptr<PaintCount> count;
  bool grab = qEnvironmentVariableIntValue("QORVI_KLINE_BENCH_GRAB") == 1;
};

void BM_WheelStepToFrame(benchmark::State& state) {
  Chart c;
  double dy = 20;
  FrameTimes times;
  c.count->reset();
  for (auto _ : state) {
    times.start();
    c.surface->handleWheel({0, dy}, false);
    dy = -dy;
    c.frame();
    times.stop();
  }
  c.report(state);
  times.report(state);
}
BENCHMARK(BM_WheelStepToFrame)->Unit(benchmark::kMillisecond)->Apply(fixedFrames);

void BM_FlingStepToFrame(benchmark::State& state) {
  Chart c;
  frame::FrameClock frames(c.time, std::chrono::milliseconds(16));
  std::int64_t scrolls = 0;
  std::int64_t frameCount = 0;
  auto restart = [&] {
    c.chart->state.startIndex = 860;
    c.chart->state.endIndex = 995;
    KLineFlingParams params{700, 2400, c.surface->painter()->elementWidth() - c.surface->painter()->elementGap()};
    startFling(*c.chart, *c.price, frames, c.time, params, {});
  };
  restart();
  c.count->reset();
  // Of the steps that scrolled: those whose main scale and axis width held
  // (so that the bars kept their heights and only moved sideways) and those
  // whose move was a whole number of device pixels: what scrolling the kept
  // bars by copying their pixels would need.
  std::int64_t scaleHeld = 0;
  std::int64_t wholePixels = 0;
  FrameTimes times;
  for (auto _ : state) {
    if (!c.chart->state.flingController) restart();
    const int before = c.chart->state.startIndex;
    const std::vector<double> was = c.surface->painter()->placement(-1);
    times.start();
    c.time.advance(std::chrono::milliseconds(16));
    const bool scrolled = c.chart->state.startIndex != before;
    scrolls += scrolled ? 1 : 0;
    ++frameCount;
    c.frame();
    times.stop();
    if (!scrolled) continue;
    const std::vector<double> now = c.surface->painter()->placement(-1);
    bool held = was[2] == now[2] && was[3] == now[3];
    for (int i = 10; i <= 14; ++i) held = held && was[i] == now[i];
    scaleHeld += held ? 1 : 0;
    const double shift = double(c.chart->state.startIndex - before) * now[3];
    wholePixels += shift == std::round(shift) ? 1 : 0;
  }
  state.counters["scrolls/frame"] = double(scrolls) / double(std::max<std::int64_t>(frameCount, 1));
  state.counters["scale_held/scroll"] = double(scaleHeld) / double(std::max<std::int64_t>(scrolls, 1));
  state.counters["whole_px/scroll"] = double(wholePixels) / double(std::max<std::int64_t>(scrolls, 1));
  state.counters["slot_px"] = c.surface->painter()->elementWidth();
  c.report(state);
  times.report(state);
}
BENCHMARK(BM_FlingStepToFrame)->Unit(benchmark::kMillisecond)->Apply(fixedFrames);

// Sweeps of the pointer across 800 px, /7 px a frame (a slot is ≈ 9.8 px
// wide, so most frames reach another bar) and /2 px a frame (a slow hand).
// The budget is the same for both.
void BM_HoverToCrossLine(benchmark::State& state) {
  Chart c;
  c.surface->handleEnter({400, 300});
  c.frame();
  double x = 400;
  const double step = double(state.range(0));
  FrameTimes times;
  c.count->reset();
  for (auto _ : state) {
    x = x >= 1200 ? 400 : x + step;
    times.start();
    c.surface->handleHover({x, 300});
    c.frame();
    times.stop();
  }
  c.report(state);
  times.report(state);
}
BENCHMARK(BM_HoverToCrossLine)->Arg(7)->Arg(2)->Unit(benchmark::kMillisecond)->Apply(fixedFrames);

// A feed push on the newest bar: its close and averages move by a tick, up
// and down in turn, and the chart's state takes the new tail.
void pushOnNewest(Chart& c, const KlineVO& newest, std::size_t at, int n) {
  KlineVO bar = newest;
  const double step = (n % 2 == 0 ? 0.05 : -0.05);
  bar.close += step;
  for (int p : PeriodValues::kPeriods) bar.ma.set(p, *newest.ma.get(p) + step / p);
  auto pushed = std::make_shared<const KlineVO>(std::move(bar));
  c.price->state.klineData = std::make_shared<const KlineBars>(c.price->state.klineData->withTail(at, {pushed}));
  c.price->state.latestKline = pushed;
}

// A push replacing the newest bar in view while the scales hold, to its
// painted frame: /1 as the chart repaints it (the bar's columns, the
// latest-price line and the legends), /0 the same push with the whole
// surface repainted, the same-run baseline.
void BM_PushToFrame(benchmark::State& state) {
  Chart c;
  c.chart->state.startIndex = 865;
  c.chart->state.endIndex = 1000;
  // No cross line: the legends follow the newest bar.
  c.chart->action.setShowCrossLine(false);
  c.frame();
  c.frame();
  const KlineVOPtr newest = c.price->state.klineData->back();
  const std::size_t at = c.price->state.klineData->size() - 1;
  const bool partial = state.range(0) == 1;
  int n = 0;
  FrameTimes times;
  c.count->reset();
  for (auto _ : state) {
    times.start();
    pushOnNewest(c, *newest, at, n++);
    if (!partial) c.surface->paintArea()->update();
    c.frame();
    times.stop();
  }
  c.report(state);
  times.report(state);
}
BENCHMARK(BM_PushToFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A live chart under the pointer: each push on the newest bar is followed by
// a frame of the cross line moving 7 px, as a feed of a push a frame or two
// does. The hover frames' times are reported ("hover_p50_ms",
// "hover_p95_ms"), then the push frames'. QORVI_KLINE_BENCH_UNPATCHED=1 gives
// the baseline, where the frame after a push draws the kept base again.
void BM_HoverUnderPushes(benchmark::State& state) {
  Chart c;
  c.chart->state.startIndex = 865;
  c.chart->state.endIndex = 1000;
  c.surface->handleEnter({400, 300});
  c.frame();
  c.frame();
  const KlineVOPtr newest = c.price->state.klineData->back();
  const std::size_t at = c.price->state.klineData->size() - 1;
  int n = 0;
  double x = 400;
  FrameTimes hovers;
  FrameTimes pushes;
  c.count->reset();
  for (auto _ : state) {
    pushes.start();
    pushOnNewest(c, *newest, at, n++);
    c.frame();
    pushes.stop();
    x = x >= 1200 ? 400 : x + 7;
    hovers.start();
    c.surface->handleHover({x, 300});
    c.frame();
    hovers.stop();
  }
  c.report(state);
  pushes.report(state);
  const double pushP50 = state.counters["p50_ms"];
  const double pushP95 = state.counters["p95_ms"];
  hovers.report(state);
  state.counters["hover_p50_ms"] = state.counters["p50_ms"];
  state.counters["hover_p95_ms"] = state.counters["p95_ms"];
  state.counters["p50_ms"] = pushP50;
  state.counters["p95_ms"] = pushP95;
}
BENCHMARK(BM_HoverUnderPushes)->Unit(benchmark::kMillisecond)->Apply(fixedFrames);

}  // namespace
