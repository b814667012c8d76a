// The quote centre's US ETF table (RankList over the US ETFViewModel) grown
// page by page from the simulator to 1,000 rows: each load asks for page 1 of
// the rows held + 100, so the last answer carries all 1,000. The simulator's
// "/v1/etf/list" is replaced by a book of 1,200 generated ETFs for the run
// (the real book holds about 320).
//
// Reported: the rows reached and the loads it took; applying the 1,000 cached
// models (target at most 2 ms): the rows' models from the quote cache, then
// the table's rebuild for the replaced list; and for a fresh table of the
// same sort, whether the list cache's first page stands before its first
// frame (rows at construction, before the event loop runs once).
#include "app/module/main/pages/quote/components/list_quote_steps.h"
#include "app/module/main/pages/quote/us/us_rank_view_models.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/l10n/l10n.h"
#include "simulator/simulator.h"
#include "support/bench_loop.h"
#include "support/live_quotes.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using bench::waitFor;
using module::main::ETFViewModel;
using module::tables::RankList;

constexpr int kBookSize = 1200;
constexpr int kTargetRows = 1000;

// Page 1 of the body's size over a generated book, largest change first.
Json etfBook(const Json& body) {
  const int size = std::clamp(body.value("pageSize", 100), 1, kBookSize);
  Json list = Json::array();
  for (int i = 0; i < size; ++i) {
    const double rate = 9.99 - i * (19.98 / kBookSize);
    const double last = 20.0 + (i % 97);
    list.push_back({{"symbol", QStringLiteral("E%1.us").arg(i, 4, 10, QLatin1Char('0')).toStdString()},
                    {"name", QStringLiteral("ETF %1").arg(i).toStdString()},
                    {"last", last},
                    {"change", last * rate / 100},
                    {"changeRate", rate},
                    {"volume", 100000 + i},
                    {"amount", 5e6 + i * 1000.0}});
  }
  return Json{{"total", kBookSize}, {"list", list}};
}

void BM_USETFGrownTo1000(benchmark::State& state) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = bench::startLiveQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  simulator.simulator().route(sim::Service::quoteUs, QStringLiteral("/v1/etf/list"), [](const sim::RecordedRequest& r) {
    return sim::HttpReply::quote(etfBook(r.json().value_or(Json::object())));
  });

  ETFViewModel vm(true);
  vm.init();
  RankList table(&vm, RankList::Options{.needBorderRight = true, .isSupportHotKey = true, .subscribeVisibleRows = true});
  table.resize(1600, 30 * 28 + 28);
  table.show();
  if (!waitFor([&] { return vm.rowCount() >= 100; }, 20000)) {
    state.SkipWithError("the first page did not load");
    return;
  }
  int loads = 1;
  while (vm.rowCount() < kTargetRows && vm.hasMore()) {
    const int held = vm.rowCount();
    vm.loadMore();
    ++loads;
    if (!waitFor([&] { return vm.rowCount() > held; }, 20000)) break;
  }
  const int rows = vm.rowCount();
  QStringList symbols;
  for (int i = 0; i < rows; ++i) symbols << vm.getItemSymbol(i);

  double modelsMs = 0;
  double rebuildMs = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    std::vector<quote::QuoteModelPtr> models;
    models.reserve(std::size_t(rows));
    for (const QString& s : symbols) models.push_back(module::main::cachedOrPlaceholder(s));
    modelsMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    vm.notifyListeners();
    Q_EMIT vm.rowsChanged();
    rebuildMs = double(t.nsecsElapsed()) / 1e6;
    benchmark::DoNotOptimize(models.data());
  }

  // A fresh table of the same sort and type: the cached first page at once.
  QElapsedTimer fresh;
  fresh.start();
  ETFViewModel again(true);
  const double freshMs = double(fresh.nsecsElapsed()) / 1e6;
  const int rowsBeforeFirstFrame = again.rowCount();

  state.counters["rows"] = rows;
  state.counters["loads"] = loads;
  state.counters["apply_1000_ms"] = modelsMs + rebuildMs;
  state.counters["apply_models_ms"] = modelsMs;
  state.counters["apply_rebuild_ms"] = rebuildMs;
  state.counters["fresh_rows_before_first_frame"] = rowsBeforeFirstFrame;
  state.counters["fresh_construct_ms"] = freshMs;
  state.SetLabel("targets: apply <= 2 ms, the cached first page before the first frame");
}
BENCHMARK(BM_USETFGrownTo1000)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
