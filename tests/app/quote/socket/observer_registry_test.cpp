#include "app/quote/models/chart_models.h"
#include "app/quote/models/snapshot_model.h"
#include "app/quote/models/trade_model.h"
#include "app/quote/socket/dispatch_matcher.h"
#include "app/quote/socket/observer_container.h"
#include "quote_socket_fixture.h"

#include <gtest/gtest.h>

namespace qorvi::quote::test {
namespace {

using C = MessageReqCmd;
using P = MessageRespCmd;

Dispatcher push(P kind, QString symbol, MarketType market, std::any data = {}) {
  Dispatcher d;
  d.cmd = kind;
  d.type = Sb2Type::stock;
  d.symbol = std::move(symbol);
  d.market = market;
  d.data = std::move(data);
  return d;
}

Dispatcher marketPush(P kind, MarketType market, std::any data = {}) {
  Dispatcher d;
  d.cmd = kind;
  d.type = Sb2Type::market;
  d.market = market;
  d.data = std::move(data);
  return d;
}

TradeModel tradeObserverRegistry(qint64 session) {
  TradeModel t;
  t.sessionCode = session;
  return t;
}

std::shared_ptr<SnapshotModel> snapshot(qint64 session) {
  auto s = std::make_shared<SnapshotModel>(QStringLiteral("AAPL.US"));
  s->sessionId = session;
  return s;
}

TimeSharingModel trend(TrendType type, qint64 session = 1) {
  TimeSharingModel m;
  m.trendTypeCode = TrendTypeConvert::value(type);
  m.sessionId = session;
  return m;
}

KlineModel kline(KlineType type, AdjustedMode mode) {
  KlineModel m;
  m.typeCode = KlineTypeConvert::value(type);
  m.candleModeCode = static_cast<qint64>(mode);
  return m;
}

SubscriberParams params(std::initializer_list<std::pair<const QString, SubscriberParam>> list) {
  return SubscriberParams(list);
}

struct MatchCase {
  const char* name;
  Subscriber subscriber;
  Dispatcher dispatcher;
  bool matches;
};

class DispatchMatcherTest : public QuoteSocketTest {};

TEST_F(DispatchMatcherTest, MatchesPushesExactly) {
  setRights(kAllRealtime);
  const QString aapl = QStringLiteral("AAPL.US");
  const auto session = [](USTradePhaseType t) { return params({{QStringLiteral("sessionId"), t}}); };
  const std::vector<MatchCase> cases{
      {"trade session all takes every session", stock(C::subscribeTrade, {aapl}, session(USTradePhaseType::all)),
       push(P::trade, aapl, MarketType::us, tradeObserverRegistry(1)), true},
      {"trade session filters", stock(C::subscribeTrade, {aapl}, session(USTradePhaseType::preMarket)),
       push(P::trade, aapl, MarketType::us, tradeObserverRegistry(1)), false},
      {"snapshot session all is one phase", stock(C::subscribeSnapshot, {aapl}, session(USTradePhaseType::all)),
       push(P::snapshot, aapl, MarketType::us, snapshot(1)), false},
      {"snapshot session all meets phase all", stock(C::subscribeSnapshot, {aapl}, session(USTradePhaseType::all)),
       push(P::snapshot, aapl, MarketType::us, snapshot(2)), true},
      {"a session of another type is ignored",
       stock(C::subscribeSnapshot, {aapl}, params({{QStringLiteral("sessionId"), qint64{-1}}})),
       push(P::snapshot, aapl, MarketType::us, snapshot(1)), true},
      {"trend range differs",
       stock(C::subscribeTimeSharing, {aapl}, params({{QStringLiteral("trendType"), TrendType::fiveDays}})),
       push(P::timeSharing, aapl, MarketType::us, trend(TrendType::day)), false},
      {"trend range equal",
       stock(C::subscribeTimeSharing, {aapl}, params({{QStringLiteral("trendType"), TrendType::fiveDays}})),
       push(P::timeSharing, aapl, MarketType::us, trend(TrendType::fiveDays)), true},
      {"trend session all", stock(C::subscribeTimeSharing, {aapl}, session(USTradePhaseType::all)),
       push(P::timeSharing, aapl, MarketType::us, trend(TrendType::day, -1)), true},
      {"K-line without parameters takes every period",
       stock(C::subscribeKline, {QStringLiteral("00700.hk")}),
       push(P::kline, QStringLiteral("00700.HK"), MarketType::hk, kline(KlineType::min5, AdjustedMode::backward)),
       true},
      {"K-line period differs",
       stock(C::subscribeKline, {QStringLiteral("00700.hk")}, params({{QStringLiteral("klineType"), KlineType::min1}})),
       push(P::kline, QStringLiteral("00700.hk"), MarketType::hk, kline(KlineType::min5, AdjustedMode::forward)),
       false},
      {"K-line adjustment equal",
       stock(C::subscribeKline, {QStringLiteral("00700.hk")},
             params({{QStringLiteral("adjustMode"), AdjustedMode::backward}})),
       push(P::kline, QStringLiteral("00700.hk"), MarketType::hk, kline(KlineType::day, AdjustedMode::backward)),
       true},
      {"symbol in another case", stock(C::subscribeSnapshot, {QStringLiteral("HSI.HK")}),
       push(P::snapshot, QStringLiteral("hsi.hk"), MarketType::hk), true},
      {"another symbol", stock(C::subscribeSnapshot, {QStringLiteral("HSI.HK")}),
       push(P::snapshot, QStringLiteral("00700.hk"), MarketType::hk), false},
      {"another kind", stock(C::subscribeSnapshot, {QStringLiteral("HSI.HK")}),
       push(P::extendSnapshot, QStringLiteral("HSI.HK"), MarketType::hk), false},
      {"the market field of a per-security subscriber plays no part",
       stock(C::subscribeSnapshot, {QStringLiteral("00700.hk")}, {}, {}, MarketType::us),
       push(P::snapshot, QStringLiteral("00700.hk"), MarketType::hk), true},
      {"sz market-wide never matches", marketWide(C::subscribeIndustryRanking, MarketType::sz),
       marketPush(P::industryRanking, MarketType::sh), false},
      {"sh market-wide matches", marketWide(C::subscribeIndustryRanking, MarketType::sh),
       marketPush(P::industryRanking, MarketType::sh), true},
      {"plate type differs",
       marketWide(C::subscribePlateRank, MarketType::us, params({{QStringLiteral("type"), MarketPlateType::concept_}})),
       marketPush(P::plateRank, MarketType::us, PlateRankMessage{MarketPlateType::industry}), false},
      {"plate type equal",
       marketWide(C::subscribePlateRank, MarketType::us, params({{QStringLiteral("type"), MarketPlateType::etf}})),
       marketPush(P::plateRank, MarketType::us, PlateRankMessage{MarketPlateType::etf}), true},
      {"stock rank session differs",
       marketWide(C::subscribeStockRank, MarketType::us,
                  params({{QStringLiteral("sessionId"), USTradePhaseType::preMarket}})),
       marketPush(P::stockRank, MarketType::us,
                  StockRankMessage{USStockRankType::conceptCn, USTradePhaseType::middleMarket}),
       false},
      {"stock rank preset", StockRankSubscriber::market(),
       marketPush(P::stockRank, MarketType::us,
                  StockRankMessage{USStockRankType::conceptCn, USTradePhaseType::middleMarket}),
       true},
      {"stock rank type differs", StockRankSubscriber::market(),
       marketPush(P::stockRank, MarketType::us, StockRankMessage{USStockRankType::ny, USTradePhaseType::none}),
       false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(DispatchMatcher::filter(c.subscriber, c.dispatcher), c.matches) << c.name;
  }
}

TEST_F(DispatchMatcherTest, DelayedMarketsDeliverNothing) {
  setRights({{MarketType::hk, QuoteLevel::delay}, {MarketType::us, QuoteLevel::bmp}});
  EXPECT_FALSE(DispatchMatcher::filter(stock(C::subscribeSnapshot, {QStringLiteral("00700.hk")}),
                                       push(P::snapshot, QStringLiteral("00700.hk"), MarketType::hk)));
  EXPECT_FALSE(DispatchMatcher::filter(StockRankSubscriber::market(),
                                       marketPush(P::stockRank, MarketType::us, StockRankMessage{})));

  TestObserver observer({stock(C::subscribeSnapshot, {QStringLiteral("00700.hk")})});
  const auto token = hub().addObserver(observer);
  hub().dispatch(push(P::snapshot, QStringLiteral("00700.hk"), MarketType::hk));
  EXPECT_TRUE(observer.pushes.empty());
}

TEST(ObserverContainerTest, IndexesByKindAndMarketOrLowerCasedSymbol) {
  ObserverContainer container;
  TestObserver observer({stock(C::subscribeSnapshot, {QStringLiteral("HSI.HK")}),
                         stock(C::unsubscribeSnapshot, {QStringLiteral("00700.hk")}),
                         marketWide(C::subscribeStockRank, MarketType::us)});
  container.add(observer);
  container.add(observer);
  EXPECT_EQ(container.count(observer.observerId()), 2);

  EXPECT_TRUE(container.findObservers(push(P::snapshot, QStringLiteral("hsi.hk"), MarketType::hk)));
  EXPECT_TRUE(container.findObservers(marketPush(P::stockRank, MarketType::us)));
  // A per-security subscriber is also indexed under its market field.
  EXPECT_TRUE(container.findObservers(marketPush(P::snapshot, MarketType::hk)));
  // Unsubscribe commands index under `response`, which no push is.
  EXPECT_FALSE(container.findObservers(push(P::snapshot, QStringLiteral("00700.hk"), MarketType::hk)));
  EXPECT_TRUE(container.findObservers(push(P::response, QStringLiteral("00700.hk"), MarketType::hk)));

  EXPECT_TRUE(container.indexesSymbol(QStringLiteral("hsi.HK")));
  EXPECT_FALSE(container.indexesSymbol(QStringLiteral("00005.hk")));

  EXPECT_TRUE(container.remove(observer, false));
  EXPECT_TRUE(container.contains(observer.observerId()));
  EXPECT_TRUE(container.findObservers(push(P::snapshot, QStringLiteral("HSI.HK"), MarketType::hk)));
  EXPECT_TRUE(container.remove(observer, true));
  EXPECT_FALSE(container.remove(observer, true));
  EXPECT_TRUE(container.isEmpty());
  EXPECT_EQ(container.indexSize(), 0);
  EXPECT_FALSE(container.indexesSymbol(QStringLiteral("HSI.HK")));
}

TEST(ObserverContainerTest, RemovalDeletesWhatAddIndexedEvenAfterTheObserverChanged) {
  ObserverContainer container;
  TestObserver observer({stock(C::subscribeSnapshot, {QStringLiteral("00700.hk")})});
  observer.content = {stock(C::subscribeTrade, {QStringLiteral("00005.hk")})};
  container.add(observer);
  observer.setSubs({stock(C::subscribeSnapshot, {QStringLiteral("00001.hk")})});
  observer.content.clear();
  container.remove(observer, true);
  EXPECT_EQ(container.indexSize(), 0);
  EXPECT_FALSE(container.findObservers(push(P::snapshot, QStringLiteral("00700.hk"), MarketType::hk)));
  EXPECT_FALSE(container.findObservers(push(P::trade, QStringLiteral("00005.hk"), MarketType::hk)));
}

class ObserverDeliveryTest : public QuoteSocketTest {
protected:
  void SetUp() override {
    QuoteSocketTest::SetUp();
    setRights(kAllRealtime);
  }
  const QString tencent = QStringLiteral("00700.hk");
  [[nodiscard]] Dispatcher tencentSnapshot() const { return push(P::snapshot, tencent, MarketType::hk); }
};

TEST_F(ObserverDeliveryTest, AnObserverRegisteredTwiceGetsEachPushOnce) {
  TestObserver observer({stock(C::subscribeSnapshot, {tencent}), stock(C::subscribeSnapshot, {tencent}, {}, "other")});
  auto first = hub().addObserver(observer);
  auto second = hub().addObserver(observer);
  hub().dispatch(tencentSnapshot());
  EXPECT_EQ(observer.pushes.size(), 1u);

  sink.sent.clear();
  hub().removeObserver(observer);
  EXPECT_TRUE(hub().containsObserver(observer));
  EXPECT_TRUE(sink.sent.empty());
  hub().dispatch(tencentSnapshot());
  EXPECT_EQ(observer.pushes.size(), 2u);

  hub().removeObserver(observer);
  EXPECT_FALSE(hub().containsObserver(observer));
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(sink.sent[0].command(), 2);
  hub().dispatch(tencentSnapshot());
  EXPECT_EQ(observer.pushes.size(), 2u);
}

TEST_F(ObserverDeliveryTest, OnlyEffectiveSubscriptionsDeliverWhateverTheIndexHolds) {
  const QString aapl = QStringLiteral("AAPL.US");
  const auto session = [](USTradePhaseType t) { return params({{QStringLiteral("sessionId"), t}}); };
  // Next to fixed subscriptions the content is indexed but not matched.
  TestObserver observer({stock(C::subscribeSnapshot, {tencent}),
                         stock(C::subscribeSnapshot, {aapl}, session(USTradePhaseType::preMarket), {}, MarketType::us)});
  observer.content = {stock(C::subscribeSnapshot, {QStringLiteral("00005.HK")}), stock(C::subscribeTrade, {tencent})};
  auto registration = hub().addObserver(observer);
  hub().dispatch(push(P::snapshot, QStringLiteral("00005.hk"), MarketType::hk));
  hub().dispatch(push(P::trade, tencent, MarketType::hk, tradeObserverRegistry(1)));
  EXPECT_TRUE(observer.pushes.empty());
  // Matched under any case; parameters still restrict.
  hub().dispatch(push(P::snapshot, QStringLiteral("00700.HK"), MarketType::hk));
  hub().dispatch(push(P::snapshot, QStringLiteral("aapl.us"), MarketType::us, snapshot(1)));
  EXPECT_EQ(observer.pushes.size(), 1u);
  hub().dispatch(push(P::snapshot, aapl, MarketType::us, snapshot(-1)));
  EXPECT_EQ(observer.pushes.size(), 2u);
  // A second registration with more subscriptions delivers those too.
  observer.setSubs({stock(C::subscribeTrade, {tencent})});
  auto again = hub().addObserver(observer);
  hub().dispatch(push(P::trade, tencent, MarketType::hk, tradeObserverRegistry(1)));
  EXPECT_EQ(observer.pushes.size(), 3u);
}

// A socket hands out one shared string per symbol, which delivery may
// recognise without a look-up: pushes carrying that same string must follow
// every change of the registry, including from nobody to someone.
TEST_F(ObserverDeliveryTest, PushesWithOneSymbolStringFollowEveryRegistryChange) {
  const QString symbol = QString::fromLatin1("00700.HK");  // its own allocation, as a decoded symbol has
  Dispatcher d = push(P::snapshot, symbol, MarketType::hk);
  Dispatcher t = push(P::trade, symbol, MarketType::hk, tradeObserverRegistry(1));
  hub().dispatch(d);  // nobody yet
  TestObserver a({stock(C::subscribeSnapshot, {tencent})});
  TestObserver b({stock(C::subscribeSnapshot, {QStringLiteral("00700.HK")}), stock(C::subscribeTrade, {tencent})});
  auto ra = hub().addObserver(a);
  hub().dispatch(d);
  auto rb = hub().addObserver(b);
  hub().dispatch(d);
  hub().dispatch(t);
  EXPECT_EQ(a.pushes.size(), 2u);
  EXPECT_EQ(b.pushes.size(), 2u);
  ra.dispose();
  hub().dispatch(d);
  EXPECT_EQ(a.pushes.size(), 2u);
  EXPECT_EQ(b.pushes.size(), 3u);
  hub().setSubscriptions(b, {stock(C::subscribeTrade, {QStringLiteral("00005.HK")})});
  hub().flushPending();
  hub().dispatch(d);
  hub().dispatch(t);
  EXPECT_EQ(b.pushes.size(), 3u);
}

TEST_F(ObserverDeliveryTest, HeartbeatsReachNobodyAndAQuoteResetReachesEveryone) {
  TestObserver subscribed({stock(C::subscribeSnapshot, {tencent})});
  TestObserver bare;
  auto a = hub().addObserver(subscribed);
  auto b = hub().addObserver(bare);
  hub().dispatch(push(P::heartBeat, tencent, MarketType::hk));
  EXPECT_TRUE(subscribed.pushes.empty());
  hub().dispatch(marketPush(P::liquidation, MarketType::sh));
  EXPECT_EQ(subscribed.resets, std::vector<MarketType>{MarketType::sh});
  EXPECT_EQ(bare.resets, std::vector<MarketType>{MarketType::sh});
}

TEST_F(ObserverDeliveryTest, AThrowingObserverDoesNotStopTheNext) {
  TestObserver thrower({stock(C::subscribeSnapshot, {tencent})});
  thrower.onPush = [](const Dispatcher&) { throw std::runtime_error("broken screen"); };
  TestObserver next({stock(C::subscribeSnapshot, {tencent})});
  auto a = hub().addObserver(thrower);
  auto b = hub().addObserver(next);
  EXPECT_NO_THROW(hub().dispatch(tencentSnapshot()));
  EXPECT_EQ(thrower.pushes.size(), 1u);
  EXPECT_EQ(next.pushes.size(), 1u);
}

TEST_F(ObserverDeliveryTest, ADestroyedObserverIsPurgedAndItsSubscriptionsWithdrawn) {
  bool destroyed = false;
  auto observer = std::make_unique<TestObserver>(
      std::vector<Subscriber>{stock(C::subscribeSnapshot, {tencent, QStringLiteral("AAPL.US")})}, &destroyed);
  TestObserver stays({stock(C::subscribeSnapshot, {QStringLiteral("aapl.us")})});
  auto token = hub().addObserver(*observer);
  auto other = hub().addObserver(stays);
  hub().dispatch(tencentSnapshot());
  ASSERT_EQ(observer->pushes.size(), 1u);
  sink.sent.clear();

  observer.reset();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(token.isRegistered());
  EXPECT_EQ(hub().container().all().size(), 1u);
  // Only what nobody else needs goes: AAPL stays for the other observer.
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(sink.sent[0].command(), 2);
  EXPECT_EQ(sink.sent[0].market, MarketType::hk);
  EXPECT_EQ(sink.sent[0].symbols(), QStringList{tencent});

  // Pushes keep flowing and find no trace of it.
  hub().dispatch(tencentSnapshot());
  hub().dispatch(push(P::snapshot, QStringLiteral("AAPL.US"), MarketType::us));
  EXPECT_EQ(stays.pushes.size(), 1u);
  token.dispose();
}

TEST_F(ObserverDeliveryTest, AnObserverDestroyedByAnotherInsideItsCallbackIsSkipped) {
  bool destroyed = false;
  auto victim = std::make_unique<TestObserver>(std::vector<Subscriber>{stock(C::subscribeSnapshot, {tencent})},
                                               &destroyed);
  TestObserver killer({stock(C::subscribeSnapshot, {tencent})});
  killer.onPush = [&](const Dispatcher&) { victim.reset(); };
  auto a = hub().addObserver(killer);
  auto b = hub().addObserver(*victim);
  hub().dispatch(tencentSnapshot());
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(killer.pushes.size(), 1u);
  EXPECT_EQ(hub().container().all().size(), 1u);
  hub().dispatch(tencentSnapshot());
  EXPECT_EQ(killer.pushes.size(), 2u);
}

TEST_F(ObserverDeliveryTest, ASharedObserverLivesThroughItsOwnCallback) {
  bool destroyed = false;
  auto observer = std::make_shared<TestObserver>(std::vector<Subscriber>{stock(C::subscribeSnapshot, {tencent})},
                                                 &destroyed);
  std::weak_ptr<TestObserver> weak = observer;
  auto token = std::make_unique<ObserverToken>(hub().addObserver(observer));
  observer.reset();
  weak.lock()->onPush = [&](const Dispatcher&) {
    token.reset();  // drops the last owner from inside the call
    EXPECT_FALSE(destroyed);
  };
  hub().dispatch(tencentSnapshot());
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(hub().container().isEmpty());
}

TEST_F(ObserverDeliveryTest, StateChangesReachEveryoneAndConnectedResubscribes) {
  TestObserver again({stock(C::subscribeSnapshot, {tencent, QStringLiteral("AAPL.US"), QStringLiteral("600000.sh")})});
  TestObserver quiet({stock(C::subscribeTrade, {tencent})});
  quiet.reconnect = false;
  auto a = hub().addObserver(again);
  auto b = hub().addObserver(quiet);
  sink.sent.clear();

  hub().handleStateChanged(MarketType::us, static_cast<ChannelConnectionState>(1));
  EXPECT_TRUE(sink.sent.empty());
  hub().handleStateChanged(MarketType::hk, static_cast<ChannelConnectionState>(2));
  // Every market of the re-subscribing observer, whichever socket connected.
  ASSERT_EQ(sink.sent.size(), 3u);
  EXPECT_EQ(sink.sent[0].market, MarketType::hk);
  EXPECT_EQ(sink.sent[1].market, MarketType::sh);
  EXPECT_EQ(sink.sent[2].market, MarketType::us);
  for (const auto& r : sink.sent) EXPECT_EQ(r.command(), 1);
  const std::vector<std::pair<MarketType, int>> told{{MarketType::us, 1}, {MarketType::hk, 2}};
  EXPECT_EQ(again.states, told);
  EXPECT_EQ(quiet.states, told);
}

}  // namespace
}  // namespace qorvi::quote::test
