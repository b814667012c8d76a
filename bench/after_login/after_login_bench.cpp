// The sequence after a trade login with nothing due (no declaration, consent
// given, no questionnaire reminder or prompt): the three status requests
// answered at once by the simulator on a thread of its own, timed on the main
// thread from the start of the sequence to the open gate.
//
// Reported: main_thread_ms per sequence (CPU time of the main thread; target
// at most 20 ms) and wall_ms.
#include "app/launch_popup_bindings.h"
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "simulator/account_check_routes.h"
#include "simulator/feed_generator.h"
#include "simulator/fund_page_routes.h"
#include "simulator/user_book.h"
#include "support/bench_loop.h"
#include "support/signed_broker.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using bench::threadCpuSeconds;
using bench::waitFor;

const QString kMobile = QStringLiteral("86-13800000062");
const QString kAccount = QStringLiteral("80006203");

void BM_AfterLoginSequenceNothingDue(benchmark::State& state) {
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
  sim::SimulatorThread simulator;
  QString error;
  if (!simulator.start(&error)) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  sim::UserBook* users = nullptr;
  sim::FundPageRoutes* pages = nullptr;
  sim::AccountCheckRoutes* checks = nullptr;
  simulator.run([&] {
    users = new sim::UserBook(simulator.simulator());
    users->addUser(kMobile, QStringLiteral("u63"), 6203, {kAccount});
    pages = new sim::FundPageRoutes(simulator.simulator(), *users);
    checks = new sim::AccountCheckRoutes(simulator.simulator(), *users, *pages);
    checks->account(kAccount).consent = true;
  });
  {
    const bench_support::SignedBroker broker(simulator.simulator());
    if (!async::blockingWait(providers::UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1)).isSuccess() ||
        !async::blockingWait(providers::AccountManager::shared().login(kAccount, QStringLiteral("pw-") + kAccount))
             .isSuccess()) {
      state.SkipWithError("sign-in failed");
    } else {
      registerAfterLoginSteps();
      double cpuMs = 0;
      double wallMs = 0;
      int runs = 0;
      for (auto _ : state) {
        const double cpu0 = threadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        async::spawn(module::AfterAccountLoginPopupManager::showAfterAccountLoginDialog());
        waitFor([] { return !module::AfterAccountLoginPopupManager::isRunning(); }, 10000);
        wallMs += static_cast<double>(wall.nsecsElapsed()) / 1e6;
        cpuMs += (threadCpuSeconds() - cpu0) * 1000;
        ++runs;
      }
      state.counters["main_thread_ms"] = runs ? cpuMs / runs : 0;
      state.counters["wall_ms"] = runs ? wallMs / runs : 0;
      module::AfterAccountLoginPopupManager::clearSteps();
    }
    providers::AccountManager::shared().resetForTesting();
  }
  simulator.run([&] {
    delete checks;
    delete pages;
    delete users;
  });
}
BENCHMARK(BM_AfterLoginSequenceNothingDue)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
