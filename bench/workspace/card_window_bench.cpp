// The card window against the settings window, in one run: from the menu
// choice (CCWindow::show, SettingsWindow::show in the main window) to the
// first painted frame of the new `qorvi multi_window` child, read from the
// child's probe (both clocks are the machine's). Target: the card window
// within 1.5 × the settings window. The tab popped out holds six clock cards.
#include "app/module/custom/window/cc_window.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "async/spawn.h"
#include "ccview/cc_card_manager.h"
#include "main_engine_fixture.h"
#include "support/main_window_app.h"
#include "support/window_first_frame.h"

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace qorvi;
using providers::custom::CustomManager;
using test::MainWindowApp;

const QString kProbe = QStringLiteral("workspace_probe");

bool ready() {
  static const bool started = [] {
    if (!MainWindowApp::startBuilt(QORVI_BINARY, QORVI_WORKSPACE_PROBE_LIBRARY)) return false;
    if (!MainWindowApp::signIn()) return false;
    return test::waitUntil([] { return CustomManager::shared().hasData(); }, MainWindowApp::kStartTimeoutMs);
  }();
  return started;
}

qint64 tabWithSixCards() {
  auto& store = CustomManager::shared();
  const qint64 tab = store.openTabWithTemplate(1);
  std::vector<ccview::CCCardConfig> cards;
  for (int i = 0; i < 6; ++i) {
    auto c = ccview::CCCardManager::shared().findDefaultConfig(QStringLiteral("clock_card"))((i % 3) * 320, (i / 3) * 240, i);
    c.id = QStringLiteral("clock_card_%1").arg(i + 1);
    cards.push_back(std::move(c));
  }
  store.updateTabConfigs(tab, cards, store.getCustomInfoByTabId(tab)->tabInfo.ccLayoutConfig);
  store.flush();
  return tab;
}

void BM_CardWindowFirstFrameAgainstSettings(benchmark::State& state) {
  if (!ready()) {
    state.SkipWithError("the main window did not start");
    return;
  }
  const qint64 tab = tabWithSixCards();
  std::vector<double> cards;
  std::vector<double> settings;
  for (auto _ : state) {
    // Alternating, so both see the same machine.
    const double s = bench::timeToFirstFrame(kProbe, [] { async::spawn(module::main::SettingsWindow::show(0)); });
    const double c = bench::timeToFirstFrame(kProbe, [tab] { async::spawn(module::custom::CCWindow::show(false, tab, QStringLiteral("bench"))); });
    if (s < 0 || c < 0) {
      state.SkipWithError("a window never painted");
      return;
    }
    settings.push_back(s);
    cards.push_back(c);
    state.SetIterationTime(c / 1000.0);
  }
  const double ratio = bench::median(cards) / bench::median(settings);
  state.counters["card_ms"] = bench::median(cards);
  state.counters["settings_ms"] = bench::median(settings);
  state.counters["ratio"] = ratio;
  std::printf("card window first frame %.0f ms, settings window %.0f ms (medians): %.2f x (target <= 1.5 x)\n",
              bench::median(cards), bench::median(settings), ratio);
}
BENCHMARK(BM_CardWindowFirstFrameAgainstSettings)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
