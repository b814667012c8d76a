// The hot-key page against a main window over the real window channel (the
// launcher's multi-window plug-in; the page's calls go to window 0, which is
// this engine), with five live sub-windows (real `qorvi multi_window`
// children showing the hot-key description): mounting the page (its 44
// "get_hotkey" calls at once, until all are answered) and one recorded change
// (register in the main window, the send to the five sub-windows, the row's
// reload). Timed per iteration, with the 95th percentile beside the mean.
#include "app/core/hot_key/hot_key_config.h"
#include "app/core/hot_key/hot_key_window_methods.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_keys_setting_vm.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/shell_windows.h"
#include "app/core/window/window_manager.h"
#include "async/spawn.h"
#include "built_file.h"
#include "main_engine_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace qorvi;
using namespace qorvi::module::main;
using qorvi::window::wtest::await;

class NoNative final : public hot_keys::HotKeysPlatform {
public:
  QCoro::Task<hot_keys::HotKeysChannelResult> register_(hot_keys::HotKey) override {
    co_return hot_keys::HotKeysChannelResult{true, {}};
  }
  QCoro::Task<hot_keys::HotKeysChannelResult> unregister(QString) override {
    co_return hot_keys::HotKeysChannelResult{true, {}};
  }
};

constexpr int kSubWindows = 5;

// Starts the sub-windows and waits until each has announced itself.
void startSubWindows() {
  window::WindowManager& windows = window::WindowManager::instance();
  for (int i = 0; i < kSubWindows; ++i) {
    async::spawn(windows.createWindow(Json{{"type", "HotKeyDescription"}}, window::WindowOptions{}));
  }
  QElapsedTimer waited;
  waited.start();
  while (windows.readySubWindowIds().size() < kSubWindows) {
    if (waited.hasExpired(90000)) {
      std::fprintf(stderr, "hot_key_page_bench: only %d of %d sub-windows started\n",
                   int(windows.readySubWindowIds().size()), kSubWindows);
      std::exit(1);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
}

void setUpMainWindow() {
  static bool done = false;
  if (done) return;
  done = true;
  // The children keep their files away from the user's.
  static QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
  // The children's browser runtime refuses to start as root with its sandbox.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  window::wtest::MainEngine::instance(bench_support::builtFile(QStringLiteral(QORVI_BINARY)));
  registerShellWindows();
  core::registerHotKeyWindowMethods();
  static NoNative platform;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  hot_keys::HotKeysManager& manager = hot_keys::HotKeysManager::instance();
  manager.init(&core::HotKeyConfig::allowWithoutModifiers, &core::HotKeyConfig::scopeOf,
               core::HotKeyConfig::unsupportedKeys());
  core::HotKeyConfig::instance().setManager(&manager);
  await(core::HotKeyConfig::instance().registerDefault());
  startSubWindows();
}

std::unique_ptr<HotKeysSettingVM> makePage() {
  return std::make_unique<HotKeysSettingVM>(std::make_unique<ResetConfirmDialogController>(),
                                            std::make_unique<ConflictTipDialogController>());
}

double p95(const std::vector<double>& v) {
  std::vector<double> sorted = v;
  std::sort(sorted.begin(), sorted.end());
  return sorted.empty() ? 0 : sorted[static_cast<std::size_t>(0.95 * static_cast<double>(sorted.size() - 1))];
}

void BM_HotKeyPageMount(benchmark::State& state) {
  setUpMainWindow();
  auto vm = makePage();
  vm->init();  // builds the 44 values and starts a first load
  await(vm->initHotKeys());
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    await(vm->initHotKeys());
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  vm->dispose();
}
BENCHMARK(BM_HotKeyPageMount)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ComputeStatistics("p95", p95);

void BM_RecordRoundTrip(benchmark::State& state) {
  setUpMainWindow();
  auto vm = makePage();
  vm->init();
  await(vm->initHotKeys());
  bool flip = false;
  for (auto _ : state) {
    const hot_keys::KeyCode key = (flip = !flip) ? hot_keys::KeyCode::keyN : hot_keys::KeyCode::keyM;
    const auto start = std::chrono::steady_clock::now();
    await(vm->record(core::HotKeyType::toNextTab, key,
                     hot_keys::KeyModifiers{hot_keys::KeyModifier::control, hot_keys::KeyModifier::shift}));
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  vm->dispose();
}
BENCHMARK(BM_RecordRoundTrip)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(5)
    ->ComputeStatistics("p95", p95);

}  // namespace
