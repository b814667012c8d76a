// Shared state across real window processes: the main window changes a 200 KB
// state and every one of five sub-windows applies it. Measures the time until
// all have applied one change, and that changes made in one turn of the event
// loop travel as one share; beside it, in the same run, two floors: the same
// bytes written over bare socketpairs to five bare processes that each
// answer one byte once they have them all, and the state's own JSON text
// work, which a share cannot do without.
#include "app/core/window/main_window_info.h"
#include "app/core/window/window_manager.h"
#include "../window_channel/raw_socket_peer.h"
#include "async/spawn.h"
#include "bench_state.h"
#include "support/built_file.h"
#include "launcher/engine_view.h"
#include "launcher/plugins/multi_window_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <map>

using namespace qorvi;
using namespace qorvi::window;

namespace {

constexpr int kSubWindows = 5;
constexpr std::size_t kStateBytes = 200 * 1024;

template <typename Pred>
bool spinUntil(Pred done, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  // Sleeps until something happens (the timed processEvents would spin and
  // take a core from the processes being measured); the tick bounds the wait.
  QTimer tick;
  tick.start(50);
  while (!done()) {
    if (deadline.hasExpired()) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// The main window's engine in this process, its state, and what the
// sub-windows report back: window → versions applied.
struct Fixture {
  launcher::EngineView view;
  host::EngineMessenger messenger{view.messenger().abi()};
  bench::BenchState state;
  std::map<qint64, std::vector<qint64>> applied;

  bool start() {
    launcher::MultiWindowPlugin::setSubWindowProgram(
        qorvi::bench_support::builtFile(QStringLiteral(QORVI_BINARY)));
    launcher::MultiWindowPlugin::registerWithRegistrar(view.registry().registrarForPlugin(QStringLiteral("MultiWindowPlugin")));
    host::setDefaultMessenger(&messenger);
    setupMainWindow();
    auto group = std::make_shared<FunctionMethodGroup>();
    group->add(QStringLiteral("applied"), [this](qint64 from, Json data) -> QCoro::Task<Json> {
      applied[from].push_back(data.value("version", qint64(-1)));
      co_return Json();
    });
    MainWindowInfo::registerMethodGroup(QString::fromLatin1(bench::kBenchGroup), [group] { return group; });
    state.rows = bench::BenchState::table(kStateBytes);
    async::spawn(state.initChangeNotifier());
    for (int i = 0; i < kSubWindows; ++i) {
      Json description = Json::object();
      description["type"] = bench::kMirrorKind;
      async::spawn(WindowManager::instance().createWindow(std::move(description), WindowOptions{}));
    }
    // Each sub-window has pulled the state once it reports version 0.
    return spinUntil([this] { return allApplied(0); }, 60000);
  }

  [[nodiscard]] bool allApplied(qint64 version) const {
    if (applied.size() < static_cast<std::size_t>(kSubWindows)) {
      return false;
    }
    for (const auto& [id, versions] : applied) {
      if (versions.empty() || versions.back() != version) {
        return false;
      }
    }
    return true;
  }

  [[nodiscard]] std::size_t appliedCount() const {
    std::size_t n = 0;
    for (const auto& [id, versions] : applied) {
      n += versions.size();
    }
    return n;
  }
};

Fixture* fixture = nullptr;

// `changes` changes in one turn, then the wait until every sub-window holds
// the last one.
void BM_ShareToSubWindows(benchmark::State& state) {
  const int changes = static_cast<int>(state.range(0));
  const std::size_t before = fixture->appliedCount();
  for (auto _ : state) {
    for (int i = 0; i < changes; ++i) {
      ++fixture->state.version;
      fixture->state.notifyListeners();
    }
    const qint64 version = fixture->state.version;
    if (!spinUntil([version] { return fixture->allApplied(version); }, 30000)) {
      state.SkipWithError("a sub-window did not apply the state");
      return;
    }
  }
  const double shares = static_cast<double>(fixture->appliedCount() - before);
  state.counters["shares_per_window_per_turn"] =
      shares / static_cast<double>(kSubWindows) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kStateBytes) * kSubWindows);
}
BENCHMARK(BM_ShareToSubWindows)->ArgName("changes_per_turn")->Arg(1)->Arg(10)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RawSocketpairShare(benchmark::State& state) {
  const std::string bytes = fixture->state.sharedData().dump();
  std::vector<std::unique_ptr<channel_bench::RawSocketPeer>> peers;
  for (int i = 0; i < kSubWindows; ++i) {
    peers.push_back(std::make_unique<channel_bench::RawSocketPeer>(bytes.size(), 1));
    if (!peers.back()->ok()) {
      state.SkipWithError("no peer");
      return;
    }
  }
  for (auto _ : state) {
    for (auto& peer : peers) {
      peer->send(bytes.data());
    }
    for (auto& peer : peers) {
      if (!peer->receive()) {
        state.SkipWithError("a peer went away");
        return;
      }
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()) * kSubWindows);
}
BENCHMARK(BM_RawSocketpairShare)->UseRealTime()->Unit(benchmark::kMillisecond);

// The part of a share that is the state's own and no channel can take away:
// the main window reads and writes the state as JSON text, a sub-window reads
// the text back and applies it (one process, one core, no channel).
void BM_StateAsTextFloor(benchmark::State& state) {
  bench::BenchState mirror;
  for (auto _ : state) {
    const std::string text = json::dump(fixture->state.sharedData());
    const std::optional<Json> back = json::parse(text);
    mirror.onDataShared(back ? *back : Json::object());
    benchmark::DoNotOptimize(mirror.version);
  }
}
BENCHMARK(BM_StateAsTextFloor)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The sub-windows' browser runtime refuses to start as root with its sandbox.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  qputenv("QORVI_APP_LIBRARY",
          qorvi::bench_support::builtFile(QStringLiteral(QORVI_BENCH_APP_LIBRARY)).toUtf8());
  benchmark::Initialize(&argc, argv);
  auto* f = new Fixture();  // its sub-windows end with the application
  if (!f->start()) {
    std::fprintf(stderr, "window_runtime_bench: the sub-windows never mirrored the state\n");
    return 1;
  }
  fixture = f;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
