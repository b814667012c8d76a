// The left list's frame costs on group 1 holding 500 securities (network
// excluded): re-sorting a live column (sort, rebuild the displayed rows, reset
// the painted list), with and without the automatic market order; painting
// one frame of the 320-wide list with every visible row flashing and its mini
// chart drawn; one Arrow Down step (select, scroll, repaint).
#include "app/module/utils/watchlist/left_list/self_stock_view_model.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list_view_model.h"
#include "app/module/utils/watchlist/lists/watchlist_rows_model.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watch_stocks_sort_helper.h"
#include "app/widgets/table/grid_view.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/models/snapshot_model.h"
#include "clock/fake_clock.h"
#include "support/paint_timer.h"
#include "watchlist/cached_group.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace qorvi;
using namespace qorvi::module::watchlist;

constexpr int kRows = 500;

QStringList symbols() { return bench::cachedGroupSymbols(kRows); }

WatchlistManager& loaded(const QStringList& ids) {
  bench::loadCachedGroupOne(ids);
  return WatchlistManager::shared();
}

struct List {
  clock::FakeClock time;
  QWidget window;
  table::GridView* view;
  WatchlistRowsModel rows{&window, time};
  WatchStocksListViewModel vm{kAllGroupId};

  List() {
    window.resize(320, 860 - 32 - 33 - 32);
    view = new table::GridView(&window, time);
    table::GridSpec spec;
    spec.columns = {table::GridColumn{table::GridColumn::Sizing::expand, 0}};
    spec.scrollsSideways = false;
    spec.rowHeight = 48;
    spec.rowSeparator = 0.5;
    view->setSpec(spec);
    view->setModel(&rows);
    view->setGeometry(window.rect());
    rows.setRows(vm.sortedList());
    view->reset();
    window.show();
    QCoreApplication::processEvents();
  }
  ~List() { view->setModel(nullptr); }
};

void reportTimes(benchmark::State& state, const std::vector<double>& us) {
  state.counters["median_us"] = bench::percentile(us, 0.5);
  state.counters["p99_us"] = bench::percentile(us, 0.99);
}

void BM_ResortLiveColumn(benchmark::State& state) {
  const bool automatic = state.range(0) != 0;
  const QStringList ids = symbols();
  loaded(ids);
  List list;
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> rate(-8, 8);
  std::uniform_int_distribution<int> pick(0, kRows - 1);
  const WatchStocksSortInfo info{core::SortKey::ChangeRate, table::ColumnSortType::DESC, true};
  std::vector<double> times;
  QElapsedTimer t;
  for (auto _ : state) {
    state.PauseTiming();
    // Pushes landed since the last sort.
    for (int i = 0; i < 20; ++i) {
      quote::CacheManager::shared().getQuoteModel(ids[pick(rng)])->snapshot->changeRate = rate(rng);
    }
    state.ResumeTiming();
    t.start();
    std::vector<quote::QuoteModelPtr> quotes;
    quotes.reserve(kRows);
    for (const auto& a : list.vm.assetList()) quotes.push_back(a.quoteModel);
    WatchStocksSortHelper::sortStock(quotes, automatic, info);
    std::vector<AssetModel> sorted;
    sorted.reserve(quotes.size());
    for (auto& q : quotes) sorted.push_back(AssetModel{std::move(q), nullptr});
    list.rows.setRows(std::move(sorted));
    list.view->reset();
    times.push_back(t.nsecsElapsed() / 1000.0);
  }
  reportTimes(state, times);
  state.SetLabel(automatic ? "automatic sort on" : "automatic sort off");
}
BENCHMARK(BM_ResortLiveColumn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PaintOneFlashingFrame(benchmark::State& state) {
  const QStringList ids = symbols();
  loaded(ids);
  List list;
  QImage frame(list.view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  std::vector<double> times;
  QElapsedTimer t;
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Every visible row moved within the last second.
    const auto [first, last] = list.view->visibleRange();
    for (int row = first; row <= last; ++row) {
      auto q = quote::CacheManager::shared().getQuoteModel(list.rows.symbolAt(row));
      q->snapshot->last = *q->snapshot->last + ((step + row) % 2 ? 0.01 : -0.01);
      list.rows.onQuoteChanged(q->symbol);
    }
    ++step;
    frame.fill(Qt::transparent);
    state.ResumeTiming();
    t.start();
    QPainter p(&frame);
    list.view->viewport()->render(&p);
    p.end();
    times.push_back(t.nsecsElapsed() / 1000.0);
  }
  reportTimes(state, times);
}
BENCHMARK(BM_PaintOneFlashingFrame)->Unit(benchmark::kMicrosecond);

void BM_ArrowDownStep(benchmark::State& state) {
  const QStringList ids = symbols();
  loaded(ids);
  List list;
  QString selected;
  SelfStockVieModel self([](QWidget*, bool) {}, [&](QWidget*, const QString& symbol, bool) { selected = symbol; });
  list.vm.setSelfStock(&self);
  list.vm.setScrollPort({[&] { return list.view->verticalOffset(); },
                         [&] { return list.view->viewport()->height() + 32; },
                         [&](int to) { list.view->setVerticalOffset(to); }, [] { return true; }});
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  std::vector<double> times;
  QElapsedTimer t;
  for (auto _ : state) {
    t.start();
    list.vm.onKeyEvent(&down);
    self.setSelectSymbol(selected);
    list.view->setSelectedRow(list.vm.getSelectIndex(selected));
    list.view->viewport()->repaint();
    times.push_back(t.nsecsElapsed() / 1000.0);
    state.PauseTiming();
    if (list.vm.getSelectIndex(selected) >= kRows - 1) {
      self.setSelectSymbol(QString());
      list.view->setVerticalOffset(0);
    }
    state.ResumeTiming();
  }
  reportTimes(state, times);
}
BENCHMARK(BM_ArrowDownStep)->Unit(benchmark::kMicrosecond);

}  // namespace
