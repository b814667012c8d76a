// Repaints of a screen of live quote lines: 200 AssetStatusInline rows shown
// (offscreen) while the simulator's feed, on a thread of its own, sends 2,000
// Hong Kong snapshots a second over the market socket, the rows' symbols in a
// shuffled order so that a row now and then gets two pushes within one frame.
// Every row's paint events are timed.
//
// Reported: pushes, paints, paints per push, and `same_frame_paints`: pairs of
// paints of one row less than 10 ms apart (well under one 60 Hz frame), which
// must be 0: a row repaints at most once per frame however many pushes it
// gets in between. The main thread's CPU share alongside.
//
// QORVI_INLINE_SECONDS (default 10) and QORVI_INLINE_RATE (default 2000)
// shorten or change the run.
#include "app/config/deployment_settings.h"
#include "app/module/utils/quotes/widgets/asset_status_inline.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "app_lifecycle/app_lifecycle.h"
#include "error_guard/error_guard.h"
#include "simulator/feed_generator.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include "support/bench_loop.h"
#include "support/live_quotes.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::quote;
using bench::envInt;
using bench::threadCpuSeconds;
using bench::waitFor;

constexpr int kRows = 200;
constexpr double kSameFrameMs = 10;

QString symbolOf(int i) { return QStringLiteral("%1.hk").arg(i + 1, 5, 10, QLatin1Char('0')); }

// Paint times of one row, in steady-clock milliseconds.
class PaintLog final : public QObject {
public:
  explicit PaintLog(QWidget* row) { row->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (recording && event->type() == QEvent::Paint) times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    return false;
  }
  static inline QElapsedTimer clock;
  bool recording = false;
  std::vector<double> times;
};

void inlineRowsUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_INLINE_SECONDS", 10);
  const int rate = envInt("QORVI_INLINE_RATE", 2000);
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = bench::startLiveQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  QuoteService::syncQuoteRightConf(QuoteRightConfig(QStringList(), {{MarketType::hk, QuoteLevel::realtime}}));

  QStringList symbols;
  for (int i = 0; i < kRows; ++i) symbols << symbolOf(i);
  auto page = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(page.get());
  layout->setSpacing(0);
  std::vector<std::unique_ptr<PaintLog>> logs;
  std::vector<module::quotes::AssetStatusInline*> rows;
  for (const QString& symbol : symbols) {
    auto* row = new module::quotes::AssetStatusInline(symbol);
    layout->addWidget(row);
    rows.push_back(row);
    logs.push_back(std::make_unique<PaintLog>(row));
  }
  page->resize(400, kRows * 18);
  page->show();
  bench::SnapshotPushCounter counter(symbols);
  ObserverToken token = QuoteService::addObserver(counter);
  if (!waitFor([&] {
        qsizetype held = 0;
        simulator.run([&] { held = simulator.feed().subscriptions(sim::Market::hk).size(); });
        return held >= kRows && std::all_of(rows.begin(), rows.end(), [](auto* r) { return r->subscription()->isRegistered(); });
      }, 30000)) {
    state.SkipWithError("the rows did not subscribe");
    return;
  }
  waitFor([] { return false; }, 1500);  // the subscribe answers' pushes and their paints

  // Ten rounds over the rows, each in its own shuffled order.
  std::mt19937 random(20261217);
  QStringList order;
  for (int round = 0; round < 10; ++round) {
    QStringList shuffled = symbols;
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    order << shuffled;
  }
  sim::FeedGenerator::Options options;
  options.rate = rate;
  options.symbols = order;
  options.mix = {{sim::FeedKind::snapshot, 1, sim::Market::hk}};
  options.limit = static_cast<qint64>(rate) * seconds;

  for (auto _ : state) {
    PaintLog::clock.start();
    for (auto& log : logs) {
      log->times.clear();
      log->recording = true;
    }
    counter.pushes = 0;
    counter.recording = true;
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    simulator.startGenerator(options);
    waitFor([&] { return simulator.generated() >= options.limit; }, (seconds + 30) * 1000);
    waitFor([] { return false; }, 300);  // the last pushes and their paints
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    const double cpu = threadCpuSeconds() - cpuBefore;
    simulator.stopGenerator();
    counter.recording = false;

    qint64 paints = 0;
    qint64 sameFrame = 0;
    double closest = 1e9;
    for (auto& log : logs) {
      log->recording = false;
      paints += static_cast<qint64>(log->times.size());
      for (std::size_t i = 1; i < log->times.size(); ++i) {
        const double gap = log->times[i] - log->times[i - 1];
        closest = std::min(closest, gap);
        sameFrame += gap < kSameFrameMs ? 1 : 0;
      }
    }
    state.counters["pushes"] = static_cast<double>(counter.pushes);
    state.counters["pushes_per_s"] = elapsed > 0 ? static_cast<double>(counter.pushes) / elapsed : 0;
    state.counters["paints"] = static_cast<double>(paints);
    state.counters["paints_per_push"] = counter.pushes > 0 ? static_cast<double>(paints) / static_cast<double>(counter.pushes) : 0;
    state.counters["same_frame_paints"] = static_cast<double>(sameFrame);
    state.counters["closest_paints_ms"] = closest;
    state.counters["main_thread_cpu_%"] = elapsed > 0 ? 100.0 * cpu / elapsed : 0;
    if (sameFrame > 0) state.SetLabel("over the target");
  }
  token.dispose();
  page.reset();
  QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(inlineRowsUnderPushes)
    ->Name("quote_display/asset_status_inline_repaints")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
