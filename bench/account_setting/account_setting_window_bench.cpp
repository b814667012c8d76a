// The trade-account settings window, a real sub-window process, warm: from
// AccountSettingWindow::show in the main window to the first frame the new
// window paints with the current account (the child's start, its pull of the
// shared account, user and captcha states, its page). In the same run,
// alternately, the message centre window from MessageCenterWindow::show to
// its first frame, the same kind of child process, as the baseline. Each
// iteration closes the window first, so every open starts a process.
#include "../../tests/app/core/window/main_engine_fixture.h"
#include "app/module/_main/pages/message/message_center_window_info.h"
#include "app/module/main/pages/asset/setting/account_setting_method_group.h"
#include "app/module/main/pages/asset/setting/account_setting_window_info.h"
#include "app/module/utils/base/message_center_window.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "simulator/user_book.h"
#include "support/built_file.h"
#include "support/paint_timer.h"
#include "support/signed_broker.h"
#include "support/test_support.h"
#include "window_channel/window_hub.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using providers::AccountManager;
using providers::UserManager;
using qorvi::bench::percentile;

qint64 steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Json probe(qint64 child) {
  try {
    return wtest::await(WindowManager::instance().invokeMethod(
        WMethod{QStringLiteral("account_setting_probe"), QStringLiteral("common"), Json{{"action", "painted"}}},
        child));
  } catch (const std::exception&) {
    return Json::object();
  }
}

bool closeAll() {
  wtest::await(WindowManager::closeAllSubWindow());
  return qorvi::test::waitUntil([] { return launcher::MultiWindowPlugin::hub()->windowIds().isEmpty(); }, 60000);
}

// From the call to the first frame of the kind's new window, in ms; -1 when
// it never painted.
double openOnce(const QString& kind, const char* key, const std::function<QCoro::Task<void>()>& show) {
  if (!closeAll()) return -1;
  const qint64 start = steadyNs();
  wtest::await(show());
  qint64 painted = -1;
  qorvi::test::waitUntil(
      [&] {
        const std::optional<qint64> child = wtest::await(WindowManager::instance().windowIdFor(kind));
        if (!child) return false;
        painted = probe(*child).value(key, qint64(-1));
        return painted > start;
      },
      30000);
  return painted > start ? double(painted - start) / 1e6 : -1;
}

void BM_AccountSettingWindowToFirstFrame(benchmark::State& state) {
  sim::Simulator broker(sim::Simulator::Options{});
  if (!broker.start()) {
    state.SkipWithError("the simulated broker did not start");
    return;
  }
  const bench_support::SignedBroker signedBroker(broker);
  sim::UserBook users(broker);
  users.addUser(QStringLiteral("86-13800000023"), QStringLiteral("u23"), 1023, {"A23"});

  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  qputenv("QORVI_APP_LIBRARY", bench_support::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
  wtest::MainEngine::instance(bench_support::builtFile(QStringLiteral(QORVI_BINARY)));
  module::main::AccountSettingWindowInfo::registerWindow();
  module::main2::MessageCenterWindowInfo::registerWindow();
  module::main::AccountSettingMethodGroup::registerInMainWindow();
  AccountManager::clearCurrentAccountChangedHooksForTesting();
  if (!wtest::await(UserManager::shared().login(QStringLiteral("86-13800000023"), sim::UserBook::kSmsCode, 1))
           .isSuccess() ||
      !qorvi::test::waitUntil([] { return AccountManager::shared().accountList().size() == 1; }) ||
      !wtest::await(AccountManager::shared().login(QStringLiteral("A23"), QStringLiteral("pw-A23"))).isSuccess()) {
    state.SkipWithError("sign-in failed");
    return;
  }
  const auto openSetting = [] {
    return openOnce(module::AccountSettingWindow::kType, "settingNs", [] { return module::AccountSettingWindow::show(); });
  };
  const auto openMessages = [] {
    return openOnce(module::MessageCenterWindow::kType, "messageNs", [] { return module::MessageCenterWindow::show(); });
  };
  // Warm: one cold open of each first (program and libraries into the cache).
  if (openSetting() < 0 || openMessages() < 0) {
    state.SkipWithError("a window did not paint");
    return;
  }
  std::vector<double> settingMs;
  std::vector<double> messageMs;
  for (auto _ : state) {
    const double ms = openSetting();
    if (ms < 0) {
      state.SkipWithError("the settings window did not paint");
      break;
    }
    settingMs.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
    state.PauseTiming();
    const double baseline = openMessages();
    if (baseline >= 0) messageMs.push_back(baseline);
    state.ResumeTiming();
  }
  state.counters["setting_p50_ms"] = percentile(settingMs, 0.5);
  state.counters["message_center_p50_ms"] = percentile(messageMs, 0.5);
  if (percentile(settingMs, 0.5) > 600) state.SetLabel("over the target");
  closeAll();
}
BENCHMARK(BM_AccountSettingWindowToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

}  // namespace
