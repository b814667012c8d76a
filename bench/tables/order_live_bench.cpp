// Today's stock order table of 1,000 orders over 1,000 held securities, shown
// (offscreen) and signed in against the simulator, while the simulator's
// feed, on a thread of its own, sends 2,000 snapshots a second over the
// symbols the table subscribed (the rows in view and 10 either side), as in
// the order and position window. Every paint of the table is timed.
//
// Reported: repaints a second (target at most 60), paint time p50/p99
// (target p99 < 2 ms; wall and the main thread's own CPU time) and the main
// thread's CPU share; then, as the baseline of the run, full repaints of the
// same table without live quotes while the feed goes on.
//
// QORVI_ORDERS_SECONDS (default 20) and QORVI_ORDERS_RATE (default 2000)
// change the run; QORVI_ORDERS_HELD=0 leaves the securities unheld (the
// rows then show nothing that follows the feed); QORVI_ORDERS_KEEP_TEXTS=0
// lays the status and button texts out on every paint (the baseline of the
// kept texts).
#include "app/root/shell/layer_binding.h"
#include "app/module/utils/tables/table/kept_text.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/blocking_wait.h"
#include "simulator/feed_generator.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/bench_loop.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"
#include "support/signed_broker.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using bench::envInt;
using bench::waitFor;
using module::tables::RankList;
using module::tables::TradeOrderViewModel;

constexpr int kRows = 1000;
const QString kMobile = QStringLiteral("86-13800000033");
const QString kAccount = QStringLiteral("P3");

Json orderJson(int i) {
  static const char* const statuses[] = {"UNDER_LISTING", "PARTIALLY_FILLED", "FILLED", "CANCEL", "REJECT",
                                         "IN_PROCESSING", "PARTIALLY_FILLED_CANCEL"};
  providers::TradeOrder o;
  o.stockCode = QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
  o.assetCode = *o.stockCode + QStringLiteral(".HK");
  o.stockName = QStringLiteral("证券%1").arg(i + 1);
  o.orderId = QStringLiteral("L%1").arg(100000 + i);
  o.orderSide = i % 2 ? QStringLiteral("Sell") : QStringLiteral("Buy");
  o.orderType = QStringLiteral("L");
  o.clientOrderStatus = QString::fromLatin1(statuses[i % 7]);
  o.orderStatus = o.clientOrderStatus;
  o.orderPrice = 10 + (i % 97) * 0.01;
  o.orderQty = 1000;
  o.filledQty = (i % 3) * 200;
  o.averagePrice = o.orderPrice;
  o.netAmount = *o.filledQty * *o.orderPrice;
  o.ccy = QStringLiteral("HKD");
  o.amendOrCancelOrder = QStringLiteral("1");
  o.dateTime = QStringLiteral("20240102093000");
  return o.toJson();
}

// The card's table as today's order card configures it; `live` false: no
// subscription of the rows in view.
struct Table {
  Table(TradeOrderViewModel* vm, bool live)
      : table(vm, RankList::Options{.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = live}) {
    table.resize(1600, 30 * 28 + 28);
    table.show();
  }
  RankList table;
};

void BM_TodayOrdersUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_ORDERS_SECONDS", 20);
  const int rate = envInt("QORVI_ORDERS_RATE", 2000);
  const bool held = envInt("QORVI_ORDERS_HELD", 1) != 0;
  module::tables::setKeepTexts(envInt("QORVI_ORDERS_KEEP_TEXTS", 1) != 0);
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
  l10n::L10n::load(QStringLiteral("zh_CN"));
  sim::SimulatorThread simulator;
  QString error;
  if (!simulator.start(&error)) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  sim::UserBook* users = nullptr;
  sim::TradeBook* book = nullptr;
  sim::TradeRoutes* routes = nullptr;
  simulator.run([&] {
    users = new sim::UserBook(simulator.simulator());
    users->addUser(kMobile, QStringLiteral("u33"), 1033, {kAccount});
    book = new sim::TradeBook();
    for (int i = 0; i < kRows; ++i) {
      book->account(kAccount).todayOrders.append(orderJson(i));
      if (!held) continue;
      // Held, so the order's last price follows the feed (the worst case:
      // every push changes a row).
      sim::TradeBook::Holding h;
      h.assetCode = QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0'));
      h.stockCode = h.assetCode;
      h.stockName = QStringLiteral("证券%1").arg(i + 1);
      h.qty = 1000;
      h.avgPrice = 10;
      h.close = 11;
      h.positionKey = QStringLiteral("HKD");
      book->setHolding(kAccount, h);
    }
    book->setCash(kAccount, QStringLiteral("HKD"), 1e6);
    routes = new sim::TradeRoutes(simulator.simulator(), *users, *book);
  });
  {
    const bench_support::SignedBroker broker(simulator.simulator());
    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
    QCoro::Task<void> starting = quote::QuoteService::initialize(quote::Env::dev);
    if (!bench::waitForMarketSocket()) {
      state.SkipWithError("the market socket did not connect");
      return;
    }
    quote::QuoteService::syncQuoteRightConf(
        quote::QuoteRightConfig(QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime}}));
    bindValuationQuotes();
    providers::TradeManager::shared().setQuoteMode(true);
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    if (!async::blockingWait(providers::UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1)).isSuccess() ||
        !waitFor([] { return !providers::AccountManager::shared().accountList().isEmpty(); }, 20000) ||
        !async::blockingWait(providers::AccountManager::shared().login(kAccount, "pw-" + kAccount)).isSuccess() ||
        !async::blockingWait(providers::TradeManager::shared().initialCurrentTrade(true))) {
      state.SkipWithError("sign-in failed");
      return;
    }
    TradeOrderViewModel vm(nullptr, module::tables::OrderDateType::today);
    vm.init();
    if (!waitFor([&] { return vm.rowCount() == kRows; }, 60000)) {
      state.SkipWithError("the orders did not load");
      return;
    }
    sim::FeedGenerator::Options feed;
    feed.rate = rate;
    simulator.startGenerator(feed);
    bench::LiveRun live;
    bench::LiveRun baseline;
    for (auto _ : state) {
      {
        Table t(&vm, true);
        live = bench::measureLive(t.table.view()->viewport(), seconds, 500);
      }
      {
        // Every row of the view painted anew, 200 times.
        Table t(&vm, false);
        waitFor([] { return false; }, 500);
        bench::PaintTimer timer(t.table.view()->viewport());
        timer.recording = true;
        for (int i = 0; i < 200; ++i) t.table.view()->viewport()->repaint();
        timer.recording = false;
        baseline.p50 = bench::percentile(timer.paintMs, 0.5);
        baseline.p99 = bench::percentile(timer.paintMs, 0.99);
        baseline.cpuP50 = bench::percentile(timer.paintCpuMs, 0.5);
        baseline.cpuP99 = bench::percentile(timer.paintCpuMs, 0.99);
      }
    }
    simulator.stopGenerator();
    state.counters["pushes_sent"] = static_cast<double>(simulator.sent());
    state.counters["repaints_per_s"] = live.paintsPerSecond;
    state.counters["paint_p50_ms"] = live.p50;
    state.counters["paint_p99_ms"] = live.p99;
    state.counters["paint_cpu_p50_ms"] = live.cpuP50;
    state.counters["paint_cpu_p99_ms"] = live.cpuP99;
    state.counters["main_cpu_share"] = live.cpu;
    state.counters["full_paint_p50_ms"] = baseline.p50;
    state.counters["full_paint_p99_ms"] = baseline.p99;
    state.counters["full_paint_cpu_p50_ms"] = baseline.cpuP50;
    state.counters["full_paint_cpu_p99_ms"] = baseline.cpuP99;
    state.SetLabel("targets: <= 60 repaints/s, paint p99 < 2 ms");
  }
  simulator.run([&] {
    delete routes;
    delete book;
    delete users;
  });
}
BENCHMARK(BM_TodayOrdersUnderPushes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
