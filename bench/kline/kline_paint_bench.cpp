// Cost of a K-line frame painted offscreen at 1440 × 860. Budgets: 135 candles
// with MA and four panes (MAVOL, MACD, KDJ, RSI), caches warm, p95 < 4 ms at
// device pixel ratio 1 and 2, the first frame with cold caches ≤ 12 ms; the
// cross line moved one slot a frame p95 < 2 ms; a Hong Kong one-day chart
// (331 slots + volume) p95 ≤ 2 ms; a five-day chart (1,655 slots) ≤ 3 ms; a
// 1,000-bar window ≤ 2.5 × the 135-bar frame of the same run.
// "layouts/frame" counts the text layouts of a repeated frame; the cached
// texts (y axes, water mark, x axis, time-sharing title) must add none, so it
// only holds the legends, which follow the cross line.
//
// Frames are painted over the theme's background, as the chart's surface
// fills it where no opaque kept image covers it (QORVI_KLINE_BENCH_GROUND=1
// fills it under every frame, as before). A repeated frame blits the kept
// base; the "Tick" cases replace the newest bar before every frame, as a
// live update does: the kept base is patched where the bar and the
// latest-price line lie and blitted. With a
// second argument of 0 the same ticks draw the whole base each time (with
// the text caches warm), the same-run baseline; the target is a tick at
// pixel ratio 2 under 4 ms, against the warm frame of the same run.
#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/renderer/render_cache.h"
#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/module/utils/kline_chart/component/utils/kline_text_utils.h"
#include "app_theme/custom_color.h"
#include "app_theme/themes.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

using namespace qorvi;
using namespace qorvi::kline;

const QSize kCanvas(1440, 860);

KLineTheme lightTheme() { return KLineThemeExtension::fromPalette(theme::PcLightTheme::palette()); }

// Daily candles on a wave, with every value the panes draw.
std::shared_ptr<const KlineList> candles(int n) {
  auto list = std::make_shared<KlineList>();
  QDate day(2019, 1, 2);
  double previous = 100;
  for (int i = 0; i < n; ++i) {
    while (day.dayOfWeek() > 5) day = day.addDays(1);
    const double close = 100 + 10 * std::sin(i * 0.15) + (i % 7) * 0.3;
    const double open = previous + ((i % 3) - 1) * 0.4;
    KlineVO bar(klineTime(day, QTime()), std::max(open, close) + 1, std::min(open, close) - 1, open, close, previous,
                1.0e6 + (i % 11) * 1.2e5, 1.0e8 + i * 1.0e6);
    for (int p : PeriodValues::kPeriods) bar.ma.set(p, close + std::sin(i * 0.1 + p) * 2);
    for (int p : {5, 10, 20}) bar.volumeMa.set(p, 1.0e6 + std::cos(i * 0.1 + p) * 2e5);
    bar.macd = MACD{.diff = std::sin(i * 0.2), .dea = std::sin(i * 0.2 - 0.3), .macd = std::sin(i * 0.2) * 0.8};
    bar.kdj = KDJ{50 + 30 * std::sin(i * 0.3), 50 + 25 * std::sin(i * 0.3 - 0.2), 50 + 45 * std::sin(i * 0.3 + 0.2)};
    bar.rsi = RSI{50 + 20 * std::sin(i * 0.25), 50 + 15 * std::sin(i * 0.2), 50 + 10 * std::sin(i * 0.15)};
    list->push_back(std::make_shared<const KlineVO>(std::move(bar)));
    previous = close;
    day = day.addDays(1);
  }
  return list;
}

// The minute points of `days` Hong Kong sessions.
std::shared_ptr<const KlineList> minutes(int days) {
  auto list = std::make_shared<KlineList>();
  const double preClose = 10;
  double price = preClose;
  QDate day(2024, 3, 4);
  for (int d = 0; d < days; ++d, day = day.addDays(1)) {
    for (auto [open, close] : {std::pair{QTime(9, 30), QTime(12, 0)}, std::pair{QTime(13, 1), QTime(16, 0)}}) {
      for (QTime t = open; t <= close; t = t.addSecs(60)) {
        const int k = int(list->size());
        price += std::sin(k * 0.05) * 0.02;
        list->push_back(std::make_shared<const KlineVO>(
            KlineVO::fromTrend(klineTime(day, t), price, price - preClose, (price - preClose) / preClose * 100,
                               price - 0.01, 1000 + k % 17 * 100, (1000 + k % 17 * 100) * price, preClose)));
      }
    }
  }
  return list;
}

StockCandlePainter::Inputs candleInputs(std::shared_ptr<const KlineList> data, int window,
                                        std::shared_ptr<RenderCacheManager> caches) {
  StockCandlePainter::Inputs in;
  const int size = int(data->size());
  in.klineData = std::make_shared<const KlineBars>(std::move(data));
  in.startIndex = size - window;
  in.endIndex = size;
  in.klineType = KlineType::day;
  in.theme = lightTheme();
  in.mainIndicator = MainIndicator::MA;
  in.secondaryIndicators = {SecondaryIndicator::MAVOL, SecondaryIndicator::MACD, SecondaryIndicator::KDJ,
                            SecondaryIndicator::RSI};
  in.renderCacheManager = std::move(caches);
  return in;
}

StockCandlePainter::Inputs trendInputs(std::shared_ptr<const KlineList> data, KlineType type,
                                       std::shared_ptr<RenderCacheManager> caches) {
  StockCandlePainter::Inputs in;
  in.klineData = std::make_shared<const KlineBars>(std::move(data));
  in.endIndex = -1;
  in.klineType = type;
  in.theme = lightTheme();
  in.preClose = 10;
  in.secondaryIndicators = {SecondaryIndicator::MAVOL};
  in.renderCacheManager = std::move(caches);
  return in;
}

// The list with its newest bar replaced by a new one a little higher, as a push does.
std::shared_ptr<const KlineList> ticked(const std::shared_ptr<const KlineList>& data, int frame) {
  auto list = std::make_shared<KlineList>(*data);
  KlineVO bar = *list->back();
  const double step = 0.01 * (frame % 7);
  bar.close += step;
  bar.price += step;
  bar.high = std::max(bar.high, bar.close);
  list->back() = std::make_shared<const KlineVO>(std::move(bar));
  return list;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

struct Canvas {
  QImage image;
  explicit Canvas(double dpr)
      : image(QSize(int(kCanvas.width() * dpr), int(kCanvas.height() * dpr)), QImage::Format_RGB32) {
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
  }
};

// QORVI_KLINE_BENCH_GROUND=1: the ground filled under every frame, as the
// chart did before an opaque kept image covered it, for a comparison in one run.
const bool kAlwaysGround = qEnvironmentVariableIntValue("QORVI_KLINE_BENCH_GROUND") == 1;

// One frame as the chart paints it: a new painter from the inputs on each build,
// over the theme's background as the chart's surface fills it where no opaque
// kept image covers it.
double paintFrame(Canvas& canvas, StockCandlePainter::Inputs in) {
  QElapsedTimer timer;
  timer.start();
  in.backgroundFilled = true;
  const QColor ground = in.theme.backgroundColor;
  const QSizeF size(kCanvas);
  StockCandlePainter painter(std::move(in));
  QPainter p(&canvas.image);
  painter.prepareToDraw(p, size);
  if (!painter.coversGround(p, size) || kAlwaysGround) p.fillRect(QRectF(QPointF(0, 0), size), ground);
  painter.drawBaseLayer(p, size);
  painter.drawLegends(p, size);
  painter.drawCrossLine(p, size);
  p.end();
  return double(timer.nsecsElapsed()) / 1e6;
}

// Repeated frames over warm caches; reports p95 and the layouts of a repeated frame.
template <class Make>
void warmFrames(benchmark::State& state, double dpr, Make make) {
  Canvas canvas(dpr);
  auto caches = std::make_shared<RenderCacheManager>();
  paintFrame(canvas, make(caches, 0));
  std::vector<double> ms;
  const long long layouts = textLayoutCount();
  int frame = 0;
  for (auto _ : state) ms.push_back(paintFrame(canvas, make(caches, ++frame)));
  state.counters["p95_ms"] = percentile(ms, 0.95);
  state.counters["p50_ms"] = percentile(ms, 0.50);
  state.counters["layouts/frame"] = double(textLayoutCount() - layouts) / double(std::max<std::size_t>(1, ms.size()));
  state.counters["patches/frame"] = double(caches->basePatchCount()) / double(std::max<std::size_t>(1, ms.size()));
}

void BM_Candles135Warm(benchmark::State& state) {
  const auto data = candles(400);
  warmFrames(state, double(state.range(0)),
             [&](auto caches, int) { return candleInputs(data, 135, std::move(caches)); });
}
BENCHMARK(BM_Candles135Warm)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_Candles135Tick(benchmark::State& state) {
  const auto data = candles(400);
  const bool patched = state.range(1) == 1;
  warmFrames(state, double(state.range(0)), [&](auto caches, int frame) {
    caches->setBasePatched(patched);
    return candleInputs(ticked(data, frame), 135, std::move(caches));
  });
}
BENCHMARK(BM_Candles135Tick)->ArgsProduct({{1, 2}, {1, 0}})->Unit(benchmark::kMillisecond);

void BM_Candles135Cold(benchmark::State& state) {
  const auto data = candles(400);
  Canvas canvas(double(state.range(0)));
  std::vector<double> ms;
  for (auto _ : state) ms.push_back(paintFrame(canvas, candleInputs(data, 135, std::make_shared<RenderCacheManager>())));
  state.counters["p95_ms"] = percentile(ms, 0.95);
  state.counters["max_ms"] = percentile(ms, 1.0);
}
BENCHMARK(BM_Candles135Cold)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_CrossLineSweep(benchmark::State& state) {
  const auto data = candles(400);
  warmFrames(state, double(state.range(0)), [&](auto caches, int frame) {
    StockCandlePainter::Inputs in = candleInputs(data, 135, std::move(caches));
    const double w = 60;
    const double slot = (kCanvas.width() - 2 * w) / 135.0;
    in.showCrossLine = true;
    in.crossLineX = w + slot * (frame % 135 + 0.5);
    in.crossLineY = 200 + frame % 100;
    return in;
  });
}
BENCHMARK(BM_CrossLineSweep)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_HkOneDay(benchmark::State& state) {
  const auto data = minutes(1);
  warmFrames(state, 1, [&](auto caches, int) { return trendInputs(data, KlineType::trend, std::move(caches)); });
  state.counters["slots"] = double(data->size());
}
BENCHMARK(BM_HkOneDay)->Unit(benchmark::kMillisecond);

void BM_FiveDay(benchmark::State& state) {
  const auto data = minutes(5);
  warmFrames(state, 1, [&](auto caches, int) { return trendInputs(data, KlineType::trend5, std::move(caches)); });
  state.counters["slots"] = double(data->size());
}
BENCHMARK(BM_FiveDay)->Unit(benchmark::kMillisecond);

void BM_HkOneDayTick(benchmark::State& state) {
  const auto data = minutes(1);
  warmFrames(state, 1, [&](auto caches, int frame) {
    return trendInputs(ticked(data, frame), KlineType::trend, std::move(caches));
  });
}
BENCHMARK(BM_HkOneDayTick)->Unit(benchmark::kMillisecond);

void BM_FiveDayTick(benchmark::State& state) {
  const auto data = minutes(5);
  warmFrames(state, 1, [&](auto caches, int frame) {
    return trendInputs(ticked(data, frame), KlineType::trend5, std::move(caches));
  });
}
BENCHMARK(BM_FiveDayTick)->Unit(benchmark::kMillisecond);

// A 1,000-bar window against the 135-bar frame, alternating in one run; with
// `tick`, a live update before every frame, so both draw their bars.
void windowAgainst135(benchmark::State& state, bool tick) {
  const auto data = candles(1200);
  Canvas canvas(1);
  auto small = std::make_shared<RenderCacheManager>();
  auto large = std::make_shared<RenderCacheManager>();
  std::vector<double> ms135;
  std::vector<double> ms1000;
  int frame = 0;
  for (auto _ : state) {
    const auto bars = tick ? ticked(data, ++frame) : data;
    ms135.push_back(paintFrame(canvas, candleInputs(bars, 135, small)));
    ms1000.push_back(paintFrame(canvas, candleInputs(bars, 1000, large)));
  }
  state.counters["p50_135_ms"] = percentile(ms135, 0.5);
  state.counters["p50_1000_ms"] = percentile(ms1000, 0.5);
  state.counters["p95_1000_ms"] = percentile(ms1000, 0.95);
  state.counters["ratio"] = percentile(ms1000, 0.5) / std::max(1e-9, percentile(ms135, 0.5));
}

void BM_Window1000Against135(benchmark::State& state) { windowAgainst135(state, false); }
BENCHMARK(BM_Window1000Against135)->Unit(benchmark::kMillisecond);

void BM_Window1000Against135Tick(benchmark::State& state) { windowAgainst135(state, true); }
BENCHMARK(BM_Window1000Against135Tick)->Unit(benchmark::kMillisecond);

}  // namespace
