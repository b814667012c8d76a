// The quote centre's stock table of group 1 holding 500 securities of four
// markets with cached quotes, no server: `_updateList` (the group's models
// from the quote cache, the BMP split, the watchlist sort with the automatic
// market order and a change-rate sort, the table told) — target 3 ms; and a
// push on a row in view of the painted table (1400 × 800): the height the
// next paint covers, in rows — target one row.
#include "app/core/profile/app_profile_preference.h"
#include "app/module/main/pages/quote/self_select/quote_self_list_view_model.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/widgets/table/grid_view.h"
#include "storage/preferences.h"
#include "watchlist/cached_group.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::main::QuoteSelfListViewModel;
using module::watchlist::WatchlistManager;

constexpr int kRows = 500;

// Group 1 with 500 cached securities and the automatic market order on.
bool loadedWithAutomaticSort(QTemporaryDir& dir) {
  bench::loadCachedGroupOne(bench::cachedGroupSymbols(kRows));
  auto prefs = storage::Preferences::open(dir.filePath(QStringLiteral("prefs")));
  if (!prefs) return false;
  profile::AppProfilePreference::attach(*prefs);
  WatchlistManager::shared().saveWatchSetting(true);
  for (int i = 0; i < 20 && !WatchlistManager::shared().watchProfile().isAutomaticSort.value_or(false); ++i) {
    QCoreApplication::processEvents();
  }
  return WatchlistManager::shared().watchProfile().isAutomaticSort.value_or(false);
}

void BM_SelfSelectUpdateListWithMarketOrder(benchmark::State& state) {
  QTemporaryDir dir;
  if (!loadedWithAutomaticSort(dir)) {
    state.SkipWithError("the automatic sort did not turn on");
    return;
  }
  QuoteSelfListViewModel vm(module::watchlist::kAllGroupId);
  vm.init();
  QCoreApplication::processEvents();
  WatchlistManager::shared().saveGroupSortInfo(
      module::watchlist::kAllGroupId,
      module::watchlist::WatchStocksSortInfo{core::SortKey::ChangeRate, table::ColumnSortType::DESC, true});
  for (auto _ : state) {
    vm._updateList();
    benchmark::DoNotOptimize(vm.rowCount());
  }
  state.counters["rows"] = vm.rowCount();
}
BENCHMARK(BM_SelfSelectUpdateListWithMarketOrder)->Unit(benchmark::kMicrosecond);

// Paint events of the table's grid and the height they cover.
class PaintWatch final : public QObject {
public:
  int paints = 0;
  int height = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      height = std::max(height, static_cast<QPaintEvent*>(e)->region().boundingRect().height());
    }
    return false;
  }
};

void BM_SelfSelectPushOnVisibleRow(benchmark::State& state) {
  QTemporaryDir dir;
  (void)loadedWithAutomaticSort(dir);
  QuoteSelfListViewModel vm(module::watchlist::kAllGroupId);
  vm.init();
  module::tables::RankList list(&vm, {.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = false});
  list.resize(1400, 800);
  list.show();
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
  QWidget* viewport = list.view()->viewport();
  PaintWatch watch;
  viewport->installEventFilter(&watch);
  const int rowHeight = static_cast<int>(list.view()->spec().rowHeight);
  // One row in view takes every push (a row's flash lasts past the next
  // push, so moving between rows would count the fading neighbour too).
  constexpr int row = 3;
  int worst = 0;
  QElapsedTimer t;
  for (auto _ : state) {
    watch.paints = 0;
    watch.height = 0;
    auto q = vm.rows()[static_cast<std::size_t>(row)];
    q->snapshot->last = *q->snapshot->last + 0.01;
    t.start();
    vm.onRowQuoteChanged(row);
    while (watch.paints == 0 && t.elapsed() < 200) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    worst = std::max(worst, watch.height);
  }
  state.counters["repainted_rows_max"] = rowHeight > 0 ? static_cast<double>(worst) / rowHeight : 0;
  state.counters["row_px"] = rowHeight;
}
BENCHMARK(BM_SelfSelectPushOnVisibleRow)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
