// The company-data window against the settings window, in one run: from the
// opener's call (F10Window::show, SettingsWindow::show in the main window) to
// the first painted frame of the new `qorvi multi_window` child, read from
// the child's probe (both clocks are the machine's). Target: the company-data
// window within 1.5 × the settings window. It opens on its first tab, as a
// fund-flow panel opens it.
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/quote/models/quote_model.h"
#include "app/quote/models/snapshot_model.h"
#include "async/spawn.h"
#include "main_engine_fixture.h"
#include "support/main_window_app.h"
#include "support/window_first_frame.h"

#include <QDateTime>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

using namespace qorvi;
using test::MainWindowApp;

const QString kProbe = QStringLiteral("workspace_probe");

bool ready() {
  static const bool started = [] {
    return MainWindowApp::startBuilt(QORVI_BINARY, QORVI_WORKSPACE_PROBE_LIBRARY) && MainWindowApp::signIn();
  }();
  return started;
}

void BM_F10WindowFirstFrameAgainstSettings(benchmark::State& state) {
  if (!ready()) {
    state.SkipWithError("the main window did not start");
    return;
  }
  auto snapshot = std::make_shared<quote::SnapshotModel>();
  snapshot->last = 388.2;
  snapshot->change = 1.4;
  snapshot->changeRate = 0.36;
  const Json tencent = quote::QuoteModel(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), QStringLiteral("腾讯控股"),
                                         QStringLiteral("Tencent"), snapshot)
                           .toJson();
  std::vector<double> f10;
  std::vector<double> settings;
  for (auto _ : state) {
    // Alternating, so both see the same machine.
    const double s = bench::timeToFirstFrame(kProbe, [] { async::spawn(module::main::SettingsWindow::show(0)); });
    const double c = bench::timeToFirstFrame(kProbe, [&tencent] { async::spawn(module::self_select::F10Window::show(tencent)); });
    if (s < 0 || c < 0) {
      state.SkipWithError("a window never painted");
      return;
    }
    settings.push_back(s);
    f10.push_back(c);
    state.SetIterationTime(c / 1000.0);
  }
  const double ratio = bench::median(f10) / bench::median(settings);
  state.counters["f10_ms"] = bench::median(f10);
  state.counters["settings_ms"] = bench::median(settings);
  state.counters["ratio"] = ratio;
  std::printf("company-data window first frame %.0f ms, settings window %.0f ms (medians): %.2f x (target <= 1.5 x)\n",
              bench::median(f10), bench::median(settings), ratio);
}
BENCHMARK(BM_F10WindowFirstFrameAgainstSettings)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
