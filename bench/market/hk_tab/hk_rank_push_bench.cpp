// The cost of one snapshot push on a rank row of the Hong Kong tab: the
// row's merge into its record, the comparison by the ranked value and the
// dirty mark for the next frame, with the tab's four cards' worth of rows
// (40) in one list. Target: at most 2 µs a push. And a frame of those rows
// when all of them moved.
#include "app/module/_main/pages/market/hk_rank_cards.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/quote/message/dispatcher.h"
#include "app_theme/market_rank_style.h"
#include "clock/fake_clock.h"

#include <QImage>
#include <QPainter>
#include <array>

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

// One frame of the four cards' worth of rows (40) when every row has moved
// since the last frame and flashes, as under a busy feed: each row lays its
// cells out again and paints them over its flash. Target: the frame under 2 ms.
void BM_FortyMovedRowsFrame(benchmark::State& state) {
  clock::FakeClock clock;
  RankListView list(nullptr, &clock);
  theme::MarketRankStyle style;
  list.resize(375, int(style.rowHeight * 40 + style.footerHeight));
  list.setData(rows(40), hotRankSpec(QStringLiteral("changeRate")));
  std::vector<std::array<quote::Dispatcher, 2>> pushes(40);
  for (int i = 0; i < 40; ++i) {
    for (int k = 0; k < 2; ++k) {
      auto s = std::make_shared<quote::SnapshotModel>();
      s->symbol = list.rowAt(i).symbol();
      s->last = 10.0 + i + 0.01 * k;
      s->changeRate = (k ? 1.0 : -1.0) * (0.5 + 0.01 * i);
      pushes[std::size_t(i)][std::size_t(k)].cmd = quote::MessageRespCmd::snapshot;
      pushes[std::size_t(i)][std::size_t(k)].symbol = s->symbol;
      pushes[std::size_t(i)][std::size_t(k)].data = s;
    }
  }
  const int ratio = int(state.range(0));
  QImage image(list.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  std::size_t turn = 0;
  for (auto _ : state) {
    ++turn;
    for (int i = 0; i < 40; ++i) list.rowAt(i).onQuoteChanged(pushes[std::size_t(i)][turn % 2]);
    clock.advance(std::chrono::milliseconds(16));
    QPainter p(&image);
    list.render(&p);
  }
  state.counters["rows"] = 40;
}
// At the device pixel ratios of an ordinary and a high-density screen.
BENCHMARK(BM_FortyMovedRowsFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
