// The trading state's costs on the client side: a loadOrder answer of 1,000
// orders read, stored and notified; the "trade" share of 3 accounts × 3
// currencies (500 positions, 1,000 orders each) applied as a sub-window
// applies it; and one new order end to end (body, header step with the RSA
// trade signature, loopback simulator answering at once), reported as p50/p99.
#include "app/core/utils/request/broker_request.h"
#include "app/providers/trade_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/providers/session_test_support.h"
#include "async/blocking_wait.h"
#include "app/config/deployment_settings.h"
#include "app/core/utils/request/request_test_support.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "simulator/simulator.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace qorvi;
using providers::TradeManager;

namespace {

bool pointAt(const sim::Simulator& simulator) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(simulator.localSettings()),
                                                         simulator.stateDir(), QStringLiteral("sim"));
  if (!loaded.errors.isEmpty()) return false;
  config::DeploymentSettings::setShared(loaded.settings);
  app_core::request::NetworkEngine::setTrustedCaCertificates({simulator.caCertificate()});
  core::RequestManager::reset();
  return true;
}

Json orderJson(int i) {
  sim::TradeBook book;
  Json body{{"stockCode", "00700.HK"}, {"orderPrice", 320.2 + i * 0.01}, {"orderQty", 100},
            {"orderSide", i % 2 ? "Sell" : "Buy"}, {"hKEXOrderType", "L"}};
  QString error;
  book.placeOrder(QStringLiteral("A1"), body, &error);
  Json o = book.account(QStringLiteral("A1")).todayOrders.first();
  o["orderId"] = std::to_string(i);
  return o;
}

Json ordersOutput(int count) {
  static const Json one = orderJson(0);
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    Json o = one;
    o["orderId"] = std::to_string(i);
    list.push_back(std::move(o));
  }
  return list;
}

void BM_LoadOrderAnswerOf1000(benchmark::State& state) {
  TradeManager& trade = TradeManager::shared();
  trade.resetForTesting();
  for (core::CurrencyType c : {core::CurrencyType::HKD, core::CurrencyType::USD, core::CurrencyType::CNY}) {
    trade._setTradeInfoByAccountNo(QStringLiteral("A1"), c, providers::TradeInfo::newEmpty());
  }
  const QByteArray text = json::toBytes(Json{{"output", ordersOutput(1000)}});
  for (auto _ : state) {
    const Json payload = *json::parse(text);
    std::vector<providers::TradeOrder> orders;
    orders.reserve(1000);
    for (const Json& o : payload["output"]) orders.push_back(providers::TradeOrder::fromJson(o));
    trade._setOrderInfoByAccountNo(QStringLiteral("A1"), std::move(orders));
    trade.notifyListeners();
  }
}
BENCHMARK(BM_LoadOrderAnswerOf1000)->Unit(benchmark::kMillisecond);

// The reading part alone: JSON text to 1,000 records.
void BM_ReadOrders1000(benchmark::State& state) {
  const QByteArray text = json::toBytes(Json{{"output", ordersOutput(1000)}});
  for (auto _ : state) {
    const Json payload = *json::parse(text);
    std::vector<providers::TradeOrder> orders;
    orders.reserve(1000);
    for (const Json& o : payload["output"]) orders.push_back(providers::TradeOrder::fromJson(o));
    benchmark::DoNotOptimize(orders);
  }
}
BENCHMARK(BM_ReadOrders1000)->Unit(benchmark::kMillisecond);

// The same through the library's general parser alone: the reference the
// one-pass reader is measured against.
void BM_ReadOrders1000GeneralParser(benchmark::State& state) {
  const QByteArray text = json::toBytes(Json{{"output", ordersOutput(1000)}});
  for (auto _ : state) {
    const Json payload = Json::parse(text.begin(), text.end());
    std::vector<providers::TradeOrder> orders;
    orders.reserve(1000);
    for (const Json& o : payload["output"]) orders.push_back(providers::TradeOrder::fromJson(o));
    benchmark::DoNotOptimize(orders);
  }
}
BENCHMARK(BM_ReadOrders1000GeneralParser)->Unit(benchmark::kMillisecond);

void BM_ApplyTradeShare3x3(benchmark::State& state) {
  TradeManager& trade = TradeManager::shared();
  trade.resetForTesting();
  Json positions = Json::array();
  providers::TradeInfo info = providers::TradeInfo::newEmpty();
  for (int i = 0; i < 500; ++i) {
    info.positionList.push_back(providers::TradePosition::fromJson(
        Json{{"stockCode", std::to_string(i)}, {"assetCode", std::to_string(i) + ".HK"}, {"totalQty", 100}, {"close", 1.5}}));
  }
  for (const Json& o : ordersOutput(1000)) info.orderList.push_back(providers::TradeOrder::fromJson(o));
  for (const char* a : {"A1", "A2", "A3"}) {
    for (core::CurrencyType c : {core::CurrencyType::HKD, core::CurrencyType::USD, core::CurrencyType::CNY}) {
      trade._setTradeInfoByAccountNo(QString::fromLatin1(a), c, info);
    }
  }
  const Json shared = trade.sharedData();
  for (auto _ : state) {
    trade.applySharedData(shared);
  }
}
BENCHMARK(BM_ApplyTradeShare3x3)->Unit(benchmark::kMillisecond);

// One new order at a time against a loopback simulator answering at once.
void BM_NewOrderRoundTrip(benchmark::State& state) {
  // Starts from an empty trading state: the thousands of records the share
  // benchmark left would be re-shared after every order's reload, and that
  // work would land inside the next order's time.
  TradeManager::shared().resetForTesting();
  sim::Simulator simulator;
  if (!simulator.start()) {
    state.SkipWithError("simulator did not start");
    return;
  }
  if (!pointAt(simulator)) {
    state.SkipWithError("settings refused");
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
  sim::TradeRoutes routes(simulator, users, book);
  providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
  if (async::blockingWait(providers::UserManager::shared().login(QStringLiteral("86-13800000009"),
                                                                 sim::UserBook::kSmsCode, 1))
          .isFailure() ||
      async::blockingWait(providers::AccountManager::shared().login(QStringLiteral("A1"), QStringLiteral("pw-A1")))
          .isFailure()) {
    state.SkipWithError("sign-in failed");
    return;
  }
  TradeManager& trade = TradeManager::shared();
  providers::NewOrderRequest order;
  order.hKEXOrderType = QStringLiteral("L");
  order.orderQty = 100;
  order.orderSide = QStringLiteral("Buy");
  order.stockCode = QStringLiteral("00700.HK");
  order.orderPrice = 320.2;
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const core::OrderResultInfo result = async::blockingWait(trade.requestNewOrder(order));
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
    if (result.code != u"0") state.SkipWithError("order refused");
    // The reload each order starts is not part of the order's cost: it ends
    // with the securities assets.
    state.PauseTiming();
    const int reloaded = simulator.hits(QString::fromLatin1(sim::kSecMainAssetPath));
    QDeadlineTimer deadline(3000);
    while (simulator.hits(QString::fromLatin1(sim::kSecMainAssetPath)) == reloaded && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
  core::BrokerRequestHooks::install({});
  core::RequestManager::reset();
}
BENCHMARK(BM_NewOrderRoundTrip)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
