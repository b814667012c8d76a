// The order-entry panel's live costs:
// - a Hong Kong panel while its symbol's snapshot is pushed 2,000 times a
//   second: rebuilds a second (target ≤ 60), the panel's paint p99 (< 2 ms)
//   and the main thread's CPU share (≤ 20 %), beside the same pacing loop
//   with no panel listening (the baseline of the share);
// - one keystroke in the price field to the repainted panel (≤ 2 ms);
// - OK in the confirmation to the order request arriving at a loopback
//   simulator (p50 ≤ 5 ms, p99 ≤ 10 ms), in this process on its own thread's
//   loop and, the figure that counts, in a process of its own (the demo
//   simulator `make run` starts, with its demo user and cash account); there
//   also the answer in the panel to its toast on screen (p50 ≤ 3 ms, p99 ≤ 10).
#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/request_test_support.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/widgets/trade_number_field.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/session_test_support.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/quote_model.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/loading/indicator_container.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/loading/loading_init.h"
#include "app/widgets/loading/loading_layer.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_core/request/network_engine.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "hot_keys/hot_keys_manager.h"
#include "navigator/navigator.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "simulator/order_panel_routes.h"
#include "simulator/simulator.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/bench_loop.h"
#include "support/simulator_process.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

// Under callgrind (--collect-atstart=no) only OK-to-wire is counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QORVI_CALLGRIND_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define QORVI_CALLGRIND_TOGGLE() ((void)0)
#endif

namespace {

using namespace qorvi;
using namespace qorvi::module::trade;

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, int p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * std::size_t(p) / 100)];
}

// Paints what is waiting to be painted, as the next frame does.
void paintPending(QWidget* widget) {
  QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

// Under `perf record -D -1 --control fifo:CTL` with QORVI_PERF_CTL=CTL in
// the environment, only the timed stretch of an order is sampled.
void perfSampling(bool on) {
  static FILE* control = [] {
    const QByteArray path = qgetenv("QORVI_PERF_CTL");
    return path.isEmpty() ? nullptr : std::fopen(path.constData(), "w");
  }();
  if (control == nullptr) return;
  std::fputs(on ? "enable\n" : "disable\n", control);
  std::fflush(control);
}

qint64 steadyNs() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

// A window that times each of its paint passes (the backing store's flush of
// what changed since the last frame), and stamps the end of the first pass
// that painted a success toast.
class TimedWindow final : public QWidget {
public:
  std::vector<double>* paints = nullptr;
  bool toastPainted = false;  // set by the toast's paint, inside the pass
  qint64 toastShownNs = 0;    // steady clock, once that pass is flushed
  double toastShownCpuMs = 0; // this thread's CPU time then

protected:
  bool event(QEvent* e) override {
    if (e->type() != QEvent::UpdateRequest) return QWidget::event(e);
    QElapsedTimer t;
    t.start();
    const bool done = QWidget::event(e);
    if (paints) paints->push_back(double(t.nsecsElapsed()) / 1e6);
    if (toastPainted && toastShownNs == 0) {
      toastShownNs = steadyNs();
      toastShownCpuMs = threadCpuMs();
    }
    return done;
  }
};

// Watches the loading layer: the first paint of a success toast's box tells
// the window, which stamps the frame it is in.
class ToastWatch final : public QObject {
public:
  explicit ToastWatch(TimedWindow& window) : _window(window) {}

protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Polished when shown, once the box is whole (while it is built it is no
    // box yet).
    if (e->type() == QEvent::ChildPolished) {
      if (auto* box = qobject_cast<ui::IndicatorContainer*>(static_cast<QChildEvent*>(e)->child())) {
        box->installEventFilter(this);
      }
    } else if (e->type() == QEvent::Paint && qobject_cast<ui::IndicatorContainer*>(watched)) {
      const auto& content = ui::LoadingController::instance().content();
      if (content && content->indicator == ui::LoadingIndicatorKind::successIcon) _window.toastPainted = true;
    }
    return false;
  }

private:
  TimedWindow& _window;
};

struct PanelHost {
  PanelHost() {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    window.resize(420, 600);
    nav = new navigator::Navigator(&navKey, &window);
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/home"), {}}, [this](QWidget* parent, const auto&) {
      home = new QWidget(parent);
      new QVBoxLayout(home);
      return home;
    }));
    window.show();
    QCoreApplication::processEvents();
  }
  ~PanelHost() {
    delete container;
    hot_keys::HotKeysManager::setInstance(nullptr);
  }
  // The window's toast layer above the page, as a window's root puts it.
  void withToasts() {
    overlay = new overlay::OverlayHost(&window);
    overlay->setGeometry(window.rect());
    overlay->setContent(nav);
    toasts = ui::LoadingInit::install(*overlay);
    toastWatch = std::make_unique<ToastWatch>(window);
    toasts->widget()->installEventFilter(toastWatch.get());
    overlay->show();
    QCoreApplication::processEvents();
  }
  TradeAction* open(const QString& symbol) {
    container = new TradeActionContainer({.assetId = symbol}, home);
    home->layout()->addWidget(container);
    container->show();
    QCoreApplication::processEvents();
    return container->panel();
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  navigator::NavigatorKey navKey;
  TimedWindow window;
  navigator::Navigator* nav = nullptr;
  QWidget* home = nullptr;
  TradeActionContainer* container = nullptr;
  overlay::OverlayHost* overlay = nullptr;
  overlay::OverlayEntryPtr toasts;
  std::unique_ptr<ToastWatch> toastWatch;
};

// One second of pushes at 2,000 a second, ten every 5 ms (the socket's
// batches); each push moves the cached last price first, as the quote
// service does before it tells the screens.
void pushFor1s(TimedWindow& window, TradeAction* panel, quote::QuoteModel* model, std::vector<double>* paints) {
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(5);
  int n = 0;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    for (int i = 0; i < 10; ++i) {
      ++n;
      if (model) {
        model->snapshot->last = 320.0 + double(n % 50) * 0.2;
      }
      if (panel) panel->onSnapshotPush();
    }
  });
  window.paints = paints;
  QEventLoop loop;
  QTimer::singleShot(1000, &loop, &QEventLoop::quit);
  tick.start();
  loop.exec();
  tick.stop();
  window.paints = nullptr;
}

void BM_SnapshotPushes2000PerSecond(benchmark::State& state) {
  PanelHost host;
  const bool withPanel = state.range(0) == 1;
  TradeAction* panel = withPanel ? host.open(QStringLiteral("00700.HK")) : nullptr;
  if (panel) {
    host.container->viewModel()->priceController.setText(QStringLiteral("320.2"));
    host.container->viewModel()->amountController.setText(QStringLiteral("1,000"));
  }
  quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(QStringLiteral("00700.HK"));
  if (model && !model->snapshot) model->snapshot = std::make_shared<quote::SnapshotModel>();
  QCoreApplication::processEvents();
  std::vector<double> paints;
  double rebuilds = 0;
  double cpu = 0;
  for (auto _ : state) {
    const int before = panel ? panel->rebuildCount() : 0;
    const double c0 = threadCpuMs();
    pushFor1s(host.window, panel, model.get(), &paints);
    cpu = threadCpuMs() - c0;
    rebuilds = panel ? double(panel->rebuildCount() - before) : 0;
  }
  state.counters["rebuilds_per_s"] = rebuilds;
  state.counters["main_thread_pct"] = cpu / 10.0;
  state.counters["paint_p50_ms"] = percentile(paints, 50);
  state.counters["paint_p99_ms"] = percentile(paints, 99);
}
BENCHMARK(BM_SnapshotPushes2000PerSecond)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PriceKeystrokeToRepaint(benchmark::State& state) {
  PanelHost host;
  TradeAction* panel = host.open(QStringLiteral("00700.HK"));
  host.container->viewModel()->priceController.setText(QStringLiteral("320.2"));
  host.container->viewModel()->amountController.setText(QStringLiteral("1,000"));
  QCoreApplication::processEvents();
  TradeNumberField* field = panel->assetPanel()->priceField();
  field->setFocus();
  field->end(false);
  QCoreApplication::processEvents();
  int i = 0;
  QORVI_CALLGRIND_TOGGLE();
  for (auto _ : state) {
    // Typing a digit and deleting it again, as the user does.
    QTest::keyClick(field, (i++ % 2) == 0 ? Qt::Key_4 : Qt::Key_Backspace);
    paintPending(panel);
  }
  QORVI_CALLGRIND_TOGGLE();
  state.counters["price"] = panel->price;
}
// A fixed count, so that callgrind's total divides into keystrokes.
BENCHMARK(BM_PriceKeystrokeToRepaint)->Iterations(400)->Unit(benchmark::kMicrosecond);

// The same keystroke with the whole panel painted again, the frame's worst case.
void BM_PriceKeystrokeFullRepaint(benchmark::State& state) {
  PanelHost host;
  TradeAction* panel = host.open(QStringLiteral("00700.HK"));
  host.container->viewModel()->priceController.setText(QStringLiteral("320.2"));
  host.container->viewModel()->amountController.setText(QStringLiteral("1,000"));
  QCoreApplication::processEvents();
  TradeNumberField* field = panel->assetPanel()->priceField();
  field->setFocus();
  field->end(false);
  int i = 0;
  for (auto _ : state) {
    QTest::keyClick(field, (i++ % 2) == 0 ? Qt::Key_4 : Qt::Key_Backspace);
    panel->repaint();
  }
}
BENCHMARK(BM_PriceKeystrokeFullRepaint)->Unit(benchmark::kMicrosecond);

bool pointAt(const sim::Simulator& simulator) {
  auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(simulator.localSettings()),
                                                         simulator.stateDir(), QStringLiteral("sim"));
  if (!loaded.errors.isEmpty()) return false;
  config::DeploymentSettings::setShared(loaded.settings);
  app_core::request::NetworkEngine::setTrustedCaCertificates({simulator.caCertificate()});
  core::RequestManager::reset();
  return true;
}

QWidget* visibleNamed(QWidget& root, const char* name) {
  for (QWidget* w : root.findChildren<QWidget*>(QString::fromLatin1(name))) {
    if (w->isVisible()) return w;
  }
  return nullptr;
}

void BM_OkToRequestOnTheWire(benchmark::State& state) {
  providers::TradeManager::shared().resetForTesting();
  clock::FakeClock fake;
  providers::TradeManager::shared().setClock(&fake);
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
  users.addUser(QStringLiteral("86-13800000009"), QStringLiteral("u9"), 1009, {"A1"});
  sim::TradeBook book;
  book.setCash(QStringLiteral("A1"), QStringLiteral("HKD"), 10'000'000);
  sim::TradeRoutes routes(simulator, users, book);
  sim::OrderPanelRoutes panelRoutes(simulator, users, book);
  // The order's arrival on the wire, on the steady clock both sides share;
  // the main thread sleeps in its loop meanwhile, as the terminal's does.
  std::atomic<qint64> arrivedNs{0};
  std::atomic<qint64> answeredNs{0};  // after the simulator's checks: the old mark, for comparison
  QEventLoop arrival;
  QTimer giveUp;
  giveUp.setSingleShot(true);
  giveUp.setInterval(5000);
  QObject::connect(&giveUp, &QTimer::timeout, &arrival, &QEventLoop::quit);
  // The arrival is taken before the simulator checks the request's
  // signatures (its own RSA work, not the terminal's).
  simulator.route(sim::Service::trade, QString::fromLatin1(sim::kNewOrderPath), [&](const sim::RecordedRequest& r) {
    answeredNs = std::chrono::steady_clock::now().time_since_epoch().count();
    arrivedNs = r.receivedSteady.time_since_epoch().count();
    QMetaObject::invokeMethod(&arrival, &QEventLoop::quit, Qt::QueuedConnection);
    return sim::HttpReply::success(Json{{"orderId", "B1"}});
  });
  providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
  if (async::blockingWait(providers::UserManager::shared().login(QStringLiteral("86-13800000009"),
                                                                 sim::UserBook::kSmsCode, 1))
          .isFailure() ||
      async::blockingWait(providers::AccountManager::shared().login(QStringLiteral("A1"), QStringLiteral("pw-A1")))
          .isFailure()) {
    state.SkipWithError("sign-in failed");
    return;
  }
  async::blockingWait(providers::TradeManager::shared().requestAccountMainAssetsWithParams(true));
  {
    PanelHost host;
    TradeAction* panel = host.open(QStringLiteral("00700.HK"));
    qorvi::test::waitUntil([&] { return panel->quantity > 0 && host.container->viewModel()->orderTypesReady; }, 8000);
    std::vector<double> ms;
    std::vector<double> withChecks;
    for (auto _ : state) {
      state.PauseTiming();
      host.container->viewModel()->priceController.setText(QStringLiteral("320.2"));
      host.container->viewModel()->amountController.setText(QStringLiteral("100"));
      panel->startTrade(false);
      if (!qorvi::test::waitUntil([&] { return visibleNamed(host.window, "tipsOk") != nullptr; }, 5000)) {
        state.SkipWithError("no confirmation");
        break;
      }
      auto* ok = qobject_cast<ui::QORVDialogAction*>(visibleNamed(host.window, "tipsOk"));
      arrivedNs = 0;
      state.ResumeTiming();
      const qint64 t0 = std::chrono::steady_clock::now().time_since_epoch().count();
      QORVI_CALLGRIND_TOGGLE();
      QTest::mouseClick(ok->button(), Qt::LeftButton);
      if (arrivedNs == 0) {
        giveUp.start();
        arrival.exec();
        giveUp.stop();
      }
      QORVI_CALLGRIND_TOGGLE();
      if (arrivedNs == 0) {
        state.SkipWithError("the order never arrived");
        break;
      }
      ms.push_back(double(arrivedNs - t0) / 1e6);
      withChecks.push_back(double(answeredNs - t0) / 1e6);
      state.PauseTiming();
      // The run's follow-up: two seconds on the trading state's clock.
      qorvi::test::waitUntil([&] { return !panel->isSubmitting(); }, 3000);
      fake.advance(std::chrono::milliseconds(2100));
      QElapsedTimer settle;
      settle.start();
      while (settle.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      fake.advance(std::chrono::seconds(10));
      state.ResumeTiming();
    }
    state.counters["p50_ms"] = percentile(ms, 50);
    state.counters["p99_ms"] = percentile(ms, 99);
    state.counters["p50_with_sim_checks_ms"] = percentile(withChecks, 50);
    state.counters["p99_with_sim_checks_ms"] = percentile(withChecks, 99);
  }
  providers::TradeManager::shared().setClock(nullptr);
  core::BrokerRequestHooks::install({});
  core::RequestManager::reset();
}
BENCHMARK(BM_OkToRequestOnTheWire)->Iterations(40)->Unit(benchmark::kMillisecond);

// One demo simulator process for the run's orders, baseline included.
bench_support::SimulatorProcess* demoSimulator() {
  static auto* simulator = new bench_support::SimulatorProcess();
  return simulator;
}

// A user and trade account signed in against the demo simulator process,
// with the trading state on a clock of its own, for as long as it lives.
struct DemoSession {
  clock::FakeClock fake;
  core::rtest::ScriptedHeaderStep headerStep;
  core::BrokerRequestHooks hooks;
  std::optional<providers::test::SessionStores> stores;
  bench_support::SimulatorProcess* simulator = nullptr;

  bool start(benchmark::State& state) {
    providers::TradeManager::shared().resetForTesting();
    providers::TradeManager::shared().setClock(&fake);
    simulator = demoSimulator();
    if (!simulator->start()) {
      state.SkipWithError("the simulator process did not start");
      return false;
    }
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    bindRequestHeaderHost();
    stores.emplace();
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    if (async::blockingWait(providers::UserManager::shared().login(QStringLiteral("86-13800138000"),
                                                                   sim::UserBook::kSmsCode, 1))
            .isFailure() ||
        async::blockingWait(providers::AccountManager::shared().login(QStringLiteral("80000001"),
                                                                      QStringLiteral("pw-80000001")))
            .isFailure()) {
      state.SkipWithError("sign-in failed");
      return false;
    }
    async::blockingWait(providers::TradeManager::shared().requestAccountMainAssetsWithParams(true));
    return true;
  }
};

void BM_OkToRequestOnTheWireSimulatorProcess(benchmark::State& state) {
  DemoSession session;
  if (!session.start(state)) return;
  bench_support::SimulatorProcess* simulator = session.simulator;
  {
    PanelHost host;
    host.withToasts();
    TradeAction* panel = host.open(QStringLiteral("00700.HK"));
    qorvi::test::waitUntil([&] { return panel->quantity > 0 && host.container->viewModel()->orderTypesReady; }, 8000);
    std::vector<double> ms;
    std::vector<double> toast;
    std::vector<double> cpu;  // the window thread's, from OK to the shown toast
    // The answer in the panel (its success toast asked for) to the toast's
    // frame flushed: the confirmation-to-toast stretch.
    std::vector<double> afterAnswer;
    qint64 answeredNs = 0;
    const QMetaObject::Connection answered =
        QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, [&answeredNs] {
          const auto& c = ui::LoadingController::instance().content();
          if (c && c->indicator == ui::LoadingIndicatorKind::successIcon && answeredNs == 0) answeredNs = steadyNs();
        });
    for (auto _ : state) {
      state.PauseTiming();
      // Far enough below the market to rest unfilled; the demo account's
      // cash covers every order of the run.
      host.container->viewModel()->priceController.setText(QStringLiteral("300"));
      host.container->viewModel()->amountController.setText(QStringLiteral("100"));
      panel->startTrade(false);
      if (!qorvi::test::waitUntil([&] { return visibleNamed(host.window, "tipsOk") != nullptr; }, 5000)) {
        state.SkipWithError("no confirmation");
        break;
      }
      auto* ok = qobject_cast<ui::QORVDialogAction*>(visibleNamed(host.window, "tipsOk"));
      simulator->lastOrderNs = 0;
      host.window.toastPainted = false;
      host.window.toastShownNs = 0;
      answeredNs = 0;
      state.ResumeTiming();
      perfSampling(true);
      const double cpu0 = threadCpuMs();
      const qint64 t0 = steadyNs();
      QTest::mouseClick(ok->button(), Qt::LeftButton);
      // The arrival is stamped by the simulator; this loop only hears of it.
      // Both are stamped where they happen; the loop sleeps meanwhile, as
      // the terminal's does, leaving the cores to the signing and network
      // threads and the simulator.
      const bool done =
          bench::waitFor([&] { return simulator->lastOrderNs != 0 && host.window.toastShownNs != 0; }, 5000);
      cpu.push_back(host.window.toastShownCpuMs - cpu0);
      perfSampling(false);
      // With the sampling on, where each order's stretch lies on the steady clock.
      if (qEnvironmentVariableIsSet("QORVI_PERF_CTL")) {
        std::fprintf(stderr, "stretch %lld %lld %lld\n", static_cast<long long>(t0),
                     static_cast<long long>(simulator->lastOrderNs.load()),
                     static_cast<long long>(host.window.toastShownNs));
      }
      if (!done) {
        state.SkipWithError(simulator->lastOrderNs == 0 ? "the order never arrived" : "no toast");
        break;
      }
      ms.push_back(double(simulator->lastOrderNs - t0) / 1e6);
      toast.push_back(double(host.window.toastShownNs - t0) / 1e6);
      if (answeredNs != 0) afterAnswer.push_back(double(host.window.toastShownNs - answeredNs) / 1e6);
      state.PauseTiming();
      qorvi::test::waitUntil([&] { return !panel->isSubmitting(); }, 3000);
      session.fake.advance(std::chrono::milliseconds(2100));
      QElapsedTimer settle;
      settle.start();
      while (settle.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      session.fake.advance(std::chrono::seconds(10));
      state.ResumeTiming();
    }
    state.counters["p50_ms"] = percentile(ms, 50);
    state.counters["p99_ms"] = percentile(ms, 99);
    state.counters["toast_p50_ms"] = percentile(toast, 50);
    state.counters["toast_p99_ms"] = percentile(toast, 99);
    state.counters["answer_to_toast_p50_ms"] = percentile(afterAnswer, 50);
    state.counters["answer_to_toast_p99_ms"] = percentile(afterAnswer, 99);
    state.counters["window_cpu_p50_ms"] = percentile(cpu, 50);
    state.SetLabel("target: wire p50 <= 5 ms, p99 <= 10 ms; answer to toast p50 <= 3 ms, p99 <= 10 ms");
    QObject::disconnect(answered);
  }
  providers::TradeManager::shared().setClock(nullptr);
  core::BrokerRequestHooks::install({});
  core::RequestManager::reset();
}
BENCHMARK(BM_OkToRequestOnTheWireSimulatorProcess)->Iterations(30)->Unit(benchmark::kMillisecond);

// The baseline of the run: the same order placed through the trading state
// with no panel, dialog or toast, against the same simulator process. Call
// to the order on the wire, and to the answer in hand.
void BM_OrderRequestWithoutPanelSimulatorProcess(benchmark::State& state) {
  DemoSession session;
  if (!session.start(state)) return;
  bench_support::SimulatorProcess* simulator = session.simulator;
  std::vector<double> wire;
  std::vector<double> answer;
  for (auto _ : state) {
    providers::NewOrderRequest r;
    r.accountNo = QStringLiteral("80000001");
    r.hKEXOrderType = QStringLiteral("E");
    r.orderQty = 100;
    r.orderSide = QStringLiteral("Buy");
    r.stockCode = QStringLiteral("00700.HK");
    r.amountPerHand = 100;
    r.orderPrice = 300;
    simulator->lastOrderNs = 0;
    qint64 answeredNs = 0;
    const qint64 t0 = steadyNs();
    async::spawn([](providers::NewOrderRequest request, qint64* done) -> QCoro::Task<void> {
      QCoro::Task<core::OrderResultInfo> sent = providers::TradeManager::shared().requestNewOrder(std::move(request));
      co_await std::move(sent);
      *done = steadyNs();
    }(std::move(r), &answeredNs));
    if (!bench::waitFor([&] { return simulator->lastOrderNs != 0 && answeredNs != 0; }, 5000)) {
      state.SkipWithError("no answer");
      break;
    }
    wire.push_back(double(simulator->lastOrderNs - t0) / 1e6);
    answer.push_back(double(answeredNs - t0) / 1e6);
    state.PauseTiming();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    session.fake.advance(std::chrono::seconds(10));
    state.ResumeTiming();
  }
  state.counters["wire_p50_ms"] = percentile(wire, 50);
  state.counters["wire_p99_ms"] = percentile(wire, 99);
  state.counters["answer_p50_ms"] = percentile(answer, 50);
  state.counters["answer_p99_ms"] = percentile(answer, 99);
  providers::TradeManager::shared().setClock(nullptr);
  core::BrokerRequestHooks::install({});
  core::RequestManager::reset();
}
BENCHMARK(BM_OrderRequestWithoutPanelSimulatorProcess)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
