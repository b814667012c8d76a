// A trade login as the sub-windows see it: the time from the main window's
// change of the accounts to a real sub-window holding the "account_manager"
// share (target: within 5 ms), and how many shares of each object one login
// sends (target: one "account_manager", one "user_manager").
#include "../../tests/app/core/window/main_engine_fixture.h"
#include "simulator/user_book.h"
#include "support/built_file.h"
#include "support/signed_broker.h"
#include "window_channel/window_hub.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using providers::AccountManager;
using providers::UserManager;

qint64 nowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Json call(qint64 id, const char* name, Json data = nullptr) {
  return wtest::await(WindowManager::instance().invokeMethod(
      WMethod{QString::fromLatin1(name), QStringLiteral("session"), std::move(data)}, id));
}

void BM_TradeLoginShareToASubWindow(benchmark::State& state) {
  sim::Simulator broker(sim::Simulator::Options{});
  if (!broker.start()) {
    state.SkipWithError("the simulated broker did not start");
    return;
  }
  const bench_support::SignedBroker signedBroker(broker);
  sim::UserBook book(broker);
  book.addUser(QStringLiteral("86-13800000003"), QStringLiteral("u3"), 1003, {"C1", "C2"});

  // The sub-window's browser runtime refuses to start as root with its sandbox.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  qputenv("QORVI_APP_LIBRARY", bench_support::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
  wtest::MainEngine::instance(bench_support::builtFile(QStringLiteral(QORVI_BINARY)));
  if (!wtest::await(UserManager::shared().login(QStringLiteral("86-13800000003"), sim::UserBook::kSmsCode, 1))
           .isSuccess() ||
      !qorvi::test::waitUntil([] { return AccountManager::shared().accountList().size() == 2; })) {
    state.SkipWithError("SMS login failed");
    return;
  }
  WindowManager& manager = WindowManager::instance();
  const qint64 child = wtest::await(manager.createWindow(Json{{"type", "session_probe"}}, WindowOptions{}));
  if (!qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(child); }, 60000)) {
    state.SkipWithError("the sub-window did not start");
    return;
  }

  qint64 lastChangeUs = 0;
  QObject context;
  AccountManager::shared().listen(&context, [&] { lastChangeUs = nowUs(); });
  double worstMs = 0;
  double totalMs = 0;
  int logins = 0;
  int extraShares = 0;
  for (auto _ : state) {
    state.PauseTiming();
    call(child, "clearFrames");
    const QString accountNo = logins % 2 == 0 ? QStringLiteral("C1") : QStringLiteral("C2");
    state.ResumeTiming();
    if (!wtest::await(AccountManager::shared().login(accountNo, QStringLiteral("pw-") + accountNo)).isSuccess()) {
      state.SkipWithError("trade login failed");
      break;
    }
    state.PauseTiming();
    qorvi::test::waitUntil([] { return false; }, 300);  // every share of this login has arrived
    std::map<std::string, int> shares;
    qint64 appliedUs = 0;
    for (const Json& frame : call(child, "frames")) {
      if (frame["name"] != "share") continue;
      const std::string handle = frame["handle"].get<std::string>();
      ++shares[handle];
      if (handle == "account_manager") appliedUs = frame["atUs"].get<qint64>();
    }
    const double ms = (appliedUs - lastChangeUs) / 1000.0;
    worstMs = std::max(worstMs, ms);
    totalMs += ms;
    extraShares += std::abs(shares["account_manager"] - 1) + std::abs(shares["user_manager"] - 1);
    ++logins;
    state.ResumeTiming();
  }
  if (logins > 0) {
    state.counters["share_ms_mean"] = totalMs / logins;
    state.counters["share_ms_worst"] = worstMs;
    state.counters["shares_off_one_each"] = extraShares;
    if (worstMs > 5 || extraShares != 0) state.SetLabel("over the target");
  }
  wtest::await(WindowManager::closeAllSubWindow());
  qorvi::test::waitUntil([] { return launcher::MultiWindowPlugin::hub()->windowIds().isEmpty(); }, 60000);
}
BENCHMARK(BM_TradeLoginShareToASubWindow)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
