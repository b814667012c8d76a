// The order-book window's tabs. The tick grid: 20,000 held ticks in a shown
// 752 × 440 panel fed 2,000 trades a second on the window's event loop for
// QORVI_SELF_SELECT_SECONDS (default 30): repaints a second, the paint's p50
// and p99 (wall and thread time), ticks lost; the same grid with no pushes as
// the same-run baseline. One push at 1,000 and at 20,000 held ticks (the
// insertion does not grow with the list). The statistics table: 500 levels
// applied (formatted) and painted per frame, and the model rebuild alone
// (sort by price, largest volume).
#include "app/module/quotes/pages/self_select/ticks_detail_page.h"
#include "app/module/quotes/pages/self_select/trade_statistics_page.h"
#include "support/paint_timer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace qorvi;
using module::quotes::TicksDetailViewModel;
using module::quotes::TicksGridView;
using module::quotes::TradeStatisticsViewModel;
using quote::TradeModel;

TradeModel trade(qint64 id) {
  TradeModel t;
  t.tickerId = id;
  const qint64 second = id / 7;  // several trades a second
  t.time = QStringLiteral("2026-12-18 %1:%2:%3")
               .arg(9 + second / 3600 % 14, 2, 10, QLatin1Char('0'))
               .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
               .arg(second % 60, 2, 10, QLatin1Char('0'));
  t.price = 320.0 + (id % 11) * 0.2;
  t.volume = 100 * (1 + id % 37);
  t.directionCode = id % 3 == 0 ? QStringLiteral("B") : id % 3 == 1 ? QStringLiteral("S") : QStringLiteral("-");
  t.symbol = QStringLiteral("00700.hk");
  t.typeCode = QStringLiteral("0");
  return t;
}

module::ticks::TradeListFetch noFetch() {
  return [](QString, quote::USTradePhaseType, int, std::optional<QString>,
            std::optional<QString>) -> QCoro::Task<quote::QuoteResult<std::vector<TradeModel>>> {
    co_return app_core::Failure<quote::QuoteError>{quote::QuoteError::message(QStringLiteral("bench"))};
  };
}

int seconds() {
  bool ok = false;
  const int s = qEnvironmentVariableIntValue("QORVI_SELF_SELECT_SECONDS", &ok);
  return ok && s > 0 ? s : 30;
}

void BM_TickGridLive(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TicksDetailViewModel vm(QStringLiteral("00700.hk"), noFetch(), TicksDetailViewModel::kDefaultCap, false);
    qint64 next = 1;
    for (int i = 0; i < TicksDetailViewModel::kDefaultCap; ++i) vm.onQuoteChanged(trade(next++));
    TicksGridView grid(vm, nullptr);
    QObject::connect(&vm, &TicksDetailViewModel::changed, &grid, [&grid] { grid.modelChanged(); });
    grid.resize(752, 440);
    grid.show();
    bench::waitFor([] { return false; }, 200);
    QElapsedTimer clock;
    clock.start();
    int pushed = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      const qint64 due = clock.elapsed() * rate / 1000;
      while (pushed < due) {
        vm.onQuoteChanged(trade(next++));
        ++pushed;
      }
    });
    const qint64 newestBefore = *vm.ticks().front().tick.tickerId;
    if (rate > 0) timer.start(2);
    const bench::LiveRun live = bench::measureLive(&grid, seconds());
    timer.stop();
    // Every push is a new trade at the newest end: each one is held (the
    // bound drops the oldest) and the newest held is the last pushed.
    const qint64 newest = *vm.ticks().front().tick.tickerId;
    state.counters["pushes_per_s"] = pushed * 1000.0 / std::max<qint64>(1, clock.elapsed());
    state.counters["repaints_per_s"] = live.paintsPerSecond;
    state.counters["paint_p50_ms"] = live.p50;
    state.counters["paint_p99_ms"] = live.p99;
    state.counters["paint_cpu_p99_ms"] = live.cpuP99;
    state.counters["main_cpu_share"] = live.cpu;
    state.counters["held"] = vm.count();
    state.counters["lost"] = static_cast<double>(pushed - (newest - newestBefore));
    state.counters["painted_columns"] = grid.paintedColumns();
  }
}
BENCHMARK(BM_TickGridLive)->Arg(0)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the grid at 20,000 held ticks: the frame's pushes (1, or 33
// as 2,000 a second bring in a 60th of a second), then the paint.
void BM_TickGridFrame(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  TicksDetailViewModel vm(QStringLiteral("00700.hk"), noFetch(), TicksDetailViewModel::kDefaultCap, false);
  qint64 next = 1;
  for (int i = 0; i < TicksDetailViewModel::kDefaultCap; ++i) vm.onQuoteChanged(trade(next++));
  TicksGridView grid(vm, nullptr);
  grid.resize(752, 440);
  grid.show();
  bench::waitFor([] { return false; }, 100);
  for (auto _ : state) {
    for (int i = 0; i < perFrame; ++i) vm.onQuoteChanged(trade(next++));
    grid.modelChanged();
    grid.repaint();
  }
}
BENCHMARK(BM_TickGridFrame)->Arg(1)->Arg(33)->Unit(benchmark::kMillisecond);
// Fixed frame counts: their difference under callgrind is the steady frame.
BENCHMARK(BM_TickGridFrame)->Arg(1)->Arg(33)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickGridFrame)->Arg(1)->Arg(33)->Iterations(250)->Unit(benchmark::kMillisecond);

void BM_TickPush(benchmark::State& state) {
  TicksDetailViewModel vm(QStringLiteral("00700.hk"), noFetch(), static_cast<int>(state.range(0)), false);
  qint64 next = 1;
  for (int i = 0; i < state.range(0); ++i) vm.onQuoteChanged(trade(next++));
  std::vector<TradeModel> ahead;
  ahead.reserve(100000);
  for (int i = 0; i < 100000; ++i) ahead.push_back(trade(next++));
  std::size_t i = 0;
  for (auto _ : state) {
    vm.onQuoteChanged(ahead[i++ % ahead.size()]);
  }
  state.counters["held"] = vm.count();
}
BENCHMARK(BM_TickPush)->Arg(1000)->Arg(20000)->Iterations(100000);

std::vector<module::ticks::StatisticsDetails> levels(int n) {
  std::mt19937 random(7);
  std::vector<module::ticks::StatisticsDetails> out;
  for (int i = 0; i < n; ++i) {
    module::ticks::StatisticsDetails d;
    d.date = QDate(2026, 12, 18);
    d.price = 300.0 + 0.2 * i;
    d.buyVolume = double(random() % 90000);
    d.sellVolume = double(random() % 90000);
    d.neutralVolume = double(random() % 9000);
    d.volume = *d.buyVolume + *d.sellVolume + *d.neutralVolume;
    d.totalPercent = 0.2;
    out.push_back(d);
  }
  std::shuffle(out.begin(), out.end(), random);
  return out;
}

// One frame of an answer: its levels applied, then the table painted.
[[gnu::noinline]] void applyAndPaint(TradeStatisticsViewModel& vm, module::quotes::StatisticsLevelsTable& table,
                                     const std::vector<module::ticks::StatisticsDetails>& answer) {
  vm.applyRows(answer);
  table.sync();
  table.repaint();
}

void BM_StatisticsApplyAndPaint(benchmark::State& state) {
  auto* vm = new TradeStatisticsViewModel(QStringLiteral("00700.hk"), false);
  module::quotes::TradeStatisticsContainer container(vm);
  container.resize(752, 440);
  container.show();
  bench::waitFor([] { return false; }, 100);
  vm->applyPreClose(320.0);
  const auto answer = levels(500);
  auto* table = container.page()->table();
  for (auto _ : state) applyAndPaint(*vm, *table, answer);
  state.counters["rows"] = static_cast<double>(vm->rows().size());
}
BENCHMARK(BM_StatisticsApplyAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsApplyAndPaint)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsApplyAndPaint)->Iterations(120)->Unit(benchmark::kMillisecond);

// A new day each frame: no text of the answer was shown before.
void BM_StatisticsApplyAndPaintNewDay(benchmark::State& state) {
  auto* vm = new TradeStatisticsViewModel(QStringLiteral("00700.hk"), false);
  module::quotes::TradeStatisticsContainer container(vm);
  container.resize(752, 440);
  container.show();
  bench::waitFor([] { return false; }, 100);
  vm->applyPreClose(320.0);
  auto* table = container.page()->table();
  std::vector<std::vector<module::ticks::StatisticsDetails>> answers;
  for (int a = 0; a < 64; ++a) {
    auto answer = levels(500);
    for (auto& l : answer) {
      *l.price += 0.001 * (a + 1);
      *l.buyVolume += 7 * (a + 1);
      *l.volume += 7 * (a + 1);
      l.totalPercent = 0.2 + 0.0001 * a;
    }
    answers.push_back(std::move(answer));
  }
  std::size_t i = 0;
  for (auto _ : state) applyAndPaint(*vm, *table, answers[i++ % answers.size()]);
}
BENCHMARK(BM_StatisticsApplyAndPaintNewDay)->Iterations(64)->Unit(benchmark::kMillisecond);

void BM_StatisticsScrollFrame(benchmark::State& state) {
  auto* vm = new TradeStatisticsViewModel(QStringLiteral("00700.hk"), false);
  module::quotes::TradeStatisticsContainer container(vm);
  container.resize(752, 440);
  container.show();
  bench::waitFor([] { return false; }, 100);
  vm->applyRows(levels(500));
  vm->applyPreClose(320.0);
  auto* table = container.page()->table();
  int offset = 0;
  for (auto _ : state) {
    offset = (offset + 28) % std::max(1, table->maxVerticalOffset());
    table->setVerticalOffset(offset);
    table->repaint();
  }
}
BENCHMARK(BM_StatisticsScrollFrame)->Unit(benchmark::kMillisecond);

void BM_StatisticsRebuild(benchmark::State& state) {
  TradeStatisticsViewModel vm(QStringLiteral("00700.hk"), false);
  const auto answer = levels(500);
  for (auto _ : state) {
    vm.applyRows(answer);
    benchmark::DoNotOptimize(vm.maxVolume());
  }
}
BENCHMARK(BM_StatisticsRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
