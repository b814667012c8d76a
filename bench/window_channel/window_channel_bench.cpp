// Window channel costs with a real child process: the latency of one call
// answered by the child, and frame throughput at 1 KB and 200 KB.
#include "window_channel/window_hub.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <benchmark/benchmark.h>

using namespace qorvi;
using namespace qorvi::wc;

namespace {

// One hub and one ready echo child for the whole run.
struct Fixture {
  WindowHub hub{QStringLiteral(WINDOW_CHANNEL_BENCH_CHILD), {QStringLiteral("multi_window")}};
  qint64 id = -1;

  bool start() {
    bool ready = false;
    QObject::connect(&hub, &WindowHub::windowReady, [&] { ready = true; });
    id = hub.createWindow(Json::object());
    return spinUntil([&] { return ready; }, 10000);
  }

  template <typename Pred>
  static bool spinUntil(Pred done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
      if (deadline.hasExpired()) {
        return false;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
  }
};

Fixture* fixture = nullptr;

void BM_CallRoundTrip(benchmark::State& state) {
  const Json payload{{"echo", true}, {"data", {{"symbol", "00700.HK"}, {"price", 321.4}}}};
  for (auto _ : state) {
    bool answered = false;
    fixture->hub.call(fixture->id, payload, [&](CallResult r) {
      answered = r.ok();
    });
    if (!Fixture::spinUntil([&] { return answered; }, 10000)) {
      state.SkipWithError("no answer");
      return;
    }
  }
}
BENCHMARK(BM_CallRoundTrip)->UseRealTime();

// Frames of the given size to the child, a window of calls in flight; the
// child answers each with null (or echoes it back with range(1) set).
void BM_FrameThroughput(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const bool echo = state.range(1) != 0;
  const Json payload{{"echo", echo}, {"data", std::string(size, 'x')}};
  constexpr int kInFlight = 16;
  int outstanding = 0;
  bool failed = false;
  auto onReply = [&](CallResult r) {
    --outstanding;
    failed = failed || !r.ok();
  };
  for (auto _ : state) {
    while (outstanding >= kInFlight) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    ++outstanding;
    fixture->hub.call(fixture->id, payload, onReply);
  }
  if (!Fixture::spinUntil([&] { return outstanding == 0; }, 30000) || failed) {
    state.SkipWithError("calls failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size) * (echo ? 2 : 1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameThroughput)
    ->ArgNames({"bytes", "echo"})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Args({200 * 1024, 0})
    ->Args({200 * 1024, 1})
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture f;
  if (!f.start()) {
    std::fprintf(stderr, "window_channel_bench: the child never got ready\n");
    return 1;
  }
  fixture = &f;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fixture = nullptr;
  return 0;
}
