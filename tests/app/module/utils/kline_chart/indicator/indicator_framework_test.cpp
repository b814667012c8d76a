// The computation framework on one worker's cache: what is computed again,
// what is taken from an earlier computation, what the cache keeps and drops,
// and the failures that end a computation.
#include "indicator_fixture.h"

#include <gtest/gtest.h>

#include <QThread>

using namespace indicator_test;

namespace {

QString keyOf(const QString& symbol, std::vector<IndicatorType> types = kAllTypes, QString adjustment = {}) {
  Request r;
  r.symbol = symbol;
  r.type = QStringLiteral("day");
  r.adjustment = std::move(adjustment);
  return geneCacheKey(r, types);
}

std::vector<RawModel> tailOf(const std::vector<RawModel>& raws, std::size_t count) {
  return {raws.end() - static_cast<long>(count), raws.end()};
}

TEST(IndicatorFrameworkTest, NoTypesAnswersTheBarsAndLeavesTheCacheAlone) {
  IndicatorCache cache;
  SeriesMaker maker(1);
  auto pass = runPass(cache, requestOf(maker.bars(0, 10)), {});
  ASSERT_TRUE(pass.result.ok());
  ASSERT_EQ(pass.result->data.size(), 10u);
  for (const auto& m : pass.result->data) {
    for (int s = 0; s < slot::kCount; ++s) EXPECT_FALSE(m.hasIndicator(s));
  }
  EXPECT_FALSE(cache.hasMap());
}

TEST(IndicatorFrameworkTest, AListFromTheStartIsComputedInFullEveryTime) {
  IndicatorCache cache;
  SeriesMaker maker(2);
  const auto raws = maker.bars(0, 150);
  EXPECT_EQ(runPass(cache, requestOf(raws)).computedBars, 150);
  EXPECT_EQ(runPass(cache, requestOf(raws)).computedBars, 150);
  EXPECT_EQ(cache.model(keyOf(QStringLiteral("00700.hk")))->size(), 150u);
}

TEST(IndicatorFrameworkTest, AnUnchangedTailComesFromTheCacheAndSavesNothing) {
  IndicatorCache cache;
  // Long enough that every window of the last bars holds values: a window
  // reaching into bars without a value is always computed again.
  SeriesMaker maker(3);
  const auto raws = maker.bars(0, 400);
  const auto full = runPass(cache, requestOf(raws));
  const QString key = keyOf(QStringLiteral("00700.hk"));
  IndicatorModel* before = cache.get(key, timeKey(raws.back().time));
  const auto tail = runPass(cache, requestOf(tailOf(raws, 2), QStringLiteral("00700.hk"), QStringLiteral("day"), true));
  ASSERT_TRUE(tail.result.ok());
  EXPECT_EQ(tail.computedBars, 0);
  EXPECT_EQ(cache.get(key, timeKey(raws.back().time)), before);
  const auto& last = tail.result->data.back();
  EXPECT_EQ(last.getPriceMaN(120)->value, full.result->data.back().getPriceMaN(120)->value);
  EXPECT_EQ(last.dmi()->adxr, full.result->data.back().dmi()->adxr);
}

TEST(IndicatorFrameworkTest, ANewCloseRecomputesWhatReadsTheCloseOnly) {
  IndicatorCache cache;
  SeriesMaker maker(4);
  auto raws = maker.bars(0, 400);
  runPass(cache, requestOf(raws));
  const QString key = keyOf(QStringLiteral("00700.hk"));
  // Marks in the cached last bar show which values are taken over as they are.
  IndicatorModel* cached = cache.get(key, timeKey(raws.back().time));
  VolumeMA marked;
  marked.value = -7;
  cached->setVolumeMaN(5, marked);
  PriceMA markedMa;
  markedMa.value = -7;
  cached->setPriceMaN(5, markedMa);

  raws.back().close += 0.5;
  const auto tail = runPass(cache, requestOf(tailOf(raws, 2), QStringLiteral("00700.hk"), QStringLiteral("day"), true));
  ASSERT_TRUE(tail.result.ok());
  EXPECT_EQ(tail.computedBars, 1);
  const auto& last = tail.result->data.back();
  EXPECT_EQ(last.getVolumeMaN(5)->value, -7);  // volume unchanged: reused
  EXPECT_NE(last.getPriceMaN(5)->value, -7);   // close changed: computed
  // The recomputed bar replaced the cached node.
  EXPECT_NE(cache.get(key, timeKey(raws.back().time)), cached);
}

TEST(IndicatorFrameworkTest, ABarWithNothingComputedLosesItsCachedNode) {
  IndicatorCache cache;
  SeriesMaker maker(5);
  auto raws = maker.bars(0, 30);
  runPass(cache, requestOf(raws), {IndicatorType::boll});
  const QString key = keyOf(QStringLiteral("00700.hk"), {IndicatorType::boll});
  ASSERT_TRUE(cache.get(key, timeKey(raws.back().time)));
  // The first 19 bars never had a value, so they were never kept.
  EXPECT_FALSE(cache.get(key, timeKey(raws[18].time)));
  raws.back().close = qorvi::kline::kNaN;
  const auto tail = runPass(cache, requestOf({raws.end() - 5, raws.end()}, QStringLiteral("00700.hk"),
                                             QStringLiteral("day"), true),
                            {IndicatorType::boll});
  ASSERT_TRUE(tail.result.ok());
  EXPECT_EQ(tail.result->data.back().boll(), nullptr);
  EXPECT_FALSE(cache.get(key, timeKey(raws.back().time)));
  EXPECT_TRUE(cache.get(key, timeKey(raws[28].time)));
}

TEST(IndicatorFrameworkTest, TheEleventhChartEvictsTheLeastRecentlyUsed) {
  IndicatorCache cache;
  SeriesMaker maker(6);
  const auto raws = maker.bars(0, 5);
  for (int i = 0; i < 10; ++i) runPass(cache, requestOf(raws, QStringLiteral("s%1").arg(i)), {IndicatorType::macd});
  EXPECT_EQ(cache.keys().size(), 10);
  // s0 is used again, so s1 is now the least recently used.
  runPass(cache, requestOf(tailOf(raws, 2), QStringLiteral("s0"), QStringLiteral("day"), true), {IndicatorType::macd});
  runPass(cache, requestOf(raws, QStringLiteral("s10")), {IndicatorType::macd});
  const auto keys = cache.keys();
  EXPECT_EQ(keys.size(), 10);
  EXPECT_TRUE(keys.contains(keyOf(QStringLiteral("s0"), {IndicatorType::macd})));
  EXPECT_FALSE(keys.contains(keyOf(QStringLiteral("s1"), {IndicatorType::macd})));
  EXPECT_EQ(keys.front(), keyOf(QStringLiteral("s10"), {IndicatorType::macd}));
  // The evicted chart's tail has no history to continue: history missing.
  const auto evicted = runPass(cache, requestOf(tailOf(raws, 2), QStringLiteral("s1"), QStringLiteral("day"), true),
                               {IndicatorType::macd});
  ASSERT_FALSE(evicted.result.ok());
  EXPECT_EQ(evicted.result.error().code, Error::kHistoryMissing);
  EXPECT_EQ(evicted.result.error().symbol, QStringLiteral("s1"));
}

TEST(IndicatorFrameworkTest, ATailStartingAtANeverComputedBarIsHistoryMissing) {
  IndicatorCache cache;
  SeriesMaker maker(8);
  const auto raws = maker.bars(0, 50);
  runPass(cache, requestOf({raws.begin(), raws.begin() + 40}));
  const auto tail = runPass(cache, requestOf({raws.begin() + 45, raws.end()}, QStringLiteral("00700.hk"),
                                             QStringLiteral("day"), true));
  ASSERT_FALSE(tail.result.ok());
  EXPECT_EQ(tail.result.error().code, Error::kHistoryMissing);
  // A tail that starts at the first bar ever computed has no history either.
  const auto first = runPass(cache, requestOf({raws.begin(), raws.begin() + 2}, QStringLiteral("00700.hk"),
                                              QStringLiteral("day"), true));
  EXPECT_FALSE(first.result.ok());
}

// Forward-adjusted and unadjusted prices of one security and period: each
// chart's tails continue its own history.
TEST(IndicatorFrameworkTest, TwoAdjustmentsOfOneChartKeepTheirOwnHistory) {
  IndicatorCache cache;
  SeriesMaker maker(9);
  auto plain = maker.bars(0, 300);
  auto adjusted = plain;
  for (auto& r : adjusted) {
    r.close *= 0.8;
    r.high *= 0.8;
    r.low *= 0.8;
  }
  const QString sym = QStringLiteral("00700.hk");
  const QString day = QStringLiteral("day");
  runPass(cache, requestOf(plain, sym, day, false, QStringLiteral("no")));
  runPass(cache, requestOf(adjusted, sym, day, false, QStringLiteral("pre")));
  for (int push = 0; push < 20; ++push) {
    for (auto* bars : {&plain, &adjusted}) {
      const QString adj = bars == &plain ? QStringLiteral("no") : QStringLiteral("pre");
      if (push % 3 == 0) {
        RawModel next = maker.bar(static_cast<int>(bars->size()));
        bars->push_back(next);
      } else {
        bars->back().close += maker.uniform(-0.3, 0.3);
      }
      const auto tail = runPass(cache, requestOf(tailOf(*bars, 2), sym, day, true, adj));
      ASSERT_TRUE(tail.result.ok()) << push;
      IndicatorCache fresh;
      const auto full = runPass(fresh, requestOf(*bars, sym, day, false, adj));
      const auto& a = tail.result->data.back();
      const auto& b = full.result->data.back();
      EXPECT_DOUBLE_EQ(a.getPriceMaN(60)->value, b.getPriceMaN(60)->value) << push;
      EXPECT_DOUBLE_EQ(a.getPriceEmaN(120)->value, b.getPriceEmaN(120)->value) << push;
      EXPECT_DOUBLE_EQ(a.macd()->dea, b.macd()->dea) << push;
    }
  }
}

TEST(IndicatorFrameworkTest, DmiOnForOneChartAndOffForItsTwinNeverFails) {
  IndicatorCache cache;
  SeriesMaker maker(10);
  auto raws = maker.bars(0, 100);
  const std::vector<IndicatorType> without{IndicatorType::ma, IndicatorType::macd};
  const std::vector<IndicatorType> with{IndicatorType::ma, IndicatorType::dmi};
  runPass(cache, requestOf(raws), without);
  runPass(cache, requestOf(raws), with);
  for (int push = 0; push < 10; ++push) {
    raws.push_back(maker.bar(static_cast<int>(raws.size())));
    for (const auto* types : {&without, &with}) {
      const auto tail = runPass(cache, requestOf(tailOf(raws, 2), QStringLiteral("00700.hk"), QStringLiteral("day"), true),
                                *types);
      ASSERT_TRUE(tail.result.ok()) << push;
      EXPECT_EQ(tail.result->data.back().dmi() != nullptr, types == &with);
    }
  }
}

TEST(IndicatorFrameworkTest, DmiOverAPredecessorWithoutDmiIsHistoryMissing) {
  // Two nodes linked by hand, the earlier one computed without DMI.
  auto block = NodeBlock::make(2);
  auto nodes = block->nodes();
  SeriesMaker maker(12);
  nodes[0].raw = maker.bar(0);
  nodes[1].raw = maker.bar(1);
  Request request;
  DMIWorker dmi(&request);
  IndicatorModel* depends[] = {&nodes[0]};
  try {
    dmi.calculate(nodes[1], Depends(depends, 1));
    ADD_FAILURE() << "no failure";
  } catch (const IndicatorFailure& failure) {
    EXPECT_EQ(failure.code, Error::kHistoryMissing);
  }
}

// A history of 20,000 bars in as many blocks, released on a thread with a
// small stack: the release must not nest.
TEST(IndicatorFrameworkTest, ALongChainIsReleasedWithoutRecursion) {
  std::size_t liveAfterBuild = 0;
  std::size_t liveAfterRelease = 1;
  QThread* thread = QThread::create([&] {
    {
      BlockRef newest = NodeBlock::make(1);
      for (int i = 1; i < 20000; ++i) {
        BlockRef next = NodeBlock::make(1);
        next->linkFirstTo(&newest->nodes()[0]);
        newest = next;
      }
      liveAfterBuild = NodeBlock::liveCount();
    }
    liveAfterRelease = NodeBlock::liveCount();
  });
  thread->setStackSize(256 * 1024);
  thread->start();
  ASSERT_TRUE(thread->wait(60000));
  delete thread;
  EXPECT_EQ(liveAfterBuild, 20000u);
  EXPECT_EQ(liveAfterRelease, 0u);
}

TEST(IndicatorFrameworkTest, EvictionAndRemovalFreeTheBlocks) {
  const std::size_t before = NodeBlock::liveCount();
  {
    IndicatorCache cache;
    SeriesMaker maker(13);
    auto raws = maker.bars(0, 50);
    runPass(cache, requestOf(raws));
    for (int i = 0; i < 30; ++i) {
      raws.back().close += 0.1;
      runPass(cache, requestOf(tailOf(raws, 2), QStringLiteral("00700.hk"), QStringLiteral("day"), true));
    }
    // The full pass's block and the newest tail's block: older tails are gone.
    EXPECT_EQ(NodeBlock::liveCount() - before, 2u);
  }
  EXPECT_EQ(NodeBlock::liveCount(), before);
}

}  // namespace
