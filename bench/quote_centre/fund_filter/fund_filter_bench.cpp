// The fund screener with the simulator's 5,000-fund book:
// - the answer's bytes (the simulator's own screener answer) read into rows,
//   parse included (target 25 ms; same-run baselines: our parse alone, the
//   general parser alone, the rows from an already parsed answer);
// - the same read as the screener does it against the simulator over TLS
//   (the answer parsed off the window thread): the window thread's CPU from
//   the refresh to the rows applied and the table told, and the longest turn
//   of the window thread meanwhile (target 25 ms each; the rows read on one
//   thread above is the same run's baseline);
// - the local sort of the rows by a period return (target 5 ms);
// - the table's frame after a header click: the sort, the table told and the
//   rows in view painted (target 4 ms), against the simulator over TLS;
// - a tap on an option (`updateFilter`, target 0.2 ms), alone and with the
//   page's chips following it.
#include "app/module/main/pages/quote/fund/filter/fund_filter_page.h"
#include "app/module/main/pages/quote/fund/filter/fund_filter_view_model.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/log/qorv_log.h"
#include "async/blocking_wait.h"
#include "simulator/feed_generator.h"
#include "simulator/fund_listing.h"
#include "support/bench_loop.h"
#include "support/frame_paints.h"
#include "support/stall_probe.h"
#include "support/paint_timer.h"
#include "support/signed_broker.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace qorvi;
using module::main::FundBasicInfo;
using module::main::FundFilterPage;
using module::main::FundFilterViewModel;
using module::tables::RankSortInfo;
using module::tables::RankSortType;

// The simulator's seed: the book `make run` serves.
constexpr quint64 kSeed = 20240607;

// The broker's envelope around every fund of the book, as the simulator sends it.
const std::string& bytes() {
  static const std::string b = json::dump(
      Json{{"code", "0"}, {"msg", "success"}, {"result", {{"fundBasicInfos", sim::FundListing(kSeed).screen(Json::object())}}}});
  return b;
}

std::vector<FundBasicInfo> rowsOf(const Json& envelope) { return FundFilterViewModel::readFunds(envelope["result"]); }

void BM_ParseOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(bytes()));
  state.counters["bytes"] = static_cast<double>(bytes().size());
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// Baseline: the general parser the plain reader falls back to.
void BM_GeneralParserOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(bytes()));
}
BENCHMARK(BM_GeneralParserOnly)->Unit(benchmark::kMillisecond);

// Target: 25 ms.
void BM_AnswerIntoRows(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rowsOf(*json::parse(bytes())));
  state.SetLabel("target <= 25 ms");
}
BENCHMARK(BM_AnswerIntoRows)->Unit(benchmark::kMillisecond);

// The rows read from an answer the broker client has already parsed.
void BM_ParsedAnswerIntoRows(benchmark::State& state) {
  const Json parsed = *json::parse(bytes());
  for (auto _ : state) benchmark::DoNotOptimize(rowsOf(parsed));
}
BENCHMARK(BM_ParsedAnswerIntoRows)->Unit(benchmark::kMillisecond);

// Target: 5 ms; the copy of the rows into the table's own (reused) list is
// part of what the table does.
void BM_LocalSort(benchmark::State& state) {
  const std::vector<FundBasicInfo> rows = rowsOf(*json::parse(bytes()));
  const RankSortInfo sort{QStringLiteral("return1Yr"), state.range(0) ? RankSortType::DESC : RankSortType::ASC};
  std::vector<FundBasicInfo> shown;
  for (auto _ : state) {
    FundFilterViewModel::localSortInto(rows, sort, shown);
    benchmark::DoNotOptimize(shown.data());
  }
  state.SetLabel("target <= 5 ms");
}
BENCHMARK(BM_LocalSort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The screener against the simulator over TLS: the view model's first
// request answered with the whole book, the page shown at 1600 × 900.
struct LivePage {
  LivePage() {
    app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
    l10n::L10n::load(QStringLiteral("zh_CN"));
    QString why;
    if (!simulator.start(&why)) {
      error = "the simulator did not start: " + why.toStdString();
      return;
    }
    broker.emplace(simulator.simulator());
    model = std::make_unique<FundFilterViewModel>();
    async::blockingWait(model->init());
    if (!bench::waitFor([&] { return model->rowCount() == 5000; }, 60000)) {
      error = "the 5,000 funds did not load";
      return;
    }
    page = std::make_unique<FundFilterPage>(*model);
    page->resize(1600, 900);
    page->show();
    for (int i = 0; i < 3; ++i) frame();
  }
  ~LivePage() {
    page.reset();
    if (model) model->dispose();
    model.reset();
    broker.reset();
  }
  // The notification handled and the page's frame painted.
  void frame() {
    page->repaint();
    QCoreApplication::processEvents();
  }

  sim::SimulatorThread simulator;
  std::optional<bench_support::SignedBroker> broker;
  std::unique_ptr<FundFilterViewModel> model;
  std::unique_ptr<FundFilterPage> page;
  std::string error;
};

// Target: 4 ms from the header click to the painted frame.
void BM_TableFrameAfterSort(benchmark::State& state) {
  LivePage live;
  if (!live.error.empty()) {
    state.SkipWithError(live.error.c_str());
    return;
  }
  table::GridView* view = live.page->table()->view();
  const std::uint64_t layouts0 = view->layoutCount();
  bench::PaintTimer paints(view->viewport());
  paints.recording = true;
  std::int64_t frames = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // "近1年": descending, ascending, back to the server order; the window
    // paints the rows in view in the same turn.
    async::blockingWait(live.model->sort(QStringLiteral("return1Yr")));
    QCoreApplication::processEvents();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    ++frames;
  }
  state.counters["rows_laid_out_per_frame"] =
      frames ? static_cast<double>(view->layoutCount() - layouts0) / static_cast<double>(frames) : 0;
  state.counters["table_paints_per_frame"] = frames ? double(paints.paintMs.size()) / double(frames) : 0;
  state.counters["table_paint_p50_ms"] = bench::percentile(paints.paintMs, 0.5);
  state.SetLabel("target <= 4 ms; 5,000 rows");
}
BENCHMARK(BM_TableFrameAfterSort)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Target: 25 ms of window thread per read and no longer turn. Arg 0: the
// view model alone; 1: with the page shown (the table told and painted).
void BM_LiveRead(benchmark::State& state) {
  LivePage live;
  if (!live.error.empty()) {
    state.SkipWithError(live.error.c_str());
    return;
  }
  if (state.range(0) == 0) live.page.reset();
  std::vector<double> cpu, longest, longestCpu, wall;
  for (auto _ : state) {
    bench::waitFor([] { return false; }, 50);
    bench::StallProbe probe;
    const double cpu0 = bench::threadCpuMs();
    QElapsedTimer since;
    since.start();
    async::blockingWait(live.model->refresh());
    // The frame that shows the new rows.
    if (live.page) QCoreApplication::processEvents();
    wall.push_back(double(since.nsecsElapsed()) / 1e6);
    cpu.push_back(bench::threadCpuMs() - cpu0);
    longest.push_back(probe.longestMs);
    longestCpu.push_back(probe.longestCpuMs);
    if (live.model->rowCount() != 5000) {
      state.SkipWithError("the read did not give 5,000 rows");
      return;
    }
  }
  state.counters["window_cpu_ms_p50"] = bench::percentile(cpu, 0.5);
  state.counters["window_cpu_ms_p99"] = bench::percentile(cpu, 0.99);
  state.counters["longest_turn_ms_p50"] = bench::percentile(longest, 0.5);
  state.counters["longest_turn_ms_p99"] = bench::percentile(longest, 0.99);
  state.counters["longest_cpu_stretch_ms_p50"] = bench::percentile(longestCpu, 0.5);
  state.counters["longest_cpu_stretch_ms_p99"] = bench::percentile(longestCpu, 0.99);
  state.counters["wall_ms_p50"] = bench::percentile(wall, 0.5);
  state.SetLabel("target <= 25 ms; 5,000 rows");
}
BENCHMARK(BM_LiveRead)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// Target: 0.2 ms. Arg 0: the view model alone (its listeners are the
// page's); 1: with the page's chips following each tap.
void BM_UpdateFilter(benchmark::State& state) {
  LivePage live;
  if (!live.error.empty()) {
    state.SkipWithError(live.error.c_str());
    return;
  }
  if (state.range(0) == 0) live.page.reset();
  const QString keys[] = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("3")};
  int i = 0;
  for (auto _ : state) {
    live.model->updateFilter(FundFilterViewModel::fundType, keys[i++ & 3]);
    if (live.page) QCoreApplication::processEvents();
  }
  state.SetLabel("target <= 0.2 ms");
}
BENCHMARK(BM_UpdateFilter)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
