// The quote relay under load: the main window (this process, over the
// launcher's multi-window plug-in) holds the market sockets on the simulator's
// feed, which runs on a thread of its own; one real sub-window process
// ("relay_bench", bench/quote/relay/relay_bench_app.cpp) registers 100
// observers of 10 Hong Kong symbols each, reaching the feed only through the
// relay. The feed sends stamped snapshots of those 1,000 symbols at a steady
// rate; every sub-window callback reads the frame's send stamp (field 999).
//
// Reported: pushes per second the sub-window's observers received, frames
// lost, the relay's own delay frame by frame (`relay_*`: the main window's
// callback of a frame to the sub-window's callback of the same frame), the
// feed-to-callback delay in the sub-window (`sub_*`) and in the main window
// (`main_*`: what the socket and decoding take before the relay), and the CPU
// share of both processes. Targets: >= 5,000 pushes/s sustained, none lost,
// relay p99 <= 20 ms.
//
// QORVI_RELAY_SECONDS (default 20) and QORVI_RELAY_RATE (default 5000)
// shorten or change the run.
#include "app/config/deployment_settings.h"
#include "app/core/window/main_engine_fixture.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/relay/relay_maps.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "app_lifecycle/app_lifecycle.h"
#include "error_guard/error_guard.h"
#include "simulator/feed_generator.h"
#include "support/built_file.h"
#include "window_channel/window_hub.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include "support/bench_loop.h"
#include "support/live_quotes.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::quote;
using bench::envInt;
using bench::threadCpuSeconds;
using bench::waitFor;
using namespace qorvi::window;

constexpr int kObservers = 100;
constexpr int kPerObserver = 10;
constexpr int kSymbols = kObservers * kPerObserver;

QString symbolOf(int i) { return QStringLiteral("%1.hk").arg(i + 1, 5, 10, QLatin1Char('0')); }

Subscriber snapshots(QStringList symbols) {
  Subscriber s;
  s.cmd = MessageReqCmd::subscribeSnapshot;
  s.type = Sb2Type::stock;
  s.market = MarketType::hk;
  s.symbols = std::move(symbols);
  return s;
}

// The main window's own observer of every symbol.
class Stopwatch final : public SocketObserver {
public:
  explicit Stopwatch(std::vector<Subscriber> subs) : _subs(std::move(subs)) {}
  [[nodiscard]] std::vector<Subscriber> subscriptions() const override { return _subs; }
  void onQuoteChanged(const Dispatcher& d) override {
    if (!recording) return;
    if (const auto stamp = sim::feed_frames::stampOf(d.originData)) {
      const quint64 now = sim::feed_frames::monotonicNs();
      delaysNs.push_back(static_cast<qint64>(now - *stamp));
      arrivals.emplace(*stamp, now);
    }
  }
  bool recording = false;
  std::vector<qint64> delaysNs;
  std::unordered_map<quint64, quint64> arrivals;  // send stamp → arrival here

private:
  std::vector<Subscriber> _subs;
};

Json call(qint64 window, const char* name, Json data = Json::object()) {
  return wtest::await(WindowManager::instance().invokeMethod(
      WMethod{QString::fromLatin1(name), QStringLiteral("bench"), std::move(data)}, window));
}

double percentileMs(std::vector<qint64> delays, double q) {
  if (delays.empty()) return 0;
  std::sort(delays.begin(), delays.end());
  return static_cast<double>(delays[std::min(delays.size() - 1, static_cast<std::size_t>(q * static_cast<double>(delays.size())))]) / 1e6;
}

void relayToSubWindow(benchmark::State& state) {
  const int seconds = envInt("QORVI_RELAY_SECONDS", 20);
  const int rate = envInt("QORVI_RELAY_RATE", 5000);
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });

  sim::SimulatorThread simulator;
  if (const QString error = bench::useSimulatorThread(simulator); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }

  qputenv("QORVI_APP_LIBRARY", bench_support::builtFile(QStringLiteral(QORVI_RELAY_BENCH_APP)).toUtf8());
  wtest::MainEngine::instance(bench_support::builtFile(QStringLiteral(QORVI_BINARY)));
  QuoteMWHelper::registerInMainWindow();

  (void)wtest::await(QuoteService::initialize(Env::dev));
  if (!bench::waitForMarketSocket()) {
    state.SkipWithError("the market socket did not connect");
    return;
  }
  QuoteService::syncQuoteRightConf(QuoteRightConfig(QStringList(), {{MarketType::hk, QuoteLevel::realtime},
                                                                     {MarketType::us, QuoteLevel::realtime},
                                                                     {MarketType::sh, QuoteLevel::realtime}}));

  WindowManager& manager = WindowManager::instance();
  const qint64 window = wtest::await(manager.createWindow(Json{{"type", "relay_bench"}}, WindowOptions{}));
  if (!waitFor([&] { return manager.readySubWindowIds().contains(window); }, 60000)) {
    state.SkipWithError("the sub-window did not start");
    return;
  }
  (void)call(window, "initialize");

  QStringList all;
  Json observers = Json::array();
  for (int o = 0; o < kObservers; ++o) {
    QStringList mine;
    for (int k = 0; k < kPerObserver; ++k) mine << symbolOf(o * kPerObserver + k);
    all << mine;
    observers.push_back(Json::array({SubscriberMap::toMap(snapshots(mine))}));
  }
  (void)call(window, "observe", Json{{"observers", observers}});
  Stopwatch stopwatch({snapshots(all)});
  ObserverToken mainToken = QuoteService::addObserver(stopwatch);
  const bool registered = waitFor([&] {
    qsizetype held = 0;
    simulator.run([&] { held = simulator.feed().subscriptions(sim::Market::hk).size(); });
    return QuoteMWHelper::shared()->relayObserverCount() == kObservers && held >= kSymbols;
  }, 30000);
  if (!registered) {
    state.SkipWithError("the relayed subscriptions did not reach the feed");
    return;
  }
  // The subscribe answers' first pushes.
  waitFor([] { return false; }, 2000);

  sim::FeedGenerator::Options options;
  options.rate = rate;
  options.symbols = all;
  options.mix = {{sim::FeedKind::snapshot, 1, sim::Market::hk}};
  options.limit = static_cast<qint64>(rate) * seconds;

  for (auto _ : state) {
    (void)call(window, "record");
    stopwatch.delaysNs.clear();
    stopwatch.arrivals.clear();
    stopwatch.recording = true;
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    simulator.startGenerator(options);
    waitFor([&] { return simulator.generated() >= options.limit; }, (seconds + 30) * 1000);
    const double feedSeconds = static_cast<double>(wall.elapsed()) / 1000.0;
    const qint64 sent = simulator.sent();
    // What is still on its way: until the sub-window has everything or stops gaining.
    qint64 received = 0;
    for (int quiet = 0; quiet < 3;) {
      waitFor([] { return false; }, 200);
      const qint64 now = call(window, "calls").get<qint64>();
      quiet = now == received ? quiet + 1 : 0;
      received = now;
    }
    const double cpu = threadCpuSeconds() - cpuBefore;
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    simulator.stopGenerator();
    stopwatch.recording = false;
    const Json stats = call(window, "stats", Json{{"raw", true}});
    // Main window callback to sub-window callback, frame by frame.
    std::vector<qint64> relayNs;
    for (const Json& pair : stats["pairs"]) {
      const auto it = stopwatch.arrivals.find(pair[0].get<quint64>());
      if (it != stopwatch.arrivals.end()) relayNs.push_back(static_cast<qint64>(pair[1].get<quint64>() - it->second));
    }

    const auto got = stats["received"].get<qint64>();
    const double span = stats["span_s"].get<double>();
    state.counters["sent"] = static_cast<double>(sent);
    state.counters["received"] = static_cast<double>(got);
    state.counters["lost"] = static_cast<double>(sent - got);
    state.counters["feed_per_s"] = feedSeconds > 0 ? static_cast<double>(sent) / feedSeconds : 0;
    state.counters["pushes_per_s"] = span > 0 ? static_cast<double>(got) / span : 0;
    state.counters["sub_p50_ms"] = stats["p50_ms"].get<double>();
    state.counters["sub_p99_ms"] = stats["p99_ms"].get<double>();
    state.counters["sub_max_ms"] = stats["max_ms"].get<double>();
    state.counters["relay_p50_ms"] = percentileMs(relayNs, 0.50);
    state.counters["relay_p99_ms"] = percentileMs(relayNs, 0.99);
    state.counters["relay_max_ms"] = percentileMs(relayNs, 1.0);
    state.counters["main_p50_ms"] = percentileMs(stopwatch.delaysNs, 0.50);
    state.counters["main_p99_ms"] = percentileMs(stopwatch.delaysNs, 0.99);
    state.counters["main_thread_cpu_%"] = elapsed > 0 ? 100.0 * cpu / elapsed : 0;
    state.counters["sub_window_cpu_%"] = stats["cpu_pct"].get<double>();
    if (sent != got || percentileMs(relayNs, 0.99) > 20 || (span > 0 && static_cast<double>(got) / span < 5000)) {
      state.SetLabel("over the target");
    }
  }
  mainToken.dispose();
  QuoteMWHelper::shared()->resetForTesting();
  wtest::await(WindowManager::closeAllSubWindow());
  waitFor([] { return launcher::MultiWindowPlugin::hub()->windowIds().isEmpty(); }, 30000);
  QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(relayToSubWindow)->Name("quote/relay_to_sub_window")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
