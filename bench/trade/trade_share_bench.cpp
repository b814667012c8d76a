// The "trade" share between windows with a large trading state (3 accounts ×
// 3 currencies, 500 positions and 1,000 of today's orders each) after an
// order's reload of one account: today's orders of its three entries loaded
// again with one order more or less, its own entry's main assets and all 500
// positions re-priced. Target ≤ 20 ms of main-thread time in the main window
// (the share written and encoded once for the channel) and in a sub-window
// (the call decoded, the state read and applied).
//
// Baseline, same run: the whole state as every share carried it before (its
// JSON text inside the call). Now: only what changed, as a map in the call.
// Each timed step is one function of its own (share*/apply*), so callgrind can
// count just it: --toggle-collect='*shareWhole*', '*shareChanged*', '*readCall*'
// (the two receive steps are one function after the linker folds them).
#include "app/core/window/change_notifier_w_method.h"
#include "app/providers/trade_manager.h"
#include "error_guard/error_guard.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

using namespace qorvi;
using providers::TradeInfo;
using providers::TradeManager;
using providers::TradeOrder;
using providers::TradePosition;

namespace {

constexpr core::CurrencyType kCurrencies[] = {core::CurrencyType::HKD, core::CurrencyType::USD,
                                              core::CurrencyType::CNY};

TradeOrder order(const QString& account, int i) {
  return TradeOrder::fromJson(Json{{"accountNo", account.toStdString()}, {"orderId", std::to_string(i)},
                                   {"stockCode", "00700"}, {"assetCode", "00700.HK"},
                                   {"stockName", "腾讯控股"}, {"orderPrice", 320.2 + i * 0.01},
                                   {"orderQty", 100.0}, {"orderSide", i % 2 ? "Sell" : "Buy"},
                                   {"hKEXOrderType", "L"}, {"orderStatus", "NEW"}, {"execQty", 0.0},
                                   {"dateTime", "2024-03-01 10:00:00"}, {"ccy", "HKD"}});
}

// Newest first, as the broker lists them.
std::vector<TradeOrder> orders(const QString& account, int count) {
  std::vector<TradeOrder> list;
  list.reserve(static_cast<std::size_t>(count));
  for (int i = count - 1; i >= 0; --i) list.push_back(order(account, i));
  return list;
}

std::vector<TradePosition> positions(double close) {
  std::vector<TradePosition> list;
  for (int i = 0; i < 500; ++i) {
    list.push_back(TradePosition::fromJson(Json{{"stockCode", std::to_string(i)},
                                                {"assetCode", std::to_string(i) + ".HK"},
                                                {"stockName", "腾讯控股"}, {"totalQty", 100},
                                                {"close", close}, {"mktValue", close * 100}}));
  }
  return list;
}

void fillLargeState() {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  TradeManager& trade = TradeManager::shared();
  trade.resetForTesting();
  for (const char* a : {"A1", "A2", "A3"}) {
    const QString account = QString::fromLatin1(a);
    for (core::CurrencyType c : kCurrencies) {
      TradeInfo info = TradeInfo::newEmpty();
      info.positionList = positions(1.5);
      info.orderList = orders(account, 1000);
      trade._setTradeInfoByAccountNo(account, c, std::move(info));
    }
  }
  // The other windows have the state (the share of the first load).
  (void)trade.changedData();
}

void reloadA1(int round) {
  TradeManager& trade = TradeManager::shared();
  const QString a1 = QStringLiteral("A1");
  trade._setOrderInfoByAccountNo(a1, orders(a1, 1000 + 1 + round % 2));
  TradeInfo& own = trade.getTradeInfoByAccountNo(a1, core::CurrencyType::HKD);
  own.mainAssets.ledgerBalance = 1000.0 + round;
  own.positionList = positions(1.5 + 0.01 * (1 + round % 2));
}

// Main window, before: the whole state, its text, the call.
__attribute__((noinline)) wc::Payload shareWhole() {
  return window::ChangeNotifierWMethod::sharePayload(TradeManager::kHandle,
                                                     json::dump(TradeManager::shared().sharedData()));
}

// Main window, now: what changed, as a map in the call.
__attribute__((noinline)) wc::Payload shareChanged() {
  return window::ChangeNotifierWMethod::sharePayload(TradeManager::kHandle, TradeManager::shared().changedData());
}

// Sub-window: the call read and its state applied, as the group's "share" does.
__attribute__((noinline)) void readCall(const wc::Payload& payload) {
  const std::optional<Json> call = payload.decode();
  if (!call) throw std::runtime_error("call not read");
  const Json& state = (*call)["args"]["data"]["sharedData"];
  TradeManager& trade = TradeManager::shared();
  if (state.is_object()) {
    trade.applySharedData(state);
  } else if (!trade.applySharedDataText(state.get_ref<const std::string&>(), nullptr)) {
    throw std::runtime_error("share not applied");
  }
}
__attribute__((noinline)) void receiveWhole(const wc::Payload& payload) { readCall(payload); }
__attribute__((noinline)) void receiveChanged(const wc::Payload& payload) { readCall(payload); }

void BM_MainWholeShare(benchmark::State& state) {
  fillLargeState();
  int round = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reloadA1(round++);
    state.ResumeTiming();
    bytes = static_cast<std::size_t>(shareWhole().size());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MainWholeShare)->Unit(benchmark::kMillisecond);

void BM_MainChangedShare(benchmark::State& state) {
  fillLargeState();
  int round = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    reloadA1(round++);
    state.ResumeTiming();
    bytes = static_cast<std::size_t>(shareChanged().size());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MainChangedShare)->Unit(benchmark::kMillisecond);

void BM_SubWindowWholeShare(benchmark::State& state) {
  fillLargeState();
  reloadA1(0);
  const wc::Payload payload = shareWhole();
  for (auto _ : state) receiveWhole(payload);
}
BENCHMARK(BM_SubWindowWholeShare)->Unit(benchmark::kMillisecond);

void BM_SubWindowChangedShare(benchmark::State& state) {
  fillLargeState();
  // The state a sub-window holds (as its pull gave it), then the change.
  const std::string before = TradeManager::shared().sharedDataText();
  reloadA1(0);
  TradeManager& trade = TradeManager::shared();
  const std::string expected = json::dump(trade.sharedData());
  const wc::Payload payload = shareChanged();
  for (auto _ : state) {
    state.PauseTiming();
    if (!trade.applySharedDataText(before, nullptr)) throw std::runtime_error("state not applied");
    state.ResumeTiming();
    receiveChanged(payload);
  }
  // The change applied gives the main window's state.
  if (json::dump(trade.sharedData()) != expected) state.SkipWithError("the applied change differs");
}
BENCHMARK(BM_SubWindowChangedShare)->Unit(benchmark::kMillisecond);

}  // namespace
