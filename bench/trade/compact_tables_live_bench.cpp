// Today's order list (the compact order table, ten orders shown) in a shown
// offscreen window while the simulator's feed, on a thread of its own, sends
// 2,000 snapshots a second over the shown codes through the real socket road.
// Every paint of the rows is timed.
//
// Reported: repaints a second (target at most 60), paint p50/p99 (target
// p99 < 2 ms), the main thread's share of one core (target at most 30 %), the
// row rebuilds a second; then the same list with the feed stopped for the
// same time, as the baseline of the run.
//
// The rows show an order's side and status, name, order price and quantity:
// of these only the name comes from quotes, and a price push changes none of
// them. A run in which no shown cell changed and nothing painted reports that
// (shown_cells_changed 0) with the main thread's cost of the pushes; a shown
// cell that changed without a paint fails the run.
//
// QORVI_COMPACT_SECONDS (default 20) and QORVI_COMPACT_RATE (default 2000)
// change the run.
#include "app/module/utils/trade/table/small_table.h"
#include "app/module/utils/trade/table/today_order_list.h"
#include "app/providers/trade_models/trade_items.h"
#include "app/quote/service/quote_service.h"
#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "simulator/feed_generator.h"
#include "support/bench_loop.h"
#include "support/paint_timer.h"
#include "support/live_counters.h"
#include "support/live_quotes.h"

#include <QElapsedTimer>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <tuple>
#include <algorithm>
#include <vector>

namespace {

using namespace qorvi;
using bench::envInt;
using bench::waitFor;

// Every cell the rows show, in order.
std::vector<module::trade::STableCell> shownCells(const module::trade::SmallTable& table) {
  std::vector<module::trade::STableCell> cells;
  for (const auto& row : table.params().rows) {
    for (const auto& item : row) cells.push_back(item.cell);
  }
  return cells;
}

std::vector<providers::TradeOrder> orders() {
  static const char* const statuses[] = {"UNDER_LISTING", "FILLED", "PART_FILLED", "CANCELLED", "UNDER_LISTING"};
  std::vector<providers::TradeOrder> list;
  for (int i = 0; i < module::trade::TodayOrderList::kMaxShown; ++i) {
    providers::TradeOrder o;
    o.orderId = QString::number(9000 + i);
    o.stockCode = QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0'));
    o.orderType = QStringLiteral("L");
    o.orderPrice = 10 + i * 0.5;
    o.orderSide = i % 2 ? QStringLiteral("Sell") : QStringLiteral("Buy");
    o.orderQty = 1000 * (i + 1);
    o.clientOrderStatus = QString::fromLatin1(statuses[i % 5]);
    o.amendOrCancelOrder = QStringLiteral("1");
    list.push_back(o);
  }
  return list;
}

void BM_TodayOrderListUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_COMPACT_SECONDS", 20);
  const int rate = envInt("QORVI_COMPACT_RATE", 2000);
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = bench::startLiveHongKongQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }

  auto list = std::make_unique<module::trade::TodayOrderList>(module::trade::TodayOrderList::Params{.orders = orders()});
  list->resize(900, 600);
  list->show();
  if (!waitFor([&] {
        qsizetype held = 0;
        simulator.run([&] { held = simulator.feed().subscriptions(sim::Market::hk).size(); });
        return held >= module::trade::TodayOrderList::kMaxShown;
      }, 30000)) {
    state.SkipWithError("the shown codes were not subscribed");
    return;
  }
  waitFor([] { return false; }, 1000);  // the quote answers and their paints

  bench::LiveRun live;
  bench::LiveRun baseline;
  const std::vector<module::trade::STableCell> shownBefore = shownCells(*list->list()->table());
  for (auto _ : state) std::tie(live, baseline) = bench::measureFeedAndBaseline(simulator, list->list()->table(), rate, seconds);
  const bool shownChanged = shownCells(*list->list()->table()) != shownBefore;
  state.counters["shown_cells_changed"] = shownChanged ? 1 : 0;
  if (!shownChanged && live.paintsPerSecond <= 0) {
    state.counters["pushes_sent"] = static_cast<double>(simulator.sent());
    state.counters["repaints_per_s"] = 0;
    state.counters["main_cpu_share"] = live.cpu;
    state.counters["baseline_main_cpu_share"] = baseline.cpu;
    state.SetLabel("no shown cell follows the feed: nothing to repaint; main thread <= 30 %");
  } else {
    bench::setLiveCounters(state, list->list()->table(), live, baseline, simulator.sent());
    state.SetLabel("targets: <= 60 repaints/s, paint p99 < 2 ms, main thread <= 30 %");
  }
  list.reset();
  quote::QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(BM_TodayOrderListUnderPushes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
