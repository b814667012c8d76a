// The left list of group 1 holding the simulator's benchmark group, 1,000
// stocks of its market book taken in turn from Hong Kong, the US, Shanghai and
// Shenzhen (320 wide, the height the main window at 1440 × 860 gives it), in a
// shown offscreen window, while the simulator's feed, on a thread of its own,
// sends 2,000 snapshots a second through the real socket road of the three
// market sockets (TLS), spread over the 1,000 symbols (argument 0) or all on
// the rows the list subscribed (argument 1, the heavier case).
// Every paint of the list is timed; the first second of each run is left out
// (the first frames after a still list lay out the rows' texts).
//
// Reported: repaints a second (target at most 60), paint p50/p99 (target
// p99 < 2 ms), the main thread's share of one core (target at most 50 %), the
// symbols the server holds for the list (target at most 37), pushes sent, the
// rows in view that do not show the feed's last price at the end (target 0);
// then the same list with the feed stopped for the same time, as the baseline
// of the run.
//
// QORVI_WATCHLIST_SECONDS (default 30) and QORVI_WATCHLIST_RATE (default
// 2000) change the run.
#include "app/module/utils/watchlist/left_list/self_stock_view_model.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list_view_model.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/request/network_engine.h"
#include "simulator/feed_generator.h"
#include "simulator/universe.h"
#include "simulator/watchlist_row_kinds.h"
#include "support/bench_loop.h"
#include "watchlist/group_one.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"

#include <QElapsedTimer>
#include <QSet>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace qorvi;
using namespace qorvi::module::watchlist;
using bench::envInt;
using bench::percentile;
using bench::waitFor;

constexpr int kRows = 1000;

constexpr sim::Market kSockets[] = {sim::Market::hk, sim::Market::us, sim::Market::hs};

void BM_LeftListUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_WATCHLIST_SECONDS", 30);
  const int rate = envInt("QORVI_WATCHLIST_RATE", 2000);
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = bench::startLiveHongKongQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  // Real-time quotes in the four markets, as a user with every right sees them.
  quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig(
      QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime},
                      {quote::MarketType::us, quote::QuoteLevel::realtime},
                      {quote::MarketType::sh, quote::QuoteLevel::realtime},
                      {quote::MarketType::sz, quote::QuoteLevel::realtime}}));
  QStringList ids;
  simulator.run([&] { ids = sim::marketBookGroup(simulator.simulator().universe(), kRows); });
  if (ids.size() != kRows) {
    state.SkipWithError("the market book holds too few stocks");
    return;
  }
  bench::loadGroupOne(ids);

  SelfStockVieModel self([](QWidget*, bool) {}, [](QWidget*, const QString&, bool) {});
  auto host = std::make_unique<QWidget>();
  SelfStockVieModel::offer(host.get(), &self);
  auto vm = std::make_shared<WatchStocksListViewModel>(kAllGroupId);
  auto* list = new WatchStocksList(vm, host.get());
  host->resize(320, 860 - 32 - 33 - 32);
  list->resize(host->size());
  host->show();
  if (!waitFor([&] { return list->body() && list->body()->rows().rowCount() == kRows; }, 30000)) {
    state.SkipWithError("the list did not fill");
    return;
  }
  // The symbols the server holds for the list (each with its kind's commands).
  qsizetype held = 0;
  const auto serverHolds = [&] {
    simulator.run([&] {
      QSet<QString> symbols;
      for (const sim::Market market : kSockets) {
        for (const auto& sub : simulator.feed().subscriptions(market)) {
          if (!sub.symbol.isEmpty()) symbols.insert(sub.symbol.toLower());
        }
      }
      held = symbols.size();
    });
    return held;
  };
  if (!waitFor([&] { return serverHolds() >= 10; }, 30000)) {
    state.SkipWithError("the rows in view were not subscribed");
    return;
  }
  waitFor([] { return false; }, 1500);  // the quote answers and their paints
  WatchStocksListBody* body = list->body();  // the list settled: its body stays
  if (!body || !body->view()) {
    state.SkipWithError("the list has no body");
    return;
  }

  sim::FeedGenerator::Options feed;
  feed.rate = rate;
  feed.mix = {{sim::FeedKind::snapshot, 1, sim::Market::hk},
              {sim::FeedKind::snapshot, 1, sim::Market::us},
              {sim::FeedKind::snapshot, 1, sim::Market::hs}};
  // Argument 0: pushes spread over the 1,000 symbols (the server forwards
  // those subscribed); 1: every push on a subscribed symbol, the heavier case.
  if (state.range(0) == 0) feed.symbols = ids;
  bench::LiveRun live;
  bench::LiveRun baseline;
  for (auto _ : state) {
    simulator.startGenerator(feed);
    live = bench::measureLive(body->view()->viewport(), seconds, 1000);
    simulator.stopGenerator();
    waitFor([] { return false; }, 500);
    baseline = bench::measureLive(body->view()->viewport(), seconds, 1000);
  }
  // No update lost: every row in view with live quotes shows the feed's last
  // price. A row on delayed quotes (the user holds no live rights for its
  // market, its delay mark shows) shows the delayed snapshot it was sent,
  // not the feed: it is counted apart.
  int stale = 0;
  int delayed = 0;
  const auto [firstRow, lastRow] = body->view()->visibleRange();
  for (int row = firstRow; row <= lastRow; ++row) {
    const QString symbol = body->rows().symbolAt(row);
    double last = 0;
    simulator.run([&] { last = simulator.feed().lastPrice(symbol).last; });
    const auto element = body->rows().element(row);
    if (element && element->content().delayMark) {
      ++delayed;
      continue;
    }
    const double shown = element ? QString(element->content().price).remove(u',').toDouble() : -1;
    if (std::abs(shown - last) > 0.0005) ++stale;
  }
  state.counters["visible_rows"] = lastRow - firstRow + 1;
  state.counters["visible_rows_delayed"] = delayed;
  state.counters["visible_rows_stale"] = stale;
  // A paint of every visible row, for scale.
  std::vector<double> full;
  for (int i = 0; i < 200; ++i) {
    QElapsedTimer t;
    t.start();
    body->view()->viewport()->repaint();
    full.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  state.counters["full_paint_p50_ms"] = percentile(full, 0.5);
  state.counters["full_paint_p99_ms"] = percentile(full, 0.99);
  state.counters["pushes_sent"] = static_cast<double>(simulator.sent());
  state.counters["server_held_symbols"] = static_cast<double>(serverHolds());
  state.counters["list_symbols"] = static_cast<double>(body->subscription()->symbols().size());
  state.counters["repaints_per_s"] = live.paintsPerSecond;
  state.counters["paint_p50_ms"] = live.p50;
  state.counters["paint_p99_ms"] = live.p99;
  state.counters["paint_cpu_p50_ms"] = live.cpuP50;
  state.counters["paint_cpu_p99_ms"] = live.cpuP99;
  state.counters["main_cpu_share"] = live.cpu;
  state.counters["baseline_repaints_per_s"] = baseline.paintsPerSecond;
  state.counters["baseline_main_cpu_share"] = baseline.cpu;
  state.SetLabel("targets: <= 60 repaints/s, paint p99 < 2 ms, main thread <= 50 %, <= 37 symbols, 0 stale rows");
  host.reset();
  quote::QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(BM_LeftListUnderPushes)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
