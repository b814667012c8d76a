// A new order placed in a real sub-window travels over the request relay to
// the main window, which signs and sends it. Measured: from the order being
// placed (the click) to the simulated broker reading the request, for the
// relayed order and for the same order placed in the main window, in the same
// run, alternately. Target: the relayed p50 within 1.5× the main window's.
#include "../../tests/app/core/window/main_engine_fixture.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/trade_manager_group.h"
#include "app/providers/user_manager.h"
#include "simulator/user_book.h"
#include "support/built_file.h"
#include "support/signed_broker.h"
#include "window_channel/window_hub.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using providers::AccountManager;
using providers::TradeManager;
using providers::UserManager;

qint64 nowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, std::size_t(double(values.size()) * p))];
}

void BM_RelayedOrderClickToWire(benchmark::State& state) {
  sim::Simulator broker(sim::Simulator::Options{});
  if (!broker.start()) {
    state.SkipWithError("the simulated broker did not start");
    return;
  }
  const bench_support::SignedBroker signedBroker(broker);
  sim::UserBook users(broker);
  users.addUser(QStringLiteral("86-13800000008"), QStringLiteral("u8"), 1008, {"R1"});
  // The order path answers at once and notes when it read each order.
  qint64 wireUs = 0;
  int orders = 0;
  broker.route(sim::Service::trade, QString::fromLatin1(sim::kNewOrderPath), [&](const sim::RecordedRequest&) {
    wireUs = nowUs();
    return sim::HttpReply::success(Json{{"orderId", std::to_string(++orders)}});
  });

  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  qputenv("QORVI_APP_LIBRARY", bench_support::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
  core::RequestInMain::registerGroup();
  providers::TradeManagerGroup::registerInMainWindow();
  wtest::MainEngine::instance(bench_support::builtFile(QStringLiteral(QORVI_BINARY)));
  AccountManager::clearCurrentAccountChangedHooksForTesting();
  if (!wtest::await(UserManager::shared().login(QStringLiteral("86-13800000008"), sim::UserBook::kSmsCode, 1))
           .isSuccess() ||
      !qorvi::test::waitUntil([] { return AccountManager::shared().accountList().size() == 1; }) ||
      !wtest::await(AccountManager::shared().login(QStringLiteral("R1"), QStringLiteral("pw-R1"))).isSuccess()) {
    state.SkipWithError("sign-in failed");
    return;
  }
  WindowManager& manager = WindowManager::instance();
  const qint64 child = wtest::await(manager.createWindow(Json{{"type", "trade_probe"}}, WindowOptions{}));
  if (!qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(child); }, 60000) ||
      !qorvi::test::waitUntil(
          [&] {
            return wtest::await(manager.invokeMethod(WMethod{QStringLiteral("state"), QStringLiteral("trade"), nullptr},
                                                     child))["isAccountLogin"] == true;
          },
          10000)) {
    state.SkipWithError("the sub-window did not start signed in");
    return;
  }

  const Json order{{"hKEXOrderType", "L"}, {"orderQty", 100}, {"orderSide", "Buy"}, {"stockCode", "00700.HK"},
                   {"orderPrice", 320.2}};
  providers::NewOrderRequest mainOrder;
  mainOrder.hKEXOrderType = QStringLiteral("L");
  mainOrder.orderQty = 100;
  mainOrder.orderSide = QStringLiteral("Buy");
  mainOrder.stockCode = QStringLiteral("00700.HK");
  mainOrder.orderPrice = 320.2;
  std::vector<double> relayedMs;
  std::vector<double> mainMs;
  // Each order starts a reload of the trading data; it runs while timing is paused.
  const auto settle = [] { qorvi::test::waitUntil([] { return false; }, 150); };
  for (auto _ : state) {
    const Json placed =
        wtest::await(manager.invokeMethod(WMethod{QStringLiteral("newOrder"), QStringLiteral("trade"), order}, child));
    if (placed.value("code", "") != "0") {
      state.SkipWithError("relayed order refused");
      break;
    }
    relayedMs.push_back(double(wireUs - placed["clickUs"].get<qint64>()) / 1000.0);
    state.PauseTiming();
    settle();
    const qint64 clickUs = nowUs();
    const core::OrderResultInfo result = wtest::await(TradeManager::shared().requestNewOrder(mainOrder));
    if (result.code != u"0") {
      state.SkipWithError("main-window order refused");
      break;
    }
    mainMs.push_back(double(wireUs - clickUs) / 1000.0);
    settle();
    state.ResumeTiming();
  }
  const double relayed = percentile(relayedMs, 0.5);
  const double direct = percentile(mainMs, 0.5);
  state.counters["relayed_p50_ms"] = relayed;
  state.counters["relayed_p99_ms"] = percentile(relayedMs, 0.99);
  state.counters["main_p50_ms"] = direct;
  state.counters["main_p99_ms"] = percentile(mainMs, 0.99);
  state.counters["ratio_p50"] = direct > 0 ? relayed / direct : 0;
  if (direct > 0 && relayed > 1.5 * direct) state.SetLabel("over the target");
  wtest::await(WindowManager::closeAllSubWindow());
  qorvi::test::waitUntil([] { return launcher::MultiWindowPlugin::hub()->windowIds().isEmpty(); }, 60000);
}
BENCHMARK(BM_RelayedOrderClickToWire)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

}  // namespace
