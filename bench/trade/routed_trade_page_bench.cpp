// The routed trade page: the dialog the route action shows (page and desktop
// dialog made, shown) to its first painted frame with the security's quote
// cached (target ≤ 150 ms); one price keystroke in the page's price field to
// the repainted page — panel, amount, hint and buttons (target ≤ 8 ms); and
// one order through the page's submission with the application's own
// services against a loopback simulator answering at once, from the
// confirmation to the answer's toast (body, header step and RSA signature;
// target p50 ≤ 3 ms, p99 ≤ 10 ms), with the trading state's reload and
// share that follow each order reported beside it; the same order against
// the demo simulator in a process of its own, the figure that counts.
#include "app/core/utils/request/broker_request.h"
#include "app/module/_main/pages/trade/trade_page.h"
#include "app/module/_main/pages/trade/trade_page_submission.h"
#include "app/module/_main/pages/trade/trade_page_submission_services.h"
#include "app/module/utils/trade/widgets/trade_number_field.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/config/deployment_settings.h"
#include "app/core/utils/request/request_test_support.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"
#include "app/providers/session_test_support.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/quote_model.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app_core/request/network_engine.h"
#include "async/blocking_wait.h"
#include "async/completer.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "simulator/simulator.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/bench_loop.h"
#include "support/simulator_process.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::main2::trade::TradePage;
using module::main2::trade::TradePageArguments;

// Counts the paint events the page receives.
class FirstFrame final : public QObject {
public:
  bool painted = false;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

void cacheQuote() {
  const quote::QuoteModelPtr q = quote::CacheManager::shared().getQuoteModel(QStringLiteral("00700.hk"));
  q->name = QStringLiteral("腾讯控股");
  q->nameCn = QStringLiteral("騰訊控股");
  q->nameEn = QStringLiteral("TENCENT");
}

void signInForPage() {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = QStringLiteral("80000001");
  a->accountAlias = QStringLiteral("演示账户");
  a->accountType = QStringLiteral("1");
  a->lastLoginTime = QDateTime::currentDateTime();
  a->updateSession(*a->lastLoginTime, QStringLiteral("s"));
  providers::AccountManager::shared().updateAccountList({a});
  providers::AccountManager::shared().updateCurrentAccount(a);
}

struct PageEnvironment {
  PageEnvironment() {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    signInForPage();
    cacheQuote();
  }
  ~PageEnvironment() {
    providers::AccountManager::shared().resetForTesting();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }
  hot_keys::test::FakeHotKeysPlatform platform;
};

TradePageArguments hongKongPage() {
  TradePageArguments a;
  a.assetId = QStringLiteral("00700.HK");
  return a;
}

// Signs the user and the trading account in; a failure skips the bench.
bool signIn(benchmark::State& state, const QString& mobile, const QString& account) {
  providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
  if (async::blockingWait(providers::UserManager::shared().login(mobile, sim::UserBook::kSmsCode, 1)).isFailure() ||
      async::blockingWait(providers::AccountManager::shared().login(account, QStringLiteral("pw-") + account))
          .isFailure()) {
    state.SkipWithError("sign-in failed");
    return false;
  }
  return true;
}

// A buy of one lot of 00700.HK at `price`, within `money` of purchasing power and cash.
module::main2::trade::OrderDraft buyDraft(const char* price, qint64 money) {
  module::main2::trade::OrderDraft draft;
  draft.accountLoggedIn = true;
  draft.disabled = false;
  draft.symbol = QStringLiteral("00700.HK");
  draft.price = *Decimal::parse(std::string_view(price));
  draft.quantity = 100;
  draft.lotSize = 100;
  draft.priceStep = *Decimal::parse(std::string_view("0.2"));
  draft.purchasingPower = Decimal(money);
  draft.availableCash = Decimal(money);
  return draft;
}

void BM_RouteActionToFirstFrame(benchmark::State& state) {
  PageEnvironment environment;
  for (auto _ : state) {
    FirstFrame frame;
    auto* page = new TradePage(hongKongPage());
    page->installEventFilter(&frame);
    ui::DesktopDialog dialog(page, TradePage::kTitle, TradePage::kWidth, TradePage::kHeight);
    dialog.QWidget::show();
    QDeadlineTimer deadline(2000);
    while (!frame.painted && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!frame.painted) state.SkipWithError("no frame");
    state.PauseTiming();
    page->removeEventFilter(&frame);
    dialog.hide();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RouteActionToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PriceKeystrokeToRepaintedPage(benchmark::State& state) {
  PageEnvironment environment;
  TradePage page(hongKongPage());
  page.resize(int(TradePage::kWidth), int(TradePage::kHeight));
  page.show();
  QCoreApplication::processEvents();
  QLineEdit* price = page.assetPanel()->priceField();
  price->setFocus();
  QTest::keyClicks(price, QStringLiteral("320.2"));
  QCoreApplication::processEvents();
  int i = 0;
  for (auto _ : state) {
    // Typing a digit, then taking it back.
    if (i++ % 2 == 0) {
      QTest::keyClick(price, Qt::Key_4);
    } else {
      QTest::keyClick(price, Qt::Key_Backspace);
    }
    page.repaint();
  }
}
BENCHMARK(BM_PriceKeystrokeToRepaintedPage)->Unit(benchmark::kMillisecond);

bool pointAt(const sim::Simulator& simulator) {
  auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(simulator.localSettings()),
                                                         simulator.stateDir(), QStringLiteral("sim"));
  if (!loaded.errors.isEmpty()) return false;
  config::DeploymentSettings::setShared(loaded.settings);
  app_core::request::NetworkEngine::setTrustedCaCertificates({simulator.caCertificate()});
  core::RequestManager::reset();
  return true;
}

// The page's submission with the application's services; the confirmation
// is answered by the bench, the notices pass, and the toast is timed.
class TimedSubmissionHost final : public module::main2::trade::TradePageSubmissionHost {
public:
  explicit TimedSubmissionHost(QWidget* page) : services(page, {}) {}

  module::main2::trade::TradePageSubmissionServices services;
  QElapsedTimer sinceConfirmed;
  double toastMs = -1;

  QCoro::Task<void> checkAccountStatus() override { co_return; }
  QCoro::Task<bool> confirmNotice(module::main2::trade::SubmissionNotice, QString) override { co_return true; }
  QCoro::Task<bool> confirmOrder(module::main2::trade::OrderConfirmation) override {
    sinceConfirmed.start();
    co_return true;
  }
  QCoro::Task<bool> secondFactor() override { co_return true; }
  void setLoading(bool shown, bool modify) override { services.setLoading(shown, modify); }
  QCoro::Task<core::OrderResultInfo> sendNewOrder(providers::NewOrderRequest request) override {
    return services.sendNewOrder(std::move(request));
  }
  QCoro::Task<core::OrderResultInfo> sendModifyOrder(providers::ModifyOrderRequest request) override {
    return services.sendModifyOrder(std::move(request));
  }
  void finish(const module::main2::trade::SubmissionFollowUp& followUp) override {
    services.finish(followUp);
    toastMs = double(sinceConfirmed.nsecsElapsed()) / 1e6;
  }
};

void BM_ConfirmationToToast(benchmark::State& state) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  l10n::L10n::load(QStringLiteral("zh_CN"));
  providers::TradeManager::shared().resetForTesting();
  sim::Simulator simulator;
  if (!simulator.start() || !pointAt(simulator)) {
    state.SkipWithError("simulator did not start");
    return;
  }
  core::rtest::ScriptedHeaderStep headerStep;
  core::BrokerRequestHooks hooks;
  headerStep.into(hooks);
  core::BrokerRequestHooks::install(hooks);
  bindRequestHeaderHost();
  providers::test::SessionStores stores;
  sim::UserBook users(simulator);
  users.addUser(QStringLiteral("86-13800000019"), QStringLiteral("u19"), 1019, {"A19"});
  sim::TradeBook book;
  sim::TradeRoutes routes(simulator, users, book);
  book.setCash(QStringLiteral("A19"), QStringLiteral("HKD"), 100000000);
  if (!signIn(state, QStringLiteral("86-13800000019"), QStringLiteral("A19"))) return;
  QWidget page;
  TimedSubmissionHost host(&page);
  module::main2::trade::TradePageSubmission submission(host);
  module::main2::trade::OrderDraft draft = buyDraft("320.2", 100000000);
  std::vector<double> toast;
  std::vector<double> reload;
  for (auto _ : state) {
    host.toastMs = -1;
    const int reloaded = simulator.hits(QString::fromLatin1(sim::kSecMainAssetPath));
    async::spawn(submission.submit(draft));
    QDeadlineTimer deadline(5000);
    while (host.toastMs < 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    if (host.toastMs < 0) {
      state.SkipWithError("no answer");
      break;
    }
    toast.push_back(host.toastMs);
    // What follows the order on the trading state: today's orders and the
    // assets reloaded and shared.
    state.PauseTiming();
    QElapsedTimer after;
    after.start();
    QDeadlineTimer reloadDeadline(3000);
    while (simulator.hits(QString::fromLatin1(sim::kSecMainAssetPath)) == reloaded && !reloadDeadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    QCoreApplication::processEvents();
    reload.push_back(double(after.nsecsElapsed()) / 1e6);
    state.ResumeTiming();
  }
  const auto percentile = [](std::vector<double> v, int p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * std::size_t(p) / 100)];
  };
  state.counters["toast_p50_ms"] = percentile(toast, 50);
  state.counters["toast_p99_ms"] = percentile(toast, 99);
  state.counters["reload_share_p50_ms"] = percentile(reload, 50);
  core::BrokerRequestHooks::install({});
  core::RequestManager::reset();
  providers::TradeManager::shared().resetForTesting();
}
BENCHMARK(BM_ConfirmationToToast)->Iterations(60)->Unit(benchmark::kMillisecond);

// The same order against the demo simulator in its own process: the demo
// user's cash account, an order below the market that rests unfilled.
void BM_ConfirmationToToastSimulatorProcess(benchmark::State& state) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  l10n::L10n::load(QStringLiteral("zh_CN"));
  providers::TradeManager::shared().resetForTesting();
  static auto* simulator = new bench_support::SimulatorProcess();
  if (!simulator->start()) {
    state.SkipWithError("the simulator process did not start");
    return;
  }
  core::rtest::ScriptedHeaderStep headerStep;
  core::BrokerRequestHooks hooks;
  headerStep.into(hooks);
  core::BrokerRequestHooks::install(hooks);
  bindRequestHeaderHost();
  providers::test::SessionStores stores;
  if (!signIn(state, QStringLiteral("86-13800138000"), QStringLiteral("80000001"))) return;
  QWidget page;
  TimedSubmissionHost host(&page);
  module::main2::trade::TradePageSubmission submission(host);
  module::main2::trade::OrderDraft draft = buyDraft("300", 1000000);
  std::vector<double> toast;
  for (auto _ : state) {
    host.toastMs = -1;
    async::spawn(submission.submit(draft));
    // The toast is timed where it is shown; the loop sleeps meanwhile.
    if (!bench::waitFor([&] { return host.toastMs >= 0; }, 5000)) {
      state.SkipWithError("no answer");
      break;
    }
    toast.push_back(host.toastMs);
    // The trading state's reload after the order runs before the next one.
    state.PauseTiming();
    QElapsedTimer after;
    after.start();
    while (after.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    state.ResumeTiming();
  }
  const auto percentile = [](std::vector<double> v, int p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * std::size_t(p) / 100)];
  };
  state.counters["toast_p50_ms"] = percentile(toast, 50);
  state.counters["toast_p99_ms"] = percentile(toast, 99);
  state.SetLabel("target: p50 <= 3 ms, p99 <= 10 ms");
  core::BrokerRequestHooks::install({});
  core::RequestManager::reset();
  providers::TradeManager::shared().resetForTesting();
}
BENCHMARK(BM_ConfirmationToToastSimulatorProcess)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
