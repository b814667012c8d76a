// The stock position table of 1,000 positions, shown (offscreen) and signed
// in against the simulator, while the simulator's feed, on a thread of its
// own, sends 2,000 snapshots a second over the symbols the table subscribed
// (the rows in view and 10 either side). Every paint of the table is timed.
//
// Reported: repaints a second (target at most 60), paint time p50/p99
// (target p99 < 2 ms) and the main thread's CPU share (target at most 30 % of
// one core); then the same table without live quotes for the same time, as
// the baseline of the run.
//
// QORVI_POSITIONS_SECONDS (default 30) and QORVI_POSITIONS_RATE (default
// 2000) change the run.
#include "app/root/shell/layer_binding.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_position_list/trade_position_card.h"
#include "app/module/utils/tables/trade_position_list/trade_position_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app/quote/socket/web_socket_channel.h"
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
#include "support/table_bench_model.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QScreen>
#include <QElapsedTimer>
#include <QEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

using namespace qorvi;
using bench::envInt;
using bench::threadCpuSeconds;
using bench::waitFor;
using bench::PaintTimer;
using bench::percentile;

constexpr int kRows = 1000;
const QString kMobile = QStringLiteral("86-13800000031");
const QString kAccount = QStringLiteral("P1");

// The rows in view whose 现价 is not the feed's last price for their symbol,
// those whose pixels in the window differ from a fresh paint of the table,
// and the rows in view.
std::tuple<int, int, int> freshness(module::tables::TradePositionCard& page, module::tables::TradePositionViewModel& vm,
                                    sim::SimulatorThread& simulator) {
  table::GridView* view = page.table()->view();
  int priceColumn = -1;
  for (int c = 0; c < vm.columnCount(); ++c) {
    if (vm.columnAt(c).field == u"close") priceColumn = c;
  }
  const QImage shown = page.screen()
                           ->grabWindow(page.winId())
                           .toImage()
                           .copy(QRect(view->viewport()->mapTo(&page, QPoint()), view->viewport()->size()));
  const QImage fresh = view->viewport()->grab().toImage().convertToFormat(shown.format());
  const auto [first, last] = view->visibleRange();
  int stale = 0;
  int unlike = 0;
  table::GridCell cell;
  for (int row = std::max(0, first); row <= last; ++row) {
    double pushed = 0;
    const QString symbol = vm.getItemSymbol(row);
    simulator.run([&] { pushed = simulator.feed().lastPrice(symbol).last; });
    cell.clear();
    if (priceColumn >= 0) view->model()->cell(row, priceColumn, cell);
    if (priceColumn < 0 || std::abs(QString(cell.text).remove(u',').toDouble() - pushed) > 0.0005) ++stale;
    const QRect band = view->rowRect(row).toAlignedRect().intersected(fresh.rect());
    if (shown.size() != fresh.size() || shown.copy(band) != fresh.copy(band)) ++unlike;
  }
  return {stale, unlike, last >= first && first >= 0 ? last - first + 1 : 0};
}

void BM_PositionTableUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_POSITIONS_SECONDS", 30);
  const int rate = envInt("QORVI_POSITIONS_RATE", 2000);
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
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
    users->addUser(kMobile, QStringLiteral("u31"), 1031, {kAccount});
    book = new sim::TradeBook();
    for (int i = 0; i < kRows; ++i) {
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

    module::tables::TradePositionViewModel vm;
    vm.init();
    if (!waitFor([&] { return vm.rowCount() == kRows; }, 60000)) {
      state.SkipWithError("the positions did not load");
      return;
    }
    sim::FeedGenerator::Options feed;
    feed.rate = rate;
    simulator.startGenerator(feed);
    bench::LiveRun live;
    bench::LiveRun baseline;
    std::vector<double> bare;
    int stale = -1;
    int unlikeFresh = -1;
    int inView = 0;
    for (auto _ : state) {
      {
        module::tables::TradePositionCard page(&vm);
        page.resize(1600, 29 + 30 * 28 + 33);
        page.show();
        live = bench::measureLive(page.table()->view()->viewport(), seconds, 500);
        // A bare painter's fill and text of the same cells in view.
        bare = bench::barePaintMs(*page.table()->view());
        // No update lost: with the feed stopped and the flashes over, every
        // row in view shows the feed's last price, and the window shows
        // what a fresh paint of the table shows.
        simulator.stopGenerator();
        waitFor([] { return false; }, 2500);
        std::tie(stale, unlikeFresh, inView) = freshness(page, vm, simulator);
        simulator.startGenerator(feed);
      }
      {
        // The same table without live quotes: no subscription, no flashes.
        module::tables::TradePositionCard page(&vm, /*liveQuotes=*/false);
        page.resize(1600, 29 + 30 * 28 + 33);
        page.show();
        baseline = bench::measureLive(page.table()->view()->viewport(), seconds, 500);
      }
    }
    simulator.stopGenerator();
    state.counters["pushes_sent"] = static_cast<double>(simulator.sent());
    state.counters["repaints_per_s"] = live.paintsPerSecond;
    state.counters["paint_p50_ms"] = live.p50;
    state.counters["paint_p99_ms"] = live.p99;
    state.counters["main_cpu_share"] = live.cpu;
    state.counters["paint_cpu_p50_ms"] = live.cpuP50;
    state.counters["paint_cpu_p99_ms"] = live.cpuP99;
    state.counters["paint_events_per_s"] = live.paintEventsPerSecond;
    state.counters["painted_area_p50"] = live.areaP50;
    state.counters["painted_area_p90"] = live.areaP90;
    state.counters["bare_p50_ms"] = bench::percentile(bare, 0.5);
    state.counters["bare_p99_ms"] = bench::percentile(bare, 0.99);
    state.counters["p99_over_bare"] = live.p99 / std::max(1e-6, bench::percentile(bare, 0.99));
    state.counters["visible_rows"] = inView;
    state.counters["visible_rows_stale"] = stale;
    state.counters["visible_rows_unlike_a_fresh_paint"] = unlikeFresh;
    state.counters["baseline_repaints_per_s"] = baseline.paintsPerSecond;
    state.counters["baseline_paint_p99_ms"] = baseline.p99;
    state.counters["baseline_main_cpu_share"] = baseline.cpu;
    state.SetLabel("targets: <= 60 repaints/s, paint p99 < 2 ms, main thread <= 30 %, 0 stale rows");
    if (stale != 0 || unlikeFresh != 0) state.SkipWithError("rows in view do not show the last price pushed for them");
  }
  simulator.run([&] {
    delete routes;
    delete book;
    delete users;
  });
}
BENCHMARK(BM_PositionTableUnderPushes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
