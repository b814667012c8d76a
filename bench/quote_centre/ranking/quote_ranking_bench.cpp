// The quote centre's all-Hong-Kong-stocks list (RankList over
// HKRankStockViewModel), and the warrants centre's list likewise, loaded page by page from the simulator to 2,000 rows
// (40 pages of 50), shown offscreen and scrolled one row a frame for 10 s
// while the simulator, on a thread of its own, pushes snapshots and extended
// snapshots at 2,000 a second to the symbols the table subscribed (the rows in
// view and 10 either side, so every push lands on a subscribed row: a harder
// load than a quarter of them). Every paint of the table is timed.
//
// Reported: repaints a second (target at most 60), paint p99 (target < 2 ms),
// the main thread's CPU share, the widgets under the table before and after
// the load (no widget per row or cell), the table's one subscription: its
// updates, and the symbols it holds at the end against the rows in view + 20;
// then the table's handling of one more page of 50 rows at 1,950 (target at
// most 1 ms): the rows' models from the cache and the listeners' rebuild.
//
// The warrant statistics' ranking is measured beside them: pushes on one
// visible underlying, and the paints they cause row by row.
//
// QORVI_RANKING_SECONDS (default 10), QORVI_RANKING_RATE (default 2000) and
// QORVI_RANKING_SCROLL (default 1; 0: the table stays still) change the run.
#include "app/module/main/pages/quote/components/list_quote_steps.h"
#include "app/module/main/pages/quote/hk/hk_rank_stock_view_model.h"
#include "app/module/main/pages/quote/hk/warrants/warrants_center_view_model.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_rank_page.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_rank_view_model.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/table/grid_view.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"
#include "simulator/feed_generator.h"
#include "support/bench_loop.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"
#include "support/table_bench_model.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <algorithm>
#include <functional>
#include <memory>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using bench::envInt;
using bench::waitFor;
using module::main::HKRankStockViewModel;
using module::main::WarrantsCenterViewModel;
using module::tables::RankList;

const int kTargetRows = envInt("QORVI_RANKING_ROWS", 2000);

// The simulator on its thread, live Hong Kong quotes at the real-time level,
// the texts in Chinese; false (and the run skipped) when that failed.
bool startQuotes(benchmark::State& state, sim::SimulatorThread& simulator, std::optional<QCoro::Task<void>>& starting) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  if (const QString error = bench::startLiveQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return false;
  }
  quote::QuoteService::syncQuoteRightConf(
      quote::QuoteRightConfig(QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime}}));
  return true;
}

// One list grown, scrolled and measured; `make` builds its view model.
template <class Model>
void scrolledUnderPushes(benchmark::State& state, const std::function<std::unique_ptr<Model>()>& make) {
  const int seconds = envInt("QORVI_RANKING_SECONDS", 10);
  const int rate = envInt("QORVI_RANKING_RATE", 2000);
  const bool scrolls = qEnvironmentVariable("QORVI_RANKING_SCROLL") != u"0";
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (!startQuotes(state, simulator, starting)) return;

  const std::unique_ptr<Model> owned = make();
  Model& vm = *owned;
  vm.init();
  const bool liveRows = qEnvironmentVariable("QORVI_RANKING_LIVE") != u"0";
  RankList table(&vm, RankList::Options{.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = liveRows});
  table.resize(1600, 30 * 28 + 28);
  table.show();
  if (!waitFor([&] { return vm.rowCount() > 0 && !vm.isFetching(); }, 20000)) {
    state.SkipWithError("the first page did not load");
    return;
  }
  const int widgetsBefore = int(table.findChildren<QWidget*>().size());
  // Further pages as scrolling to the end asks for them.
  while (vm.rowCount() < kTargetRows && vm.hasMore()) {
    const int held = vm.rowCount();
    vm.loadMore();
    if (!waitFor([&] { return !vm.isFetching() && vm.rowCount() > held; }, 20000)) break;
  }
  const int rows = vm.rowCount();
  const int widgetsAfter = int(table.findChildren<QWidget*>().size());
  waitFor([] { return false; }, 1000);

  sim::FeedGenerator::Options feed;
  feed.rate = rate;
  feed.mix = {{sim::FeedKind::snapshot, 1, std::nullopt}, {sim::FeedKind::extendSnapshot, 1, std::nullopt}};
  simulator.startGenerator(feed);

  QWidget* viewport = table.view()->viewport();
  QScrollBar* bar = table.view()->verticalScrollBar();
  const int rowStep = std::max(1, bar->singleStep());
  ui::VisibleQuoteSubscription* subscription = table.subscription();
  const int updatesBefore = subscription ? subscription->updateCount() : -1;
  int notifications = 0;
  QObject::connect(&vm, &Model::changed, &vm, [&notifications] { ++notifications; });
  const int rowsAtStart = vm.rowCount();
  int rangeChanges = 0;
  QObject::connect(table.view(), &table::GridView::visibleRangeChanged, &vm, [&rangeChanges] { ++rangeChanges; });
  const auto flushesAtStart = table.view()->flushCount();
  const auto layoutsAtStart = table.view()->layoutCount();
  const auto cellsAtStart = table.view()->cellPaintCount();
  bench::LiveRun live;
  std::uint64_t cellsPainted = 0;
  double appendMs = 0;
  double appendModelsMs = 0;
  for (auto _ : state) {
    // One row a frame, on the window's frame clock (the clock the table's
    // own repaints run on).
    frame::Ticker scroll(frame::FrameClock::of(viewport),
                         [bar, rowStep](std::chrono::milliseconds) { bar->setValue(bar->value() + rowStep); });
    if (scrolls) scroll.start();
    live = bench::measureLive(viewport, seconds, 0);
    scroll.stop();
    cellsPainted = table.view()->cellPaintCount() - cellsAtStart;

    // One more page at 1,950 rows: its 50 models from the cache, then what
    // the listeners do with the grown list.
    QStringList symbols;
    for (int i = 0; i < 50; ++i) symbols << vm.getItemSymbol(1900 + i % 50);
    QElapsedTimer t;
    t.start();
    std::vector<quote::QuoteModelPtr> models;
    models.reserve(50);
    for (const QString& s : symbols) models.push_back(module::main::cachedOrPlaceholder(s));
    appendModelsMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    vm.notifyListeners();
    Q_EMIT vm.rowsChanged();
    appendMs = appendModelsMs + double(t.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(models.data());
  }
  simulator.stopGenerator();
  // The run's baseline: a bare painter's fill and text of the same cells in view.
  const std::vector<double> bare = bench::barePaintMs(*table.view());
  state.counters["bare_p50_ms"] = bench::percentile(bare, 0.5);
  state.counters["bare_p99_ms"] = bench::percentile(bare, 0.99);
  state.counters["p99_over_bare"] = live.p99 / std::max(1e-6, bench::percentile(bare, 0.99));
  const auto [firstRow, lastRow] = table.view()->visibleRange();
  state.counters["rows"] = rows;
  state.counters["notifications"] = notifications;
  state.counters["range_changes"] = rangeChanges;
  state.counters["view_flushes"] = double(table.view()->flushCount() - flushesAtStart);
  state.counters["view_layouts"] = double(table.view()->layoutCount() - layoutsAtStart);
  // Body cells painted a repaint: a scroll step's new row, the changed and
  // flashing cells (the hover thumb's track once added one cell of every row).
  state.counters["cells_per_repaint"] =
      double(cellsPainted) / std::max(1.0, live.paintsPerSecond * seconds);
  state.counters["rows_grown_while_measured"] = vm.rowCount() - rowsAtStart;
  state.counters["pushes_sent"] = static_cast<double>(simulator.sent());
  state.counters["repaints_per_s"] = live.paintsPerSecond;
  state.counters["paint_p50_ms"] = live.p50;
  state.counters["paint_p99_ms"] = live.p99;
  state.counters["paint_cpu_p99_ms"] = live.cpuP99;
  state.counters["main_cpu_share"] = live.cpu;
  state.counters["paint_events_per_s"] = live.paintEventsPerSecond;
  state.counters["painted_area_p50"] = live.areaP50;
  state.counters["painted_area_p90"] = live.areaP90;
  state.counters["widgets_before"] = widgetsBefore;
  state.counters["widgets_after"] = widgetsAfter;
  state.counters["subscription_objects"] = subscription ? 1 : 0;
  state.counters["subscription_updates"] = subscription ? subscription->updateCount() - updatesBefore : -1;
  state.counters["subscribed_symbols"] = subscription ? subscription->symbols().size() : 0;
  state.counters["rows_in_view_plus_20"] = lastRow >= firstRow && firstRow >= 0 ? lastRow - firstRow + 1 + 20 : -1;
  state.counters["append_50_at_1950_ms"] = appendMs;
  state.counters["append_models_ms"] = appendModelsMs;
  state.SetLabel("targets: <= 60 repaints/s, paint p99 < 2 ms, append <= 1 ms");
}

void BM_AllHKStockScrolledUnderPushes(benchmark::State& state) {
  scrolledUnderPushes<HKRankStockViewModel>(state, [] { return std::make_unique<HKRankStockViewModel>(true, 50, true); });
}
BENCHMARK(BM_AllHKStockScrolledUnderPushes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The warrants centre under the same load: 40 pages of warrants, 26 columns.
void BM_WarrantsCenterScrolledUnderPushes(benchmark::State& state) {
  scrolledUnderPushes<WarrantsCenterViewModel>(state, [] { return std::make_unique<WarrantsCenterViewModel>(); });
}
BENCHMARK(BM_WarrantsCenterScrolledUnderPushes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The warrant ranking of the statistics page ("涡轮", 480 wide, in its own
// container as the page shows it) with one visible underlying pushed at
// QORVI_RANKING_RATE / 10 a second for QORVI_RANKING_SECONDS / 2: each paint
// of the table's viewport is told by the rows its region touches. Target: a
// push repaints that row only (no paint touching another row, none of the
// whole view). Then a page of 50 applied: its models from the cache and the
// table's rebuild, the worst of 20 (target at most 1 ms).
class RowPaints final : public QObject {
public:
  RowPaints(table::GridView* view, int row) : _view(view), _row(row) { view->viewport()->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint || !recording) return false;
    const QRegion region = static_cast<QPaintEvent*>(event)->region();
    const auto [first, last] = _view->visibleRange();
    int touched = 0;
    bool target = false;
    for (int row = std::max(0, first); row <= last; ++row) {
      if (!region.intersects(_view->rowRect(row).toAlignedRect())) continue;
      ++touched;
      target = target || row == _row;
    }
    ++paints;
    targetPaints += target ? 1 : 0;
    otherRowPaints += touched > (target ? 1 : 0) ? 1 : 0;
    wholeViewPaints += touched == last - first + 1 && touched > 1 ? 1 : 0;
    maxRows = std::max(maxRows, touched);
    return false;
  }
  bool recording = false;
  int paints = 0;
  int targetPaints = 0;
  int otherRowPaints = 0;
  int wholeViewPaints = 0;
  int maxRows = 0;

private:
  table::GridView* _view;
  int _row;
};

void BM_WarrantRankingPushOnOneRow(benchmark::State& state) {
  using module::main::HKWarrantsRankPageContainer;
  using module::main::HKWarrantsRankViewModel;
  const int seconds = std::max(1, envInt("QORVI_RANKING_SECONDS", 10) / 2);
  const int rate = std::max(10, envInt("QORVI_RANKING_RATE", 2000) / 10);
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (!startQuotes(state, simulator, starting)) return;

  HKWarrantsRankPageContainer page(core::WarrantStatisticsType::D);
  page.resize(HKWarrantsRankViewModel::kTableWidth, 28 + 20 * 28);
  page.show();
  HKWarrantsRankViewModel& vm = page.model();
  if (!waitFor([&] { return page.table() && vm.rowCount() > 3 && !vm.isFetching(); }, 20000)) {
    state.SkipWithError("the ranking did not load");
    return;
  }
  // The page's own quote refresh settles first.
  waitFor([] { return false; }, 1500);
  table::GridView* view = page.table()->view();
  const int row = 2;
  const QString symbol = vm.getItemSymbol(row);
  RowPaints paints(view, row);

  sim::FeedGenerator::Options feed;
  feed.rate = rate;
  feed.mix = {{sim::FeedKind::snapshot, 1, std::nullopt}, {sim::FeedKind::extendSnapshot, 1, std::nullopt}};
  feed.symbols = {symbol};
  double applyWorstMs = 0;
  double applyModelsWorstMs = 0;
  for (auto _ : state) {
    paints.recording = true;
    simulator.startGenerator(feed);
    waitFor([] { return false; }, seconds * 1000);
    simulator.stopGenerator();
    waitFor([] { return false; }, 200);
    paints.recording = false;

    // A page of 50: the first rows' symbols again, as a fresh page brings them.
    QStringList symbols;
    for (int i = 0; i < 50; ++i) symbols << vm.getItemSymbol(i % vm.rowCount());
    for (int round = 0; round < 20; ++round) {
      QElapsedTimer t;
      t.start();
      std::vector<quote::QuoteModelPtr> models;
      models.reserve(50);
      for (const QString& s : symbols) models.push_back(module::main::cachedOrPlaceholder(s));
      const double modelsMs = double(t.nsecsElapsed()) / 1e6;
      vm.notifyListeners();
      Q_EMIT vm.rowsChanged();
      applyWorstMs = std::max(applyWorstMs, double(t.nsecsElapsed()) / 1e6);
      applyModelsWorstMs = std::max(applyModelsWorstMs, modelsMs);
      benchmark::DoNotOptimize(models.data());
    }
  }
  state.counters["rows"] = vm.rowCount();
  state.counters["pushes_sent"] = static_cast<double>(simulator.sent());
  state.counters["paints"] = paints.paints;
  state.counters["paints_of_the_pushed_row"] = paints.targetPaints;
  state.counters["paints_touching_other_rows"] = paints.otherRowPaints;
  state.counters["whole_view_paints"] = paints.wholeViewPaints;
  state.counters["most_rows_in_one_paint"] = paints.maxRows;
  state.counters["page_of_50_applied_ms"] = applyWorstMs;
  state.counters["page_models_ms"] = applyModelsWorstMs;
  state.SetLabel("targets: a push repaints its row only, a page of 50 applied <= 1 ms");
}
BENCHMARK(BM_WarrantRankingPushOnOneRow)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
