// The sequence after a trade login with nothing due (no declaration, consent
// given, no questionnaire reminder or prompt): the three status requests
// answered at once by the simulator on a thread of its own, timed on the main
// thread to the open gate, once from the start of the sequence and once from
// the dialog's sign-in (the sign-in request and its answer, the success steps
// of the dialog, then the sequence).
//
// Reported: main_thread_ms per sequence (CPU time of the main thread; target
// at most 20 ms) and wall_ms; for the dialog's sign-in also
// from_answer_main_thread_ms, from the sign-in answer reaching the request
// chain to the open gate, and sign_in_main_thread_ms, before it.
#include "app/launch_popup_bindings.h"
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/module/user_account/pages/trade_login/trade_login_view_model.h"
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

#include "app_core/request/interceptor.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using bench::threadCpuSeconds;
using bench::waitFor;

// Notes the main thread's CPU time when the trade sign-in's answer enters the
// request chain (the chain's early usage step).
class AnswerStamp final : public app_core::request::Interceptor {
public:
  static inline double at = -1;
  QCoro::Task<app_core::request::ResponseStep> onResponse(app_core::request::Response response) override {
    if (response.requestOptions.path.endsWith(u"/account/signIn/v2")) at = threadCpuSeconds();
    co_return next(std::move(response));
  }
};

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

void BM_AfterLoginFromTheDialogsSignIn(benchmark::State& state) {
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
    core::BrokerRequestHooks hooks = core::BrokerRequestHooks::installed();
    hooks.statisticsInterceptor = [](bool) { return std::make_shared<AnswerStamp>(); };
    core::BrokerRequestHooks::install(hooks);
    core::RequestManager::reset();
    if (!async::blockingWait(providers::UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1)).isSuccess() ||
        !waitFor([] { return providers::AccountManager::shared().getAccount(kAccount) != nullptr; }, 10000)) {
      state.SkipWithError("sign-in failed");
    } else {
      registerAfterLoginSteps();
      providers::AccountManager::hooks().showAfterAccountLoginDialog = [] {
        return module::AfterAccountLoginPopupManager::showAfterAccountLoginDialog();
      };
      double cpuMs = 0;
      double wallMs = 0;
      double fromAnswerMs = 0;
      double signInMs = 0;
      int runs = 0;
      for (auto _ : state) {
        state.PauseTiming();
        AnswerStamp::at = -1;
        module::AfterAccountLoginPopupManager::reset();
        auto vm = std::make_unique<module::user_account::TradeLoginViewModel>(
            providers::AccountManager::shared().getAccount(kAccount), std::nullopt);
        vm->setPassword(QStringLiteral("pw-") + kAccount);
        vm->toggleAgreement();
        state.ResumeTiming();
        const double cpu0 = threadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        async::spawn(vm->login(nullptr));
        waitFor([] { return module::AfterAccountLoginPopupManager::isFlowCompleted(); }, 10000);
        const double cpu1 = threadCpuSeconds();
        wallMs += static_cast<double>(wall.nsecsElapsed()) / 1e6;
        cpuMs += (cpu1 - cpu0) * 1000;
        if (AnswerStamp::at >= cpu0) {
          fromAnswerMs += (cpu1 - AnswerStamp::at) * 1000;
          signInMs += (AnswerStamp::at - cpu0) * 1000;
        }
        ++runs;
      }
      state.counters["main_thread_ms"] = runs ? cpuMs / runs : 0;
      state.counters["wall_ms"] = runs ? wallMs / runs : 0;
      state.counters["from_answer_main_thread_ms"] = runs ? fromAnswerMs / runs : 0;
      state.counters["sign_in_main_thread_ms"] = runs ? signInMs / runs : 0;
      providers::AccountManager::hooks().showAfterAccountLoginDialog = {};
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
BENCHMARK(BM_AfterLoginFromTheDialogsSignIn)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
