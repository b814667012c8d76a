// Today's order-detail window, a real sub-window process, taking the next
// order: from the call in the main window to the first frame the window
// paints with the new order and its deals (the window's calls to the main
// window: account, session, order, quote, deals; the main window's two broker
// requests to the loopback simulator). In the same run, alternately: the same
// load in the main window itself (the requests without the window hops) and
// one bare window call (a hop).
#include "../../tests/app/core/window/main_engine_fixture.h"
#include "app/core/window/main_window_method_group.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_view_model.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_window.h"
#include "app/module/utils/tables/trade_order_detail/trade_order_detail_method_group.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "simulator/demo_order_seed.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/built_file.h"
#include "support/paint_timer.h"
#include "support/signed_broker.h"
#include "support/test_support.h"
#include "window_channel/window_hub.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using module::tables::OrderDetailManagerWindow;
using module::tables::OrderDetailWindowInfo;
using providers::AccountManager;
using providers::UserManager;
using qorvi::bench::percentile;

qint64 steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

Json probe(qint64 child, Json data) {
  try {
    return wtest::await(WindowManager::instance().invokeMethod(
        WMethod{QStringLiteral("order_detail_probe"), QStringLiteral("common"), std::move(data)}, child));
  } catch (const std::exception&) {
    return Json::object();
  }
}

void BM_TodayDetailCallToFirstFrame(benchmark::State& state) {
  sim::Simulator broker(sim::Simulator::Options{});
  if (!broker.start()) {
    state.SkipWithError("the simulated broker did not start");
    return;
  }
  const bench_support::SignedBroker signedBroker(broker);
  sim::UserBook users(broker);
  users.addUser(QStringLiteral("86-13800000009"), QStringLiteral("u9"), 1009, {"O1"});
  sim::TradeBook book;
  sim::TradeRoutes routes(broker, users, book);
  sim::seedDemoOrders(book, QStringLiteral("O1"), QDateTime::currentDateTimeUtc());

  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  qputenv("QORVI_APP_LIBRARY", bench_support::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
  wtest::MainEngine::instance(bench_support::builtFile(QStringLiteral(QORVI_BINARY)));
  module::tables::registerOrderDetailWindows();
  module::tables::TradeOrderDetailMethodGroup::registerInMainWindow();
  MainWindowMethodGroup::registerMethod(QStringLiteral("quoteModel"), [](qint64, Json data) -> QCoro::Task<Json> {
    const QString symbol = data.is_string() ? QString::fromStdString(data.get<std::string>()) : QString();
    co_return quote::CacheManager::shared().getQuoteModel(symbol)->toJson();
  });
  AccountManager::clearCurrentAccountChangedHooksForTesting();
  if (!wtest::await(UserManager::shared().login(QStringLiteral("86-13800000009"), sim::UserBook::kSmsCode, 1))
           .isSuccess() ||
      !qorvi::test::waitUntil([] { return AccountManager::shared().accountList().size() == 1; }) ||
      !wtest::await(AccountManager::shared().login(QStringLiteral("O1"), QStringLiteral("pw-O1"))).isSuccess()) {
    state.SkipWithError("sign-in failed");
    return;
  }
  WindowManager& manager = WindowManager::instance();
  wtest::await(OrderDetailManagerWindow::show(QStringLiteral("D0003")));
  std::optional<qint64> child;
  if (!qorvi::test::waitUntil(
          [&] {
            child = wtest::await(manager.windowIdFor(OrderDetailWindowInfo::kType));
            return child && probe(*child, Json{{"action", "state"}}).value("status", std::string()) == "success";
          },
          60000)) {
    state.SkipWithError("the detail window did not load");
    return;
  }
  // Both orders have two deals and fees.
  const QString orders[] = {QStringLiteral("D0002"), QStringLiteral("D0003")};
  std::vector<double> windowMs;
  std::vector<double> mainMs;
  std::vector<double> hopMs;
  int n = 0;
  for (auto _ : state) {
    const QString orderNo = orders[n++ % 2];
    probe(*child, Json{{"action", "reset"}});
    const qint64 start = steadyNs();
    wtest::await(OrderDetailManagerWindow::show(orderNo));
    qint64 painted = -1;
    qorvi::test::waitUntil(
        [&] {
          painted = probe(*child, Json{{"action", "painted"}, {"orderNo", orderNo.toStdString()}})
                        .value("paintedNs", qint64(-1));
          return painted > start;
        },
        10000);
    if (painted <= start) {
      state.SkipWithError("the window did not show the order");
      break;
    }
    const double ms = double(painted - start) / 1e6;
    windowMs.push_back(ms);
    state.SetIterationTime(ms / 1000.0);

    state.PauseTiming();
    // The same load where the requests run, without a window between.
    module::tables::OrderDetailViewModel local(orderNo, module::tables::OrderDetailSource::mainWindow());
    qint64 t = steadyNs();
    wtest::await(local.fetchData());
    mainMs.push_back(double(steadyNs() - t) / 1e6);
    t = steadyNs();
    probe(*child, Json{{"action", "painted"}, {"orderNo", ""}});
    hopMs.push_back(double(steadyNs() - t) / 1e6);
    state.ResumeTiming();
  }
  state.counters["window_p50_ms"] = percentile(windowMs, 0.5);
  state.counters["window_p99_ms"] = percentile(windowMs, 0.99);
  state.counters["main_load_p50_ms"] = percentile(mainMs, 0.5);
  state.counters["hop_p50_ms"] = percentile(hopMs, 0.5);
  if (percentile(windowMs, 0.5) > 300) state.SetLabel("over the target");
  wtest::await(WindowManager::closeAllSubWindow());
  qorvi::test::waitUntil([] { return launcher::MultiWindowPlugin::hub()->windowIds().isEmpty(); }, 60000);
}
BENCHMARK(BM_TodayDetailCallToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(40)->UseManualTime();

}  // namespace
