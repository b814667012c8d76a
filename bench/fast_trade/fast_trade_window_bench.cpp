// The fast-trade window against a bare sub-window of one label, in one run:
// from the opener in the main window to the first painted frame of the new
// `qorvi multi_window` child, read from the child's probe (both clocks are
// the machine's). Target: within 2 × the bare window. Then, in an open
// fast-trade window, a switch of security to the new order panel and order
// book painted. Target: 50 ms.
#include "app/core/window/window_manager.h"
#include "app/module/utils/function/fast_trade/fast_trade_manager_window.h"
#include "async/spawn.h"
#include "main_engine_fixture.h"
#include "support/main_window_app.h"
#include "support/window_first_frame.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

using namespace qorvi;
using module::function::FastTradeManagerWindow;
using test::MainWindowApp;

const QString kProbe = QStringLiteral("fast_trade_probe");

bool ready() {
  static const bool started = [] {
    if (!MainWindowApp::startBuilt(QORVI_BINARY, QORVI_FAST_TRADE_PROBE_LIBRARY)) return false;
    return MainWindowApp::signIn();
  }();
  return started;
}

void openBareLabel() {
  window::WindowOptions options;
  options.size = QSize(1350, 668);
  async::spawn([options]() -> QCoro::Task<void> {
    QCoro::Task<qint64> opening = window::WindowManager::instance().openWindow(
        QStringLiteral("bare_label"), Json{{"type", "bare_label"}}, options);
    co_await std::move(opening);
  });
}

void BM_FastTradeWindowFirstFrameAgainstABareWindow(benchmark::State& state) {
  if (!ready()) {
    state.SkipWithError("the main window did not start");
    return;
  }
  std::vector<double> fast;
  std::vector<double> bare;
  for (auto _ : state) {
    // Alternating, so both see the same machine.
    const double b = bench::timeToFirstFrame(kProbe, [] { openBareLabel(); });
    const double f = bench::timeToFirstFrame(kProbe, [] { async::spawn(FastTradeManagerWindow::show(QStringLiteral("00700.HK"))); });
    if (b < 0 || f < 0) {
      state.SkipWithError("a window never painted");
      return;
    }
    bare.push_back(b);
    fast.push_back(f);
    state.SetIterationTime(f / 1000.0);
  }
  const double ratio = bench::median(fast) / bench::median(bare);
  state.counters["fast_trade_ms"] = bench::median(fast);
  state.counters["bare_ms"] = bench::median(bare);
  state.counters["ratio"] = ratio;
  std::printf("fast-trade window first frame %.0f ms, bare window %.0f ms (medians): %.2f x (target <= 2 x)\n",
              bench::median(fast), bench::median(bare), ratio);
}
BENCHMARK(BM_FastTradeWindowFirstFrameAgainstABareWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_FastTradeSwitchToRebuiltPanelsPainted(benchmark::State& state) {
  if (!ready()) {
    state.SkipWithError("the main window did not start");
    return;
  }
  window::WindowManager& manager = window::WindowManager::instance();
  async::spawn(FastTradeManagerWindow::show(QStringLiteral("00700.HK")));
  std::optional<qint64> child;
  test::waitUntil([&] {
    child = window::wtest::await(manager.windowIdFor(FastTradeManagerWindow::kType));
    return child && bench::probeWindow(kProbe, *child).value("firstFrameMs", qint64{0}) != 0;
  }, MainWindowApp::kStartTimeoutMs);
  if (!child) {
    state.SkipWithError("the window never painted");
    return;
  }
  const char* symbols[] = {"00005.HK", "09988.HK", "00700.HK", "AAPL.US"};
  std::vector<double> ms;
  int i = 0;
  for (auto _ : state) {
    const double m = bench::probeWindow(kProbe, *child, Json{{"action", "switch"}, {"symbol", symbols[i++ % 4]}})
                         .value("switchMs", -1.0);
    if (m < 0) {
      state.SkipWithError("the window did not switch");
      return;
    }
    ms.push_back(m);
    state.SetIterationTime(m / 1000.0);
  }
  state.counters["switch_median_ms"] = bench::median(ms);
  std::printf("fast-trade switch to the rebuilt panels painted: %.1f ms (median; target <= 50 ms)\n", bench::median(ms));
  bench::probeWindow(kProbe, *child, Json{{"action", "close"}});
}
BENCHMARK(BM_FastTradeSwitchToRebuiltPanelsPainted)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
