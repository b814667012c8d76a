// Push-to-callback latency of the main window's market sockets: the simulator
// runs on a thread of its own and sends numbered Hong Kong snapshots over TLS
// at a steady rate (the number in field 999); the send stamp of each frame is
// taken right after the simulator has written it out, so the simulator's own
// work on the frame is not counted. 500 observers of 20 symbols each are
// registered, and a last observer of every symbol reads each frame's number
// in its callback. Reported: p50, p99 and max latency, frames lost, and the main
// thread's CPU share. Targets: p50 <= 2 ms, p99 <= 10 ms, max <= 50 ms, none
// lost, main thread <= 50 % of one core.
//
// Run twice: the sockets read on the window thread (the baseline, arg 0) and
// on the socket thread (arg 1).
//
// QORVI_LATENCY_SECONDS (default 60) and QORVI_LATENCY_RATE (default 2000)
// shorten or change the run.
#include "app/config/deployment_settings.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_thread.h"
#include "app/quote/socket/socket_manager.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"
#include "simulator/feed_generator.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QGuiApplication>
#include "support/bench_loop.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::quote;
using bench::envInt;
using bench::threadCpuSeconds;
using bench::waitFor;

constexpr int kSymbols = 1000;
constexpr int kObservers = 500;
constexpr int kPerObserver = 20;

QString symbolOf(int i) { return QStringLiteral("%1.hk").arg(i + 1, 5, 10, QLatin1Char('0')); }

Subscriber snapshots(QStringList symbols) {
  Subscriber s;
  s.cmd = MessageReqCmd::subscribeSnapshot;
  s.type = Sb2Type::stock;
  s.market = MarketType::hk;
  s.symbols = std::move(symbols);
  return s;
}

class Quiet final : public SocketObserver {
public:
  explicit Quiet(std::vector<Subscriber> subs) : _subs(std::move(subs)) {}
  [[nodiscard]] std::vector<Subscriber> subscriptions() const override { return _subs; }
  void onQuoteChanged(const Dispatcher& d) override { calls += d.originData.size() > 0 ? 1 : 0; }
  qint64 calls = 0;

private:
  std::vector<Subscriber> _subs;
};

// Send stamps by frame number, written on the simulator's thread.
class SendStamps {
public:
  explicit SendStamps(std::size_t frames) : _at(frames + 1) {}
  void sent(quint64 number) {
    if (number < _at.size()) _at[number].store(sim::feed_frames::monotonicNs(), std::memory_order_release);
  }
  [[nodiscard]] quint64 at(quint64 number) const {
    return number < _at.size() ? _at[number].load(std::memory_order_acquire) : 0;
  }

private:
  std::vector<std::atomic<quint64>> _at;
};

class Stopwatch final : public SocketObserver {
public:
  explicit Stopwatch(std::vector<Subscriber> subs) : _subs(std::move(subs)) {}
  [[nodiscard]] std::vector<Subscriber> subscriptions() const override { return _subs; }
  // Pushes of one security in one loop turn reach the other observers as one;
  // the stopwatch reads each frame's number, so it takes every frame (in the same
  // delivery pass as the merged call).
  [[nodiscard]] bool takesEveryFrame() const override { return true; }
  void onQuoteChanged(const Dispatcher& d) override {
    if (!recording || !stamps) return;
    if (const auto number = sim::feed_frames::stampOf(d.originData)) {
      const quint64 now = sim::feed_frames::monotonicNs();
      quint64 sent = stamps->at(*number);
      // The frame may arrive before the simulator's thread has noted its stamp.
      for (int spin = 0; sent == 0 && spin < 100000; ++spin) sent = stamps->at(*number);
      latenciesNs.push_back(sent != 0 && now > sent ? static_cast<qint64>(now - sent) : 0);
    }
  }
  const SendStamps* stamps = nullptr;
  bool recording = false;
  std::vector<qint64> latenciesNs;

private:
  std::vector<Subscriber> _subs;
};

void pushToCallback(benchmark::State& state) {
  const int seconds = envInt("QORVI_LATENCY_SECONDS", 60);
  const int rate = envInt("QORVI_LATENCY_RATE", 2000);
  setSocketsReadOnOwnerThread(state.range(0) == 0);
  sim::SimulatorThread simulator;
  QString error;
  if (!simulator.start(&error)) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(simulator.simulator().localSettings()),
                                                         simulator.simulator().stateDir(), QStringLiteral("sim"));
  config::DeploymentSettings::setShared(loaded.settings);

  QCoro::Task<void> starting = QuoteService::initialize(Env::prod);
  waitFor([] {
    for (MarketType m : {MarketType::hk, MarketType::sh, MarketType::us}) {
      const WebSocketChannel* ch = SocketManager::shared().channel(m);
      if (!ch || ch->state() != ChannelConnectionState::connected) return false;
    }
    return true;
  }, 20000);
  QuoteService::syncQuoteRightConf(QuoteRightConfig(QStringList(), {{MarketType::hk, QuoteLevel::realtime},
                                                                     {MarketType::us, QuoteLevel::realtime},
                                                                     {MarketType::sh, QuoteLevel::realtime}}));

  QStringList all;
  for (int i = 0; i < kSymbols; ++i) all << symbolOf(i);
  std::vector<std::unique_ptr<Quiet>> observers;
  std::vector<ObserverToken> tokens;
  for (int o = 0; o < kObservers; ++o) {
    QStringList mine;
    for (int k = 0; k < kPerObserver; ++k) mine << all[(o * kPerObserver + k) % kSymbols];
    observers.push_back(std::make_unique<Quiet>(std::vector<Subscriber>{snapshots(mine)}));
    tokens.push_back(QuoteService::addObserver(*observers.back()));
  }
  Stopwatch stopwatch({snapshots(all)});
  tokens.push_back(QuoteService::addObserver(stopwatch));
  // The initial pushes of the subscriptions.
  waitFor([] { return false; }, 2000);

  sim::FeedGenerator::Options options;
  options.rate = rate;
  options.symbols = all;
  options.mix = {{sim::FeedKind::snapshot, 1, sim::Market::hk}};
  options.limit = static_cast<qint64>(rate) * seconds;
  auto stamps = std::make_shared<SendStamps>(static_cast<std::size_t>(options.limit) + 16);
  auto number = std::make_shared<std::atomic<quint64>>(0);
  options.stamp = [number] { return ++*number; };
  simulator.run([&simulator, stamps] {
    simulator.simulator().setSentHook(sim::Market::hk, [stamps](const QByteArray& frame) {
      if (const auto n = sim::feed_frames::stampOf(frame)) stamps->sent(*n);
    });
  });
  stopwatch.stamps = stamps.get();

  for (auto _ : state) {
    stopwatch.recording = true;
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    simulator.startGenerator(options);
    waitFor([&] { return simulator.generated() >= options.limit; }, (seconds + 30) * 1000);
    const qint64 sent = simulator.sent();
    waitFor([&] { return static_cast<qint64>(stopwatch.latenciesNs.size()) >= sent; }, 5000);
    const double cpu = threadCpuSeconds() - cpuBefore;
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    simulator.stopGenerator();
    stopwatch.recording = false;

    std::vector<qint64> l = stopwatch.latenciesNs;
    std::sort(l.begin(), l.end());
    const auto at = [&](double q) -> double {
      if (l.empty()) return 0;
      return static_cast<double>(l[std::min(l.size() - 1, static_cast<std::size_t>(q * static_cast<double>(l.size())))]) / 1e6;
    };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = l.empty() ? 0 : static_cast<double>(l.back()) / 1e6;
    state.counters["sent"] = static_cast<double>(sent);
    state.counters["lost"] = static_cast<double>(sent - static_cast<qint64>(l.size()));
    state.counters["main_thread_cpu_%"] = elapsed > 0 ? 100.0 * cpu / elapsed : 0;
  }
  simulator.run([&simulator] { simulator.simulator().setSentHook(sim::Market::hk, nullptr); });
  stopwatch.stamps = nullptr;
  tokens.clear();
  QuoteService::shared().resetForTesting();
  setSocketsReadOnOwnerThread(false);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  benchmark::RegisterBenchmark("quote/push_to_callback", pushToCallback)
      ->ArgName("socket_thread")
      ->Arg(0)
      ->Arg(1)
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
