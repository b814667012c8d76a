// UI-thread cost of one accepted push on a day chart, without the indicator
// worker and the paint: the handler's checks, the period rule and placement,
// and the new list installed (shared bars, one replaced). Budget ≤ 100 µs with
// 1,000 bars and ≤ 1.5 × that with 20,000 bars in the same run.
#include "app/module/utils/kline_chart/component/chart/kline_live_quote.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace qorvi;
using namespace qorvi::kline;

KlineList days(int n) {
  KlineList list;
  list.reserve(std::size_t(n) + 22);
  QDate d(1960, 1, 4);
  double previous = 100;
  for (int i = 0; i < n; ++i) {
    const double close = 100 + 10 * std::sin(i * 0.15);
    list.push_back(std::make_shared<const KlineVO>(
        KlineVO(klineTime(d, QTime(0, 0)), close + 1, close - 1, previous, close, previous, 1e6, 1e8)));
    previous = close;
    d = d.addDays(1);
  }
  for (int i = 0; i < 22; ++i) {
    list.push_back(std::make_shared<const KlineVO>(KlineVO::fillXAxis(klineTime(d, QTime(0, 0)))));
    d = d.addDays(1);
  }
  return list;
}

void BM_AcceptedPush(benchmark::State& state) {
  const KlineList base = days(int(state.range(0)));
  const int last = int(state.range(0)) - 1;
  const QDateTime lastDay = base[std::size_t(last)]->time;
  PushFilter filter;
  filter.symbol = QStringLiteral("00700.hk");
  filter.type = KlineType::day;
  filter.hasData = true;
  filter.firstBarTime = base.front()->time;
  filter.preClose = 100;
  auto snapshot = std::make_shared<quote::SnapshotModel>();
  snapshot->symbol = filter.symbol;
  snapshot->time = lastDay.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:05:23");
  snapshot->volume = 123456;
  snapshot->amount = 1.2e7;
  snapshot->circulationShares = 9'000'000'000;
  quote::Dispatcher push;
  push.cmd = quote::MessageRespCmd::snapshot;
  push.symbol = filter.symbol;
  LiveQuoteState live;
  KlineList shown = base;
  double price = 101;
  for (auto _ : state) {
    price = price > 110 ? 101 : price + 0.01;
    snapshot->last = price;
    push.data = snapshot;
    const PushVerdict v = takePush(push, filter, live);
    PlacementInput in;
    in.type = KlineType::day;
    in.preClose = 100;
    in.sharesVolume = 9e9;
    in.quoteTime = *quoteTimeOf(live.snapshot->time);
    std::optional<Placement> p = placeLatest(base, shown, live, in);
    shown = withPlacement(base, *p);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(shown.data());
  }
  state.counters["bars"] = double(state.range(0));
}
BENCHMARK(BM_AcceptedPush)->Arg(1000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
