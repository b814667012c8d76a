// The Stock Connect view model's charts built from their answers, as the
// answers arrive on the UI thread:
// - the northbound intraday chart: 242 minutes of net inflow and two index
//   series of 242 points, three values an item (target <= 2 ms);
// - a 30-day period chart: one balance page of 30 joined with two series of
//   50 daily closes (target <= 1 ms);
// - a whole loadData against the local simulator (its own thread): the
//   longest gap between turns of a 1 ms timer on the UI thread while every
//   answer is applied (target: none above 16 ms).
#include "app/module/utils/market/hsg/market_hsg_connection_vm.h"
#include "async/spawn.h"

#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app_core/request/network_engine.h"
#include "support/bench_loop.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"
#include "support/stall_probe.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace qorvi;
using namespace qorvi::module::market::hsg;

QString wire(QDate day, QTime t) { return day.toString(QStringLiteral("yyyy-MM-dd ")) + t.toString(QStringLiteral("HH:mm:ss")); }

// Every minute of both mainland sessions.
std::vector<QTime> sessionMinutes() {
  std::vector<QTime> out;
  for (QTime t(9, 30); t <= QTime(11, 30); t = t.addSecs(60)) out.push_back(t);
  for (QTime t(13, 0); t <= QTime(15, 0); t = t.addSecs(60)) out.push_back(t);
  return out;
}

void BM_NorthboundIntradayChart(benchmark::State& state) {
  const QDate day(2026, 12, 17);
  std::vector<NetTurnoverBean> points;
  std::vector<quote::TimeSharingModel> shanghai, shenzhen;
  int i = 0;
  for (QTime t : sessionMinutes()) {
    points.push_back(NetTurnoverBean{.netTurnoverIn = 1e8 * std::sin(i * 0.03), .time = wire(day, t)});
    quote::TimeSharingModel a;
    a.time = wire(day, t);
    a.price = 3300 + std::cos(i * 0.02) * 10;
    shanghai.push_back(a);
    a.price = 10500 + std::sin(i * 0.02) * 40;
    shenzhen.push_back(a);
    ++i;
  }
  std::size_t items = 0;
  for (auto _ : state) {
    auto chart = MarketHSGConnectionVM::intradayItems(Direction::NB, points, {&shanghai, &shenzhen}, false);
    items = chart ? chart->size() : 0;
    benchmark::DoNotOptimize(chart);
  }
  state.counters["items"] = double(items);
}
BENCHMARK(BM_NorthboundIntradayChart)->Unit(benchmark::kMicrosecond);

void BM_ThirtyDayChart(benchmark::State& state) {
  ConnectBalanceBean balance;
  std::vector<quote::KlineModel> shanghai, shenzhen;
  QDate day(2026, 12, 17);
  for (int i = 0; i < 50; ++i, day = day.addDays(-1)) {
    if (i < 30) balance.list.push_back(ConnectBalanceItem{.netTurnoverIn = 1e8 * std::sin(i), .time = day.toString(Qt::ISODate)});
    quote::KlineModel bar;
    bar.date = day.toString(Qt::ISODate);
    bar.close = 3300 + i;
    shanghai.push_back(bar);
    bar.close = 10500 + i;
    shenzhen.push_back(bar);
  }
  std::size_t items = 0;
  for (auto _ : state) {
    ChartItems chart = MarketHSGConnectionVM::periodItems(Direction::NB, &balance, {&shanghai, &shenzhen});
    items = chart.size();
    benchmark::DoNotOptimize(chart);
  }
  state.counters["items"] = double(items);
}
BENCHMARK(BM_ThirtyDayChart)->Unit(benchmark::kMicrosecond);


void BM_LoadDataStall(benchmark::State& state) {
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (QString error = bench::startLiveQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  quote::HttpManager::shared().init(quote::Env::dev);
  MarketHSGConnectionVM vm([]() -> QCoro::Task<void> { co_return; });
  std::vector<double> stalls, stallCpu, longestCpu, totals, cpuTotals;
  for (auto _ : state) {
    bool done = false;
    bench::StallProbe probe;
    QElapsedTimer total;
    total.start();
    const double cpu0 = bench::threadCpuMs();
    async::spawn([](MarketHSGConnectionVM* m, bool* d) -> QCoro::Task<void> {
      co_await m->loadData();
      *d = true;
    }(&vm, &done));
    bench::waitFor([&] { return done; }, 20000);
    totals.push_back(double(total.nsecsElapsed()) / 1e6);
    cpuTotals.push_back(bench::threadCpuMs() - cpu0);
    stalls.push_back(probe.longestMs);
    stallCpu.push_back(probe.cpuInLongestMs);
    longestCpu.push_back(probe.longestCpuMs);
  }
  state.counters["longest_ui_stall_ms_p50"] = bench::percentile(stalls, 0.5);
  state.counters["longest_ui_stall_ms_max"] = bench::percentile(stalls, 1.0);
  // The UI thread's own CPU time in the longest gap, the longest stretch of
  // its CPU time between two timer turns, and its CPU time over a loadData.
  state.counters["cpu_in_longest_stall_ms_max"] = bench::percentile(stallCpu, 1.0);
  state.counters["longest_cpu_stretch_ms_p50"] = bench::percentile(longestCpu, 0.5);
  state.counters["longest_cpu_stretch_ms_max"] = bench::percentile(longestCpu, 1.0);
  state.counters["ui_cpu_per_load_ms_p50"] = bench::percentile(cpuTotals, 0.5);
  state.counters["load_ms_p50"] = bench::percentile(totals, 0.5);
  state.counters["charts_filled"] = double(!vm.store().northNowChartData->empty() && !vm.store().southMonthChartData->empty());
  state.SetLabel("target: no UI stall > 16 ms");
  quote::QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(BM_LoadDataStall)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
