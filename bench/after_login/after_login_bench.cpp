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
#include "app/root/shell/launch_popups_binding.h"
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/module/user_account/pages/trade_login/trade_login_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/interceptor.h"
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

// The simulated broker on its own thread with the user and the account
// (nothing due after a login), the user signed in, the three steps registered.
class SignedInUser final {
public:
  SignedInUser() {
    app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
    QString message;
    if (!_simulator.start(&message)) {
      _error = message.toStdString();
      return;
    }
    _simulator.run([this] {
      _users = new sim::UserBook(_simulator.simulator());
      _users->addUser(kMobile, QStringLiteral("u63"), 6203, {kAccount});
      _pages = new sim::FundPageRoutes(_simulator.simulator(), *_users);
      _checks = new sim::AccountCheckRoutes(_simulator.simulator(), *_users, *_pages);
      _checks->account(kAccount).consent = true;
    });
    _broker.emplace(_simulator.simulator());
    core::BrokerRequestHooks hooks = core::BrokerRequestHooks::installed();
    hooks.statisticsInterceptor = [](bool) { return std::make_shared<AnswerStamp>(); };
    core::BrokerRequestHooks::install(hooks);
    core::RequestManager::reset();
    if (!async::blockingWait(providers::UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1)).isSuccess() ||
        !waitFor([] { return providers::AccountManager::shared().getAccount(kAccount) != nullptr; }, 10000)) {
      _error = "sign-in failed";
      return;
    }
    registerAfterLoginSteps();
  }
  ~SignedInUser() {
    module::AfterAccountLoginPopupManager::clearSteps();
    providers::AccountManager::hooks().showAfterAccountLoginDialog = {};
    providers::AccountManager::shared().resetForTesting();
    _broker.reset();
    _simulator.run([this] {
      delete _checks;
      delete _pages;
      delete _users;
    });
  }
  SignedInUser(const SignedInUser&) = delete;
  SignedInUser& operator=(const SignedInUser&) = delete;

  // Empty when the set-up went through.
  [[nodiscard]] const std::string& error() const { return _error; }

private:
  sim::SimulatorThread _simulator;
  sim::UserBook* _users = nullptr;
  sim::FundPageRoutes* _pages = nullptr;
  sim::AccountCheckRoutes* _checks = nullptr;
  std::optional<bench_support::SignedBroker> _broker;
  std::string _error;
};

// Main-thread CPU and wall time of each run, averaged into the counters.
struct Timings {
  double cpuMs = 0;
  double wallMs = 0;
  int runs = 0;
  void report(benchmark::State& state) const {
    state.counters["main_thread_ms"] = runs ? cpuMs / runs : 0;
    state.counters["wall_ms"] = runs ? wallMs / runs : 0;
  }
};

void BM_AfterLoginSequenceNothingDue(benchmark::State& state) {
  const SignedInUser user;
  if (!user.error().empty() ||
      !async::blockingWait(providers::AccountManager::shared().login(kAccount, QStringLiteral("pw-") + kAccount))
           .isSuccess()) {
    state.SkipWithError(user.error().empty() ? "trade sign-in failed" : user.error().c_str());
    return;
  }
  Timings t;
  for (auto _ : state) {
    const double cpu0 = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    async::spawn(module::AfterAccountLoginPopupManager::showAfterAccountLoginDialog());
    waitFor([] { return !module::AfterAccountLoginPopupManager::isRunning(); }, 10000);
    t.wallMs += static_cast<double>(wall.nsecsElapsed()) / 1e6;
    t.cpuMs += (threadCpuSeconds() - cpu0) * 1000;
    ++t.runs;
  }
  t.report(state);
}
BENCHMARK(BM_AfterLoginSequenceNothingDue)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_AfterLoginFromTheDialogsSignIn(benchmark::State& state) {
  const SignedInUser user;
  if (!user.error().empty()) {
    state.SkipWithError(user.error().c_str());
    return;
  }
  providers::AccountManager::hooks().showAfterAccountLoginDialog = [] {
    return module::AfterAccountLoginPopupManager::showAfterAccountLoginDialog();
  };
  Timings t;
  double fromAnswerMs = 0;
  double signInMs = 0;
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
    t.wallMs += static_cast<double>(wall.nsecsElapsed()) / 1e6;
    t.cpuMs += (cpu1 - cpu0) * 1000;
    if (AnswerStamp::at >= cpu0) {
      fromAnswerMs += (cpu1 - AnswerStamp::at) * 1000;
      signInMs += (AnswerStamp::at - cpu0) * 1000;
    }
    ++t.runs;
  }
  t.report(state);
  state.counters["from_answer_main_thread_ms"] = t.runs ? fromAnswerMs / t.runs : 0;
  state.counters["sign_in_main_thread_ms"] = t.runs ? signInMs / t.runs : 0;
}
BENCHMARK(BM_AfterLoginFromTheDialogsSignIn)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
