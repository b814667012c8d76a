// The live price header of one security (trade page, order-book cards).
//
// price_header_repaints: one header shown (offscreen) while the simulator's
// feed, on a thread of its own, sends 2,000 snapshots a second of its symbol
// over the market socket. Reported: pushes and repaints per second (target:
// at most 60, one per frame however many pushes came), and the gaps between
// two paints.
// price_header_paint: one paint of the header into an image, per layout
// (target: under 0.5 ms).
//
// QORVI_HEADER_SECONDS (default 5) and QORVI_HEADER_RATE (default 2000)
// shorten or change the run.
#include "app/module/utils/quotes/widgets/stock_real_time_info.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "simulator/feed_generator.h"
#include "support/bench_loop.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::quote;
using bench::envInt;
using bench::waitFor;

// The painted part of the header: its innermost child.
QWidget* faceOf(QWidget* header) {
  QWidget* w = header;
  while (!w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
    w = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first();
  }
  return w;
}

class PaintLog final : public QObject {
public:
  explicit PaintLog(QWidget* w) {
    w->installEventFilter(this);
    clock.start();
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (recording && event->type() == QEvent::Paint) times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    return false;
  }
  QElapsedTimer clock;
  bool recording = false;
  std::vector<double> times;
};

void headerUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_HEADER_SECONDS", 5);
  const int rate = envInt("QORVI_HEADER_RATE", 2000);
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = bench::startLiveQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  QuoteService::syncQuoteRightConf(QuoteRightConfig(QStringList(), {{MarketType::hk, QuoteLevel::realtime}}));
  const QString symbol = QStringLiteral("00700.hk");
  auto page = std::make_unique<QWidget>();
  module::quotes::StockRealTimeInfo::Params params;
  params.symbol = symbol;
  params.isVertical = true;
  auto* header = new module::quotes::StockRealTimeInfo(std::move(params));
  (new QVBoxLayout(page.get()))->addWidget(header);
  page->resize(260, 80);
  page->show();
  PaintLog log(faceOf(header));
  bench::PaintTimer timer(faceOf(header));
  bench::SnapshotPushCounter counter(QStringList{symbol});
  ObserverToken token = QuoteService::addObserver(counter);
  if (!waitFor([&] { return header->subscription()->isRegistered(); }, 30000)) {
    state.SkipWithError("the header did not subscribe");
    return;
  }
  waitFor([] { return false; }, 1500);  // the subscribe answer's push and its paint

  sim::FeedGenerator::Options options;
  options.rate = rate;
  options.symbols = QStringList{symbol};
  options.mix = {{sim::FeedKind::snapshot, 1, sim::Market::hk}};
  options.limit = static_cast<qint64>(rate) * seconds;
  for (auto _ : state) {
    log.times.clear();
    log.recording = true;
    timer.recording = true;
    counter.pushes = 0;
    counter.recording = true;
    QElapsedTimer wall;
    wall.start();
    simulator.startGenerator(options);
    waitFor([&] { return simulator.generated() >= options.limit; }, (seconds + 30) * 1000);
    waitFor([] { return false; }, 300);
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    simulator.stopGenerator();
    counter.recording = false;
    log.recording = false;
    timer.recording = false;
    double closest = 1e9;
    for (std::size_t i = 1; i < log.times.size(); ++i) closest = std::min(closest, log.times[i] - log.times[i - 1]);
    state.counters["pushes_per_s"] = elapsed > 0 ? static_cast<double>(counter.pushes) / elapsed : 0;
    state.counters["repaints_per_s"] = elapsed > 0 ? static_cast<double>(log.times.size()) / elapsed : 0;
    state.counters["closest_paints_ms"] = closest;
    state.counters["paint_p50_ms"] = bench::percentile(timer.paintMs, 0.5);
    state.counters["paint_p99_ms"] = bench::percentile(timer.paintMs, 0.99);
    state.counters["paint_cpu_p99_ms"] = bench::percentile(timer.paintCpuMs, 0.99);
    if (elapsed > 0 && static_cast<double>(log.times.size()) / elapsed > 60) state.SetLabel("over the target");
  }
  token.dispose();
  page.reset();
  QuoteService::shared().resetForTesting();
}
BENCHMARK(headerUnderPushes)->Name("self_select/price_header_repaints")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void headerPaint(benchmark::State& state) {
  const bool vertical = state.range(0) == 1;
  const QString symbol = QStringLiteral("00700.hk");
  QuoteModelPtr m = CacheManager::shared().getQuoteModel(symbol);
  m->name = QStringLiteral("腾讯控股");
  m->snapshot->last = 320.4;
  m->snapshot->change = 2.2;
  m->snapshot->changeRate = 0.69;
  module::quotes::StockRealTimeInfo::Params params;
  params.symbol = symbol;
  params.isVertical = vertical;
  params.fetchQuote = [](QString) -> QCoro::Task<std::vector<QuoteModelPtr>> { co_return std::vector<QuoteModelPtr>{}; };
  QWidget page;
  auto* header = new module::quotes::StockRealTimeInfo(std::move(params));
  (new QVBoxLayout(&page))->addWidget(header);
  page.resize(vertical ? 240 : 360, vertical ? 64 : 32);
  page.show();
  waitFor([] { return false; }, 50);
  QWidget* face = faceOf(header);
  QImage image(face->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // A push between frames: the snapshot moves and the face paints it.
    m->snapshot->last = *m->snapshot->last + 0.2;
    face->render(&image);
  }
  state.SetLabel(vertical ? "vertical" : "horizontal");
}
BENCHMARK(headerPaint)->Name("self_select/price_header_paint")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
