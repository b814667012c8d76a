// One getStockQuoteList of 1,000 symbols over the three markets against the
// simulated broker (on a thread of its own): the requests it makes (the chunk
// rules give 20: per market one static-info request, basic chunks of 100 and
// one extended chunk, and a US phase query before each US chunk) and the
// main thread's CPU time for the whole call, merging included. Target: the
// exact count, the merge well under 20 ms of that time, and no turn of the
// event loop held longer than 16 ms (a 1-ms precise timer measures the gaps),
// large answers merged a turn each (paced:1) against merging each as it
// comes (paced:0).
#include "app/config/deployment_settings.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "simulator/feed_generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <ctime>
#include <limits>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::quote;

sim::SimulatorThread* simulator = nullptr;

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

QStringList thousandSymbols() {
  QStringList out;
  for (int i = 0; i < 400; ++i) out.append(QStringLiteral("%1.hk").arg(10000 + i));
  for (int i = 0; i < 300; ++i) out.append(QStringLiteral("%1.%2").arg(600000 + i).arg(i % 2 ? "sh" : "sz"));
  for (int i = 0; i < 300; ++i) out.append(QStringLiteral("S%1.us").arg(i));
  return out;
}

// range(0): 1 when large answers merge one a turn (as the terminal does), 0
// for the baseline that merges each as it comes.
void BM_StockQuoteListOf1000(benchmark::State& state) {
  CacheManager::shared().setPacedAnswerBytesForTesting(state.range(0) ? CacheManager::kPacedAnswerBytes
                                                                     : std::numeric_limits<qsizetype>::max());
  const QStringList symbols = thousandSymbols();
  double cpu = 0;
  int requests = 0;
  qint64 worstGapNs = 0;
  qint64 worstWarmGapNs = 0;  // after the first call (connections and TLS set up)
  // The main thread's CPU time inside the longest gap: far below the gap, the
  // thread waited for a core rather than worked.
  double worstGapCpuMs = 0;
  double longestTurnCpuMs = 0;  // the most CPU any one gap held
  double warmLongestTurnCpuMs = 0;
  bool first = true;
  // Per warm call: its longest gap, and the thread's CPU inside it.
  std::vector<double> callGaps, callGapCpu;
  for (auto _ : state) {
    qint64 callGapNs = 0;
    double callGapCpuMs = 0;
    simulator->run([] { simulator->simulator().clearRequests(); });
    QElapsedTimer gap;
    double gapCpuStart = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const qint64 elapsed = gap.nsecsElapsed();
      const double cpuNow = threadCpuMs();
      if (elapsed > callGapNs) {
        callGapNs = elapsed;
        callGapCpuMs = cpuNow - gapCpuStart;
      }
      if (elapsed > worstGapNs) {
        worstGapNs = elapsed;
        worstGapCpuMs = cpuNow - gapCpuStart;
      }
      longestTurnCpuMs = std::max(longestTurnCpuMs, cpuNow - gapCpuStart);
      if (!first) warmLongestTurnCpuMs = std::max(warmLongestTurnCpuMs, cpuNow - gapCpuStart);
      if (!first) worstWarmGapNs = std::max(worstWarmGapNs, elapsed);
      gap.restart();
      gapCpuStart = cpuNow;
    });
    gap.start();
    gapCpuStart = threadCpuMs();
    probe.start();
    const double start = threadCpuMs();
    const auto models = async::blockingWait(QuoteFetchHandler::getStockQuoteList(symbols));
    cpu += threadCpuMs() - start;
    probe.stop();
    if (!first) {
      callGaps.push_back(static_cast<double>(callGapNs) / 1e6);
      callGapCpu.push_back(callGapCpuMs);
    }
    first = false;
    benchmark::DoNotOptimize(models.size());
    simulator->run([&requests] { requests = static_cast<int>(simulator->simulator().requests().size()); });
  }
  state.counters["requests"] = requests;
  state.counters["main_cpu_ms"] = cpu / static_cast<double>(state.iterations());
  state.counters["worst_loop_gap_ms"] = static_cast<double>(worstGapNs) / 1e6;
  state.counters["warm_worst_loop_gap_ms"] = static_cast<double>(worstWarmGapNs) / 1e6;
  state.counters["worst_gap_cpu_ms"] = worstGapCpuMs;
  std::sort(callGaps.begin(), callGaps.end());
  std::sort(callGapCpu.begin(), callGapCpu.end());
  const auto at = [](const std::vector<double>& v, double p) {
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
  };
  state.counters["warm_call_gap_ms_p50"] = at(callGaps, 0.5);
  state.counters["warm_call_gap_ms_p99"] = at(callGaps, 0.99);
  state.counters["warm_call_gap_cpu_ms_p99"] = at(callGapCpu, 0.99);
  state.counters["longest_turn_cpu_ms"] = longestTurnCpuMs;
  state.counters["warm_longest_turn_cpu_ms"] = warmLongestTurnCpuMs;
}
BENCHMARK(BM_StockQuoteListOf1000)->ArgName("paced")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  sim::SimulatorThread thread;
  QString error;
  if (!thread.start(&error)) {
    std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
    return 1;
  }
  simulator = &thread;
  auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(thread.simulator().localSettings()),
                                                         thread.simulator().stateDir(), QStringLiteral("sim"));
  config::DeploymentSettings::setShared(loaded.settings);
  app_core::request::NetworkEngine::setTrustedCaCertificates({thread.simulator().caCertificate()});
  QuoteService::shared().initialize(Env::dev);
  HttpManager::shared().init(Env::dev);
  // The window reads the system's CAs off its thread at start-up.
  (void)app_core::request::NetworkEngine::tlsConfiguration();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
