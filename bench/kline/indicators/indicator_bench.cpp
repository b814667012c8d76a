// Cost of the indicator computation. Budgets: 20,000 bars with all eleven
// types on the worker (request received to response ready) < 50 ms and
// ≤ 3 × the straight loops that compute the same values over plain arrays in
// the same run; the round trip through the worker thread with both copies
// and the write-back ≤ 80 ms, of which ≤ 10 ms on the chart's thread. A
// two-bar tail after a push, on the worker or the newest bar on the chart's
// thread, ≤ 100 µs at 20,000 bars of history and ≤ 1.5 × the same at 1,000
// bars.
#include "app/module/utils/kline_chart/indicator/indicator_computer.h"
#include "app/module/utils/kline_chart/indicator/indicator_helper.h"
#include "app/module/utils/kline_chart/indicator/stock_indicator_util.h"
#include "app/module/utils/kline_chart/indicator/work/all_worker.h"
#include "async/blocking_wait.h"
#include "tests/app/module/utils/kline_chart/indicator/reference_formulas.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <random>

namespace {

using namespace qorvi::kline;
using namespace qorvi::kline::indicator;

const std::vector<IndicatorType> kAll{IndicatorType::ma,   IndicatorType::boll, IndicatorType::ema,
                                      IndicatorType::sar,  IndicatorType::macd, IndicatorType::kdj,
                                      IndicatorType::rsi,  IndicatorType::dmi,  IndicatorType::wr,
                                      IndicatorType::obv,  IndicatorType::mavol};
const std::vector<qorvi::profile::ChartIndex> kAllIndices{
    qorvi::profile::ChartIndex::ma,  qorvi::profile::ChartIndex::boll, qorvi::profile::ChartIndex::ema,
    qorvi::profile::ChartIndex::sar, qorvi::profile::ChartIndex::mavol, qorvi::profile::ChartIndex::macd,
    qorvi::profile::ChartIndex::kdj, qorvi::profile::ChartIndex::rsi,  qorvi::profile::ChartIndex::dmi,
    qorvi::profile::ChartIndex::wr,  qorvi::profile::ChartIndex::obv};

std::vector<RawModel> raws(int n) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<double> move(-1.5, 1.5);
  std::uniform_real_distribution<double> wick(0, 1);
  std::vector<RawModel> out;
  double last = 100;
  const QDateTime start = klineTime(QDate(1950, 1, 1), QTime());
  for (int i = 0; i < n; ++i) {
    RawModel r;
    const double open = last;
    r.close = last = std::max(1.0, open + move(rng));
    r.high = std::max(open, r.close) + wick(rng);
    r.low = std::min(open, r.close) - wick(rng);
    r.volume = 1000 + i % 977;
    r.time = start.addSecs(static_cast<qint64>(i) * 86400);
    out.push_back(r);
  }
  return out;
}

Request request(std::vector<RawModel> data, bool tail) {
  Request r;
  r.id = newRequestId();
  r.symbol = QStringLiteral("00700.hk");
  r.type = QStringLiteral("day");
  r.data = std::move(data);
  r.tail = tail;
  return r;
}

reference::Series seriesOf(const std::vector<RawModel>& data) {
  reference::Series s;
  for (const auto& r : data) {
    s.close.push_back(r.close);
    s.high.push_back(r.high);
    s.low.push_back(r.low);
    s.volume.push_back(r.volume);
  }
  return s;
}

void BM_StraightLoops(benchmark::State& state) {
  const auto s = seriesOf(raws(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(reference::compute(s));
}
BENCHMARK(BM_StraightLoops)->Arg(20000)->Unit(benchmark::kMillisecond);

// The worker's whole pass, with the straight loops timed in the same run for
// the ratio.
void BM_FullPassOnWorker(benchmark::State& state) {
  const auto data = raws(static_cast<int>(state.range(0)));
  IndicatorCache cache;
  double workerSeconds = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    AllWorker worker(request(data, false), kAll);
    auto result = worker.run(cache);
    workerSeconds += static_cast<double>(t.nsecsElapsed()) / 1e9;
    benchmark::DoNotOptimize(result);
  }
  const auto s = seriesOf(data);
  QElapsedTimer t;
  t.start();
  constexpr int kLoops = 3;
  for (int i = 0; i < kLoops; ++i) benchmark::DoNotOptimize(reference::compute(s));
  const double loopSeconds = static_cast<double>(t.nsecsElapsed()) / 1e9 / kLoops;
  state.counters["loop_ms"] = loopSeconds * 1e3;
  state.counters["ratio_to_loop"] = workerSeconds / static_cast<double>(state.iterations()) / loopSeconds;
  // What a pass holds per bar: its node in the worker's block, and the values
  // its answer carries back.
  state.counters["node_bytes"] = static_cast<double>(sizeof(IndicatorModel));
  state.counters["answer_bytes"] = static_cast<double>(sizeof(IndicatorValues));
}
BENCHMARK(BM_FullPassOnWorker)->Arg(20000)->Unit(benchmark::kMillisecond);

// A push: the last bar's close changes and the last two bars are sent.
void BM_TwoBarTail(benchmark::State& state) {
  auto data = raws(static_cast<int>(state.range(0)));
  IndicatorCache cache;
  AllWorker(request(data, false), kAll).run(cache);
  std::vector<RawModel> tail(data.end() - 2, data.end());
  int i = 0;
  for (auto _ : state) {
    tail.back().close = data.back().close + (++i % 2 ? 0.01 : -0.01);
    AllWorker worker(request(tail, true), kAll);
    auto result = worker.run(cache);
    if (!result.ok()) state.SkipWithError("history missing");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_TwoBarTail)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

KlineList bars(int n) {
  KlineList out;
  for (const auto& r : raws(n)) {
    out.push_back(std::make_shared<const KlineVO>(r.time, r.high, r.low, r.close - 0.1, r.close, r.close, r.volume, 0));
  }
  return out;
}

// A push computed on the chart's thread: the newest bar's close changes and
// its values come from the state the load's pass left, with no worker.
// Target as the two-bar tail's.
void BM_NewestBarHere(benchmark::State& state) {
  const KlineList list = bars(static_cast<int>(state.range(0)));
  IndicatorComputer computer;
  auto tail = std::make_shared<IndicatorTail>();
  auto loaded = qorvi::async::blockingWait(StockIndicatorUtil::calculate(
      list, QStringLiteral("00700.hk"), QStringLiteral("day"), kAllIndices, {}, &computer, tail));
  if (!loaded.ok()) return state.SkipWithError("failed");
  const KlineBars shown(*loaded);
  const std::size_t last = shown.size() - 1;
  int i = 0;
  for (auto _ : state) {
    auto bar = std::make_shared<KlineVO>(KlineVO::fromTime(shown[last]->time));
    bar->close = shown[last]->close + (++i % 2 ? 0.01 : -0.01);
    bar->high = std::max(shown[last]->high, bar->close);
    bar->low = std::min(shown[last]->low, bar->close);
    bar->volume = shown[last]->volume;
    auto out = StockIndicatorUtil::calculateTailHere(shown.withTail(last, {bar}), last, QStringLiteral("00700.hk"),
                                                     QStringLiteral("day"), kAllIndices, {}, *tail);
    if (!out) state.SkipWithError("not computed here");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_NewestBarHere)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Through the worker thread and back, written into the bars.
void BM_RoundTrip(benchmark::State& state) {
  const KlineList list = bars(static_cast<int>(state.range(0)));
  IndicatorComputer computer;
  for (auto _ : state) {
    auto out = qorvi::async::blockingWait(StockIndicatorUtil::calculate(
        list, QStringLiteral("00700.hk"), QStringLiteral("day"), kAllIndices, {}, &computer));
    if (!out.ok()) state.SkipWithError("failed");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_RoundTrip)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The chart thread's share of a round trip: the bars made input, and the
// answers written into copies of the bars.
void BM_ChartThreadShare(benchmark::State& state) {
  const KlineList list = bars(static_cast<int>(state.range(0)));
  IndicatorCache cache;
  std::vector<RawModel> data;
  for (const auto& b : list) data.push_back(IndicatorHelper::toRaw(*b));
  const auto models = AllWorker(request(data, false), kAll).run(cache).value().data;
  for (auto _ : state) {
    std::vector<RawModel> in;
    in.reserve(list.size());
    for (const auto& b : list) in.push_back(IndicatorHelper::toRaw(*b));
    benchmark::DoNotOptimize(in);
    KlineList out = list;
    for (std::size_t k = 0; k < models.size(); ++k) {
      auto bar = std::make_shared<KlineVO>(*list[k]);
      IndicatorHelper::setIndicator(*bar, models[k]);
      out[k] = std::move(bar);
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ChartThreadShare)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
