// The self-select page's fund-flows and warrant panels against the simulator
// (quote service over TLS, offscreen).
//
// fund_flows_frame: one paint of the three columns at 1100 px (target < 2 ms).
// fund_flows_reload_applied: an answered record put on show, the ring and the
// bars rebuilt from it, without the paint (target < 1 ms).
// warrants_frame: 50 rows × 25 columns painted (target < 2 ms).
// warrants_page_appended: a 50-row page paired with its cached quotes and
// appended behind the rows held, requests excluded (target < 1 ms).
#include "app/module/quotes/pages/self_select/index/fund_flows_container.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_page.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_view_model.h"
#include "app/module/quotes/pages/self_select/index/warrant_list_container.h"
#include "app/module/quotes/pages/self_select/index/warrant_list_page.h"
#include "app/module/quotes/pages/self_select/index/warrant_list_view_model.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/widgets/table/cell_text_image.h"
#include "support/bench_loop.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"
#include "app/widgets/table/grid_view.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module::quotes;
using bench::waitFor;

const QString kSymbol = QStringLiteral("00700.hk");

struct LiveQuotes {
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  QString error;
  LiveQuotes() { error = bench::startLiveQuotes(simulator, starting); }
};

LiveQuotes& live() {
  static LiveQuotes* quotes = new LiveQuotes();  // one simulator for the run
  return *quotes;
}

void BM_FundFlowsFrame(benchmark::State& state) {
  if (!live().error.isEmpty()) return state.SkipWithError(live().error.toStdString().c_str());
  FundFlowsContainer panel(kSymbol, core::MarketType::hk);
  panel.resize(1100, 252);
  panel.show();
  if (!waitFor([&] { return panel.page() && panel.page()->row() && panel.model().model().time; }, 10000)) {
    return state.SkipWithError("the panel showed no record");
  }
  waitFor([] { return false; }, 500);  // the fund-flow chart's own load
  QWidget* row = panel.page()->row();
  QImage frame(row->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    row->render(&frame);
  }
  state.counters["width"] = row->width();
}
BENCHMARK(BM_FundFlowsFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_FundFlowsReloadApplied(benchmark::State& state) {
  if (!live().error.isEmpty()) return state.SkipWithError(live().error.toStdString().c_str());
  FundFlowsContainer panel(kSymbol, core::MarketType::hk);
  panel.resize(1100, 252);
  panel.show();
  if (!waitFor([&] { return panel.page() && panel.page()->row() && panel.model().model().time; }, 10000)) {
    return state.SkipWithError("the panel showed no record");
  }
  quote::CapitalDistributionModel a = panel.model().model();
  quote::CapitalDistributionModel b = a;
  b.capitalInTotal = a.capitalInTotal.value_or(0) * 1.5 + 1e8;
  b.capitalInLarge = a.capitalInLarge.value_or(0) + 1e8;
  bool odd = false;
  for (auto _ : state) {
    panel.model().setModel(odd ? a : b);
    odd = !odd;
  }
}
BENCHMARK(BM_FundFlowsReloadApplied)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// A panel tall and wide enough to show 50 rows of all 25 columns.
struct WarrantPanel {
  WarrantListContainer panel{kSymbol};
  bool ready = false;
  WarrantPanel() {
    panel.resize(2400, 32 + 36 + 50 * 36);
    panel.show();
    ready = waitFor([&] { return panel.model().rowCount() >= 50 && !panel.model().isFetching(); }, 10000);
    waitFor([] { return false; }, 300);  // the rows' live quotes
  }
};

void BM_WarrantsFrame(benchmark::State& state) {
  if (!live().error.isEmpty()) return state.SkipWithError(live().error.toStdString().c_str());
  WarrantPanel w;
  if (!w.ready) return state.SkipWithError("no first page");
  // The grid's own paint of its viewport, as the window's frame runs it.
  QWidget* viewport = w.panel.page()->table()->view()->viewport();
  // The cells' text images settle first: their fonts' probes run off the
  // window thread, and cells draw plainly until they answer.
  for (quint64 made = ~quint64(0); made != table::CellTextImage::imagesMade();) {
    made = table::CellTextImage::imagesMade();
    viewport->repaint();
    waitFor([] { return false; }, 200);
  }
  bench::PaintTimer paints(viewport);
  paints.recording = true;
  for (auto _ : state) {
    viewport->repaint();
  }
  state.counters["paint_p50_ms"] = bench::percentile(paints.paintMs, 0.5);
  state.counters["paint_cpu_p50_ms"] = bench::percentile(paints.paintCpuMs, 0.5);
  state.counters["paint_cpu_p99_ms"] = bench::percentile(paints.paintCpuMs, 0.99);
  state.counters["rows"] = w.panel.model().rowCount();
  state.counters["columns"] = w.panel.model().columnCount();
}
BENCHMARK(BM_WarrantsFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_WarrantsPageAppended(benchmark::State& state) {
  if (!live().error.isEmpty()) return state.SkipWithError(live().error.toStdString().c_str());
  WarrantPanel w;
  if (!w.ready) return state.SkipWithError("no first page");
  WarrantListViewModel& model = w.panel.model();
  Json records = Json::array();
  for (const WarrantListRow& row : model.rows()) records.push_back(row.record);
  const WarrantListViewModel::Page first = WarrantListViewModel::pageOf(records, true);
  for (auto _ : state) {
    state.PauseTiming();
    model.applyPage(first, false);
    state.ResumeTiming();
    model.applyPage(WarrantListViewModel::pageOf(records, true), true);
  }
  state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_WarrantsPageAppended)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
