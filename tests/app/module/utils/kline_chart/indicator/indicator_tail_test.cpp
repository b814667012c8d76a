// Live pushes against full recomputation: over random series and random
// pushes (the last bar changing, bars appended, older bars loaded in front),
// every value of the tail computed from the cache equals the value a full
// computation of the same list gives, and a push costs the same few bars
// however long the history.
#include "indicator_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace indicator_test;

namespace {

void expectSameValues(const IndicatorValues& a, const IndicatorValues& b, int push, std::size_t bar) {
  for (int s = 0; s < slot::kCount; ++s) {
    ASSERT_EQ(a.hasIndicator(s), b.hasIndicator(s)) << slot::tagOf(s).toStdString() << " push " << push << " bar " << bar;
  }
  auto same = [&](double x, double y, const char* what) {
    if (std::isnan(y)) {
      EXPECT_TRUE(std::isnan(x)) << what << " push " << push << " bar " << bar;
    } else {
      EXPECT_NEAR(x, y, 1e-9 * std::max(1.0, std::abs(y))) << what << " push " << push << " bar " << bar;
    }
  };
  for (int n : slot::kPeriods) {
    if (a.getPriceMaN(n)) same(a.getPriceMaN(n)->value, b.getPriceMaN(n)->value, "ma");
    if (a.getPriceEmaN(n)) same(a.getPriceEmaN(n)->value, b.getPriceEmaN(n)->value, "ema");
    if (a.getVolumeMaN(n)) same(a.getVolumeMaN(n)->value, b.getVolumeMaN(n)->value, "vma");
  }
  if (a.boll()) {
    same(a.boll()->mid, b.boll()->mid, "boll");
    same(a.boll()->upper, b.boll()->upper, "boll");
  }
  if (a.macd()) {
    same(a.macd()->diff, b.macd()->diff, "macd");
    same(a.macd()->dea, b.macd()->dea, "macd");
  }
  if (a.kdj()) {
    same(a.kdj()->k, b.kdj()->k, "kdj");
    same(a.kdj()->j, b.kdj()->j, "kdj");
  }
  if (a.rsi()) {
    same(a.rsi()->rsi1, b.rsi()->rsi1, "rsi");
    same(a.rsi()->rsi3, b.rsi()->rsi3, "rsi");
  }
  if (a.wr()) same(a.wr()->value, b.wr()->value, "wr");
  if (a.obv()) same(a.obv()->value, b.obv()->value, "obv");
  if (a.sar()) {
    same(a.sar()->sar, b.sar()->sar, "sar");
    same(a.sar()->af, b.sar()->af, "sar.af");
    EXPECT_EQ(a.sar()->isGain, b.sar()->isGain);
    EXPECT_EQ(a.sar()->isInvert, b.sar()->isInvert);
  }
  if (a.dmi()) {
    same(a.dmi()->pdi, b.dmi()->pdi, "dmi");
    same(a.dmi()->adx, b.dmi()->adx, "dmi.adx");
    same(a.dmi()->adxr, b.dmi()->adxr, "dmi.adxr");
  }
}

class IndicatorTailTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(IndicatorTailTest, EveryPushEqualsAFullRecompute) {
  SeriesMaker maker(GetParam());
  IndicatorCache cache;
  int firstIndex = 0;
  std::vector<RawModel> bars = maker.bars(0, maker.integer(150, 400));
  ASSERT_TRUE(runPass(cache, requestOf(bars)).result.ok());
  for (int push = 0; push < 200; ++push) {
    const int kind = maker.integer(0, 19);
    bool tail = true;
    if (kind < 12) {
      // A tick: the last bar's close and volume change.
      RawModel& last = bars.back();
      last.close = std::max(1.0, last.close + maker.uniform(-0.5, 0.5));
      last.high = std::max(last.high, last.close);
      last.low = std::min(last.low, last.close);
      last.volume += maker.integer(0, 500);
    } else if (kind < 19) {
      bars.push_back(maker.bar(static_cast<int>(bars.size()) + firstIndex));
    } else {
      // Older bars loaded in front: the whole list is sent again.
      const int count = maker.integer(5, 40);
      std::vector<RawModel> older;
      SeriesMaker olderMaker(GetParam() + static_cast<unsigned>(push));
      for (int i = 0; i < count; ++i) older.push_back(olderMaker.bar(firstIndex - count + i));
      firstIndex -= count;
      bars.insert(bars.begin(), older.begin(), older.end());
      tail = false;
    }
    const std::size_t from = tail ? bars.size() - 2 : 0;
    auto live = runPass(cache, requestOf({bars.begin() + static_cast<long>(from), bars.end()}, QStringLiteral("00700.hk"),
                                         QStringLiteral("day"), tail));
    ASSERT_TRUE(live.result.ok()) << "push " << push;
    if (tail) {
      EXPECT_LE(live.computedBars, 2) << "push " << push;
    }
    IndicatorCache freshCache;
    auto full = runPass(freshCache, requestOf(bars));
    ASSERT_TRUE(full.result.ok());
    for (std::size_t k = 0; k < live.result->data.size(); ++k) {
      expectSameValues(live.result->data[k], full.result->data[from + k], push, from + k);
      if (HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, IndicatorTailTest, ::testing::Values(1u, 77u, 4242u));

}  // namespace
