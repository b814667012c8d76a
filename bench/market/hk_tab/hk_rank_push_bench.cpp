// The cost of one snapshot push on a rank row of the Hong Kong tab: the
// row's merge into its record, the comparison by the ranked value and the
// dirty mark for the next frame, with the tab's four cards' worth of rows
// (40) in one list. Target: at most 2 µs a push.
#include "app/module/_main/pages/market/hk_rank_cards.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/quote/message/dispatcher.h"
#include "clock/fake_clock.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::module::main2::market;

std::vector<HotStock> rows(int n) {
  std::vector<HotStock> out;
  for (int i = 0; i < n; ++i) {
    HotStock r;
    r.time = QDateTime::currentDateTimeUtc();
    r.symbol = QStringLiteral("%1.hk").arg(i + 1, 5, 10, QLatin1Char('0'));
    r.name = QStringLiteral("股票%1").arg(i);
    r.last = 10 + i;
    r.changeRate = 0.1 * i;
    r.amount = 1e8;
    out.push_back(r);
  }
  return out;
}

void BM_OnePushMergeCompareDirty(benchmark::State& state) {
  clock::FakeClock clock;
  RankListView list(nullptr, &clock);
  list.resize(375, 600);
  list.setData(rows(40), hotRankSpec(QStringLiteral("changeRate")));
  std::vector<quote::Dispatcher> pushes;
  for (int i = 0; i < 64; ++i) {
    auto s = std::make_shared<quote::SnapshotModel>();
    s->symbol = list.rowAt(i % 40).symbol();
    s->last = 10.0 + i;
    s->changeRate = (i % 2 ? 1.0 : -1.0) * i * 0.01;
    quote::Dispatcher d;
    d.cmd = quote::MessageRespCmd::snapshot;
    d.symbol = s->symbol;
    d.market = quote::MarketType::hk;
    d.data = s;
    pushes.push_back(std::move(d));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % pushes.size();
    list.rowAt(int(k % 40)).onQuoteChanged(pushes[k]);
  }
  state.counters["rows"] = 40;
}
BENCHMARK(BM_OnePushMergeCompareDirty)->Unit(benchmark::kNanosecond);

}  // namespace
