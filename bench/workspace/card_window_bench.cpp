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

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace qorvi;
using providers::custom::CustomManager;
using test::MainWindowApp;
using window::WindowManager;
using window::wtest::await;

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

Json probe(qint64 child, Json data = Json::object()) {
  return await(WindowManager::instance().invokeMethod(
      window::WMethod{QStringLiteral("workspace_probe"), QStringLiteral("common"), std::move(data)}, child));
}

// Opens a window through `open`, answers the ms from the call to its first
// frame (negative when it never came), then closes it.
template <typename Open>
double timeToFirstFrame(Open open) {
  const QList<qint64> before = WindowManager::instance().readySubWindowIds();
  const qint64 start = QDateTime::currentMSecsSinceEpoch();
  open();
  qint64 child = 0;
  qint64 frame = 0;
  test::waitUntil(
      [&] {
        if (child == 0) {
          for (qint64 id : WindowManager::instance().readySubWindowIds()) {
            if (!before.contains(id)) child = id;
          }
        }
        if (child != 0) frame = probe(child).value("firstFrameMs", qint64{0});
        return frame != 0;
      },
      MainWindowApp::kStartTimeoutMs);
  if (child != 0) {
    probe(child, Json{{"action", "close"}});
    test::waitUntil([&] { return !WindowManager::instance().readySubWindowIds().contains(child); },
                    MainWindowApp::kStartTimeoutMs);
  }
  return frame == 0 ? -1 : static_cast<double>(frame - start);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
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
    const double s = timeToFirstFrame([] { async::spawn(module::main::SettingsWindow::show(0)); });
    const double c = timeToFirstFrame([tab] { async::spawn(module::custom::CCWindow::show(false, tab, QStringLiteral("bench"))); });
    if (s < 0 || c < 0) {
      state.SkipWithError("a window never painted");
      return;
    }
    settings.push_back(s);
    cards.push_back(c);
    state.SetIterationTime(c / 1000.0);
  }
  const double ratio = median(cards) / median(settings);
  state.counters["card_ms"] = median(cards);
  state.counters["settings_ms"] = median(settings);
  state.counters["ratio"] = ratio;
  std::printf("card window first frame %.0f ms, settings window %.0f ms (medians): %.2f x (target <= 1.5 x)\n",
              median(cards), median(settings), ratio);
}
BENCHMARK(BM_CardWindowFirstFrameAgainstSettings)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
