#include "app/quote/cache/cache_manager.h"

#include "app/core/cacher/cacher_registry.h"
#include "app/quote/message/message_handler.h"
#include "app/quote/models/quote_model.h"
#include "app/quote/transverter/model_updaters.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "support/test_support.h"
#include "simulator/quote_frames.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::quote;
namespace frames = qorvi::sim::frames;

class QuoteCacheTest : public ::testing::Test {
protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  static void reset() {
    cacher::CacherRegistry::instance().clear();
    CacheManager::shared().resetForTesting();
  }
  static CacheManager& cache() { return CacheManager::shared(); }
  static void init(int capacity) { async::blockingWait(cache().init({capacity, 100})); }

  static void push(const QByteArray& frame, MarketType market = MarketType::hk) {
    MessageHandler::handleFrame(frame, [](const Dispatcher&) {}, market);
  }
};

// --- Quote model ---

TEST(QuoteModelTest, KeyedSetFollowsEachFieldsRule) {
  QuoteModel m(QStringLiteral("00700.HK"));
  auto first = std::make_shared<SnapshotModel>(QStringLiteral("00700.HK"));
  QuoteModelInnerUpdater::set(m, "snapshot", first);
  QuoteModelInnerUpdater::set(m, "snapshot", std::make_shared<SnapshotModel>(QStringLiteral("00700.HK")));
  EXPECT_EQ(m.snapshot, first);  // holders of the first keep seeing updates

  auto book = std::make_shared<OrderModel>();
  QuoteModelInnerUpdater::set(m, "order", std::make_shared<OrderModel>());
  QuoteModelInnerUpdater::set(m, "order", book);
  EXPECT_EQ(m.order, book);
  QuoteModelInnerUpdater::set(m, "order", Json("not a book"));
  EXPECT_EQ(m.order, book);

  QuoteModelInnerUpdater::set(m, "name", Json("Tencent"));
  QuoteModelInnerUpdater::set(m, "name", Json());
  EXPECT_EQ(m.name, QStringLiteral("Tencent"));
  QuoteModelInnerUpdater::set(m, "name", Json(), true);
  EXPECT_EQ(m.name, std::nullopt);
  QuoteModelInnerUpdater::set(m, "name", Json(7));
  EXPECT_EQ(m.name, QStringLiteral("7"));
  QuoteModelInnerUpdater::set(m, "marginRatio", Json("1.5"));
  EXPECT_EQ(m.marginRatio, 1.5);
  QuoteModelInnerUpdater::set(m, "marginRatio", Json("many"));
  EXPECT_EQ(m.marginRatio, std::nullopt);
  QuoteModelInnerUpdater::set(m, "tradeList", Json::array());
  EXPECT_TRUE(m.tradeList.empty());
}

TEST(QuoteModelTest, DisplayNameTakesTheFirstNonEmptyNameInNarrowForm) {
  QuoteModel m(QStringLiteral("00700.HK"));
  m.snapshot = std::make_shared<SnapshotModel>(QStringLiteral("00700.HK"));
  EXPECT_EQ(QuoteModelCValue::displayName(m), QStringLiteral("--"));
  m.name = QString();
  m.staticInfo = std::make_shared<SecurityStaticInfo>(QStringLiteral("00700.HK"));
  m.staticInfo->nameCn = QStringLiteral("騰訊\u3000ＡＢ１");
  EXPECT_EQ(QuoteModelCValue::displayName(m), QStringLiteral("騰訊 AB1"));
}

TEST(QuoteModelTest, CurrentSnapshotFollowsTheUsSession) {
  QuoteModel us(QStringLiteral("AAPL.US"));
  us.snapshot = std::make_shared<SnapshotModel>(us.symbol);
  us.phaseType = USTradePhaseType::afterMarket;
  EXPECT_EQ(us.curSnapshot(), nullptr);
  us.afterSnapshot = std::make_shared<SnapshotModel>(us.symbol);
  EXPECT_EQ(us.curSnapshot(), us.afterSnapshot);
  QuoteModel hk(QStringLiteral("00700.HK"));
  hk.snapshot = std::make_shared<SnapshotModel>(hk.symbol);
  hk.phaseType = USTradePhaseType::preMarket;
  EXPECT_EQ(hk.curSnapshot(), hk.snapshot);
}

TEST(QuoteModelTest, DerivedStaticValues) {
  QuoteModel m(QStringLiteral("80700.hk"));
  m.staticInfo = std::make_shared<SecurityStaticInfo>(m.symbol);
  m.staticInfo->hkdConnectRmb = QStringLiteral("y");
  m.staticInfo->hkdSymbol = QStringLiteral("00700.HK");
  m.staticInfo->rmbSymbol = QStringLiteral("80700.HK");
  EXPECT_EQ(QuoteModelCValue::connectedDualCounter(m), QStringLiteral("00700.HK"));
  m.symbol = QStringLiteral("00700.hk");
  EXPECT_EQ(QuoteModelCValue::connectedDualCounter(m), QStringLiteral("80700.HK"));

  QuoteModel us(QStringLiteral("BABA.US"));
  us.staticInfo = std::make_shared<SecurityStaticInfo>(us.symbol);
  us.staticInfo->hkConnectSh = QStringLiteral("Y");
  EXPECT_FALSE(QuoteModelCValue::isConnectHk(us));
  EXPECT_TRUE(QuoteModelCValue::isConnectSh(us));
  EXPECT_TRUE(QuoteModel(QStringLiteral("00001.HK_tuishi_20200101")).isDeListed());
  us.staticInfo->stockType = 6;
  EXPECT_EQ(QuoteModelCValue::stockType(us), AssetTargetType::unknown);
  us.staticInfo->stockType = 7;
  EXPECT_TRUE(QuoteModelCValue::isEtf(us));
}

TEST(QuoteModelTest, JsonAndDiskFormsKeepWhatTheyCarry) {
  QuoteModel m(QStringLiteral("00700.HK"), QStringLiteral("Tencent"), QStringLiteral("腾讯"), std::nullopt,
               std::make_shared<SnapshotModel>(QStringLiteral("00700.HK")),
               std::make_shared<SecurityStaticInfo>(QStringLiteral("00700.HK")));
  m.snapshot->last = 320.2;
  m.afterSnapshot = std::make_shared<SnapshotModel>(QStringLiteral("00700.HK"));
  m.afterSnapshot->last = 321.0;
  m.marginRatio = 0.5;  // not kept on disk

  const Json j = m.toJson();
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"symbol", "name", "nameCn", "nameEn", "snapshot", "staticInfo"}));
  EXPECT_TRUE(j["nameEn"].is_null());
  const std::optional<QuoteModel> back = QuoteModel::fromJson(j);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->snapshot->last, 320.2);
  EXPECT_FALSE(QuoteModel::fromJson(Json{{"symbol", "X.HK"}, {"snapshot", 3}}).has_value());

  const QByteArray record = QuoteModelAdapter::write(m);
  EXPECT_EQ(record.at(0), 8);
  const std::optional<QuoteModel> read = QuoteModelAdapter::read(record);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->symbol, m.symbol);
  EXPECT_EQ(read->nameCn, m.nameCn);
  EXPECT_EQ(*read->snapshot, *m.snapshot);
  EXPECT_EQ(read->afterSnapshot->last, 321.0);
  EXPECT_EQ(read->preSnapshot, nullptr);
  EXPECT_EQ(read->marginRatio, std::nullopt);
  EXPECT_FALSE(QuoteModelAdapter::read(record.left(record.size() - 3)).has_value());
}

// --- Cache ---

TEST_F(QuoteCacheTest, OneModelPerUpperCasedSymbol) {
  init(1000);
  QuoteModelPtr first = cache().getQuoteModel(QStringLiteral("HSI.HK"));
  EXPECT_EQ(cache().getQuoteModel(QStringLiteral("hsi.hk")), first);
  EXPECT_EQ(first->symbol, QStringLiteral("HSI.HK"));
  EXPECT_EQ(first->snapshot->symbol, QStringLiteral("HSI.HK"));
  EXPECT_EQ(cache().getSnapshot(QStringLiteral("hsi.hk"), USTradePhaseType::eod), first->snapshot);
  EXPECT_EQ(first->preSnapshot, nullptr);
  EXPECT_NE(cache().getSnapshot(QStringLiteral("HSI.HK"), USTradePhaseType::preMarket), nullptr);
}

TEST_F(QuoteCacheTest, DiskUpdateOfAnUnknownSymbolMakesNoModelAndFlushWritesOnce) {
  init(1000);
  cache().updateQuoteDiskCache(QStringLiteral("NEVER.HK"));
  EXPECT_FALSE(cache().containsQuote(QStringLiteral("NEVER.HK")));
  cache().getQuoteModel(QStringLiteral("00700.HK"));
  cache().updateQuoteDiskCache(QStringLiteral("00700.hk"));
  cache().updateQuoteDiskCache(QStringLiteral("00700.HK"));
  EXPECT_EQ(cache().dirtySymbols(), QStringList{QStringLiteral("00700.HK")});
  app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::hidden);
  EXPECT_EQ(cache().dirtySymbols().size(), 1);
  app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::inactive);
  EXPECT_TRUE(cache().dirtySymbols().isEmpty());
  // After the write, pushes mark the symbol again, once.
  push(frames::hk::snap({{"symbol", "00700.HK"}, {"time", "2024-03-11 10:15:30"}, {"last", 321.4}}));
  push(frames::hk::snap({{"symbol", "00700.HK"}, {"time", "2024-03-11 10:15:31"}, {"last", 321.6}}));
  EXPECT_EQ(cache().dirtySymbols(), QStringList{QStringLiteral("00700.HK")});
  app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
}

TEST_F(QuoteCacheTest, AHeldModelIsHandedOutAgainAfterTheLruDroppedIt) {
  init(3);
  QuoteModelPtr held = cache().getQuoteModel(QStringLiteral("00700.HK"));
  for (int i = 0; i < 10; ++i) cache().getQuoteModel(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')));
  EXPECT_EQ(cache().getQuoteModel(QStringLiteral("00700.hk")), held);

  for (int i = 10; i < 20; ++i) cache().getQuoteModel(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')));
  push(frames::hk::snap({{"symbol", "00700.HK"}, {"time", "2024-03-11 10:15:30"}, {"last", 321.4}}));
  ASSERT_TRUE(held->snapshot->last.has_value());
  EXPECT_EQ(*held->snapshot->last, 321.4);
  EXPECT_EQ(cache().getQuoteModel(QStringLiteral("00700.HK")), held);
}

TEST_F(QuoteCacheTest, ASubscribedModelStaysAndAnUnusedOneIsRebuilt) {
  init(3);
  cache().setSubscribedHook([](const QString& s) { return s.compare(QLatin1String("09988.HK"), Qt::CaseInsensitive) == 0; });
  cache().getQuoteModel(QStringLiteral("09988.HK"))->name = QStringLiteral("Alibaba");
  cache().getQuoteModel(QStringLiteral("00005.HK"))->name = QStringLiteral("HSBC");
  for (int i = 0; i < 10; ++i) cache().getQuoteModel(QStringLiteral("%1.US").arg(i));
  EXPECT_EQ(cache().getQuoteModel(QStringLiteral("09988.HK"))->name, QStringLiteral("Alibaba"));
  EXPECT_EQ(cache().getQuoteModel(QStringLiteral("00005.HK"))->name, std::nullopt);
  cache().setSubscribedHook({});
}

// A symbol's pushes come as one shared string each time, which the cache may
// recognise without a look-up: every push must still land in the model the
// cache hands out, through evictions, held models and a fresh engine.
TEST_F(QuoteCacheTest, RepeatedPushesOfASymbolFollowItsModelThroughEvictionsAndResets) {
  init(3);
  int second = 0;
  const auto pushLast = [&](double last) {
    push(frames::hk::snap({{"symbol", "00700.HK"},
                           {"time", QStringLiteral("2024-03-11 10:15:%1").arg(second++ % 60, 2, 10, QLatin1Char('0')).toStdString()},
                           {"last", last}}));
  };
  // Pushed too, so their models are marked like the one under test.
  const auto others = [&](int from) {
    for (int i = from; i < from + 5; ++i) {
      push(frames::hk::snap({{"symbol", QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')).toStdString()},
                             {"time", "2024-03-11 10:15:00"},
                             {"last", 1000.0 + i}}));
    }
  };
  const auto lastOf = [&] { return cache().getQuoteModel(QStringLiteral("00700.HK"))->snapshot->last; };
  pushLast(1.0);
  pushLast(2.0);
  EXPECT_EQ(lastOf(), 2.0);

  others(10);  // dropped while nobody holds it: the next push makes a new model
  pushLast(3.0);
  QuoteModelPtr held = cache().getQuoteModel(QStringLiteral("00700.HK"));
  EXPECT_EQ(held->snapshot->last, 3.0);

  others(20);  // dropped while held: the next push goes to the held model
  pushLast(4.0);
  EXPECT_EQ(held->snapshot->last, 4.0);
  EXPECT_EQ(cache().getQuoteModel(QStringLiteral("00700.HK")), held);

  held.reset();
  reset();
  init(3);
  pushLast(5.0);
  EXPECT_EQ(lastOf(), 5.0);
  EXPECT_EQ(cache().dirtySymbols(), QStringList{QStringLiteral("00700.HK")});
}

// A test process runs many engines one after the other: the cache's reset
// must not leave the previous engine's quotes in the cacher the next one opens,
// whether they were still in memory or already written to the disk.
TEST_F(QuoteCacheTest, AResetLeavesNoQuoteOfTheEngineBefore) {
  init(1000);
  push(frames::hk::snap({{"symbol", "HSCEI.HK"}, {"time", "2026-03-17 13:59:00"}, {"last", 5661.63}}));
  push(frames::hk::snap({{"symbol", "HSTECH.HK"}, {"time", "2026-03-17 13:59:00"}, {"last", 3702.5}}));
  ASSERT_EQ(cache().getSnapshot(QStringLiteral("HSCEI.HK"))->last, 5661.63);
  // One written to the disk, one only in memory.
  app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::inactive);
  app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
  push(frames::hk::snap({{"symbol", "HSTECH.HK"}, {"time", "2026-03-17 13:59:30"}, {"last", 3710.0}}));

  CacheManager::shared().resetForTesting();
  init(1000);
  EXPECT_EQ(cache().getSnapshot(QStringLiteral("HSCEI.HK"))->last, std::nullopt);
  EXPECT_EQ(cache().getSnapshot(QStringLiteral("HSTECH.HK"))->last, std::nullopt);
}

// Large answers that arrive together take a turn of the loop each, in the
// order they asked, so the window's own events run between them.
TEST_F(QuoteCacheTest, MergeTurnsComeOneATurnInTheOrderAsked) {
  std::vector<int> merged;
  for (int i = 0; i < 3; ++i) {
    async::spawn([](std::vector<int>* out, int id) -> QCoro::Task<void> {
      QCoro::Task<bool> turn = CacheManager::shared().mergeTurn();
      if (co_await std::move(turn)) out->push_back(id);
    }(&merged, i));
  }
  EXPECT_TRUE(merged.empty());
  QCoreApplication::processEvents();
  EXPECT_LE(merged.size(), 1u);
  ASSERT_TRUE(test::waitUntil([&] { return merged.size() == 3; }));
  EXPECT_EQ(merged, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(cache().pacesAnswerOf(CacheManager::kPacedAnswerBytes));
  EXPECT_FALSE(cache().pacesAnswerOf(CacheManager::kPacedAnswerBytes - 1));
}

// An answer still waiting for its turn when the cache is reset belongs to
// the engine before: its turn says so, and it is not merged into the new one.
TEST_F(QuoteCacheTest, AnAnswerWaitingForItsTurnAcrossAResetIsToldSo) {
  std::optional<bool> waited;
  std::optional<bool> after;
  auto wait = [](std::optional<bool>* out) -> QCoro::Task<void> {
    QCoro::Task<bool> turn = CacheManager::shared().mergeTurn();
    *out = co_await std::move(turn);
  };
  async::spawn(wait(&waited));
  cache().resetForTesting();
  async::spawn(wait(&after));
  ASSERT_TRUE(test::waitUntil([&] { return waited.has_value() && after.has_value(); }));
  EXPECT_FALSE(*waited);
  EXPECT_TRUE(*after);
}

// --- Updaters ---

TradeModel tick(std::optional<qint64> tickerId, QString time, double price = 320.0, qint64 volume = 100) {
  TradeModel t;
  t.symbol = QStringLiteral("00700.HK");
  t.time = std::move(time);
  t.tickerId = tickerId;
  t.price = price;
  t.volume = volume;
  t.directionCode = QStringLiteral("B");
  return t;
}

TEST_F(QuoteCacheTest, TicksOfOneSecondAreKeptUnlessTheyAreTheSameTick) {
  const QString second = QStringLiteral("2024-03-11 10:15:30");
  for (qint64 id : {1, 2, 3}) EXPECT_TRUE(MessageModelUpdater::updateTradeTickerModel(tick(id, second)));
  const std::vector<TradeModel>& ticks = cache().getTradeTickerList(QStringLiteral("00700.HK"));
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[2].tickerId, 3);

  // The same tick sent again replaces it.
  MessageModelUpdater::updateTradeTickerModel(tick(3, second, 320.2));
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks.back().price, 320.2);
  // Without ticker ids, price, volume and direction tell ticks apart.
  MessageModelUpdater::updateTradeTickerModel(tick(std::nullopt, second, 320.4));
  MessageModelUpdater::updateTradeTickerModel(tick(std::nullopt, second, 320.4));
  MessageModelUpdater::updateTradeTickerModel(tick(std::nullopt, second, 320.6));
  EXPECT_EQ(ticks.size(), 5u);
  // Earlier ticks are dropped.
  MessageModelUpdater::updateTradeTickerModel(tick(9, QStringLiteral("2024-03-11 10:15:29")));
  EXPECT_EQ(ticks.size(), 5u);
  EXPECT_THROW(MessageModelUpdater::updateTradeTickerModel(tick(10, QStringLiteral("half past ten"))),
               std::exception);
}

TEST_F(QuoteCacheTest, TheTickListLosesItsTwentyOldestPastForty) {
  for (int i = 0; i < 41; ++i) {
    MessageModelUpdater::updateTradeTickerModel(
        tick(i, QStringLiteral("2024-03-11 10:%1:00").arg(10 + i, 2, 10, QLatin1Char('0'))));
  }
  const std::vector<TradeModel>& ticks = cache().getTradeTickerList(QStringLiteral("00700.HK"));
  ASSERT_EQ(ticks.size(), 21u);
  EXPECT_EQ(ticks.front().tickerId, 20);

  std::vector<TradeModel> hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back(tick(i, QStringLiteral("2024-03-11 09:00:00")));
  QuoteModelUpdater::updateTradeList(QStringLiteral("00700.HK"), hundred);
  MessageModelUpdater::updateTradeTickerModel(tick(500, QStringLiteral("2024-03-11 11:00:00")));
  EXPECT_EQ(ticks.size(), 81u);
}

TEST_F(QuoteCacheTest, StockStatusLeavesMissingCodesAndWaitsForTheFlush) {
  init(1000);
  auto info = MessageModelUpdater::updateStockStatusWith(QStringLiteral("00700.HK"), std::nullopt, 3, 1);
  EXPECT_EQ(info->securityStatus, 3);
  EXPECT_EQ(info->marketStatus, std::nullopt);
  EXPECT_EQ(info->ipoStatus, 1);
  EXPECT_EQ(cache().dirtySymbols(), QStringList{QStringLiteral("00700.HK")});
}

TEST_F(QuoteCacheTest, StaticInfoUpdateReplacesAllButItsType) {
  auto cached = cache().getStaticInfo(QStringLiteral("00700.HK"));
  cached->currency = QStringLiteral("HKD");
  cached->type = 4;
  cached->typeName = QStringLiteral("kind");
  SecurityStaticInfo fresh(QStringLiteral("00700.HK"));
  fresh.name = QStringLiteral("Tencent");
  fresh.nameCn = QStringLiteral("腾讯");
  QuoteModelUpdater::updateSecurityStaticInfo(fresh);
  EXPECT_EQ(cached->currency, std::nullopt);
  EXPECT_EQ(cached->type, 4);
  EXPECT_EQ(cached->typeName, QStringLiteral("kind"));
  EXPECT_EQ(cached->name, QStringLiteral("腾讯"));
  EXPECT_EQ(cache().getQuoteModel(QStringLiteral("00700.HK"))->name, QStringLiteral("Tencent"));
}

}  // namespace
