#include "app/quote/utils/quote_helper.h"
#include "quote_socket_fixture.h"
#include "support/test_support.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace qorvi::quote::test {
namespace {

using CSubscriptions = MessageReqCmd;
using L = QuoteLevel;
using M = MarketType;

// "<socket> <json without token>", the way the table below writes requests.
QStringList texts(const std::vector<SentRequest>& sent) {
  QStringList out;
  for (const auto& r : sent) {
    out.append(utils::enumText(r.market).mid(11) + QLatin1Char(' ') + QString::fromStdString(json::dump(r.json)));
  }
  return out;
}

SubscriberParams paramsSubscriptions(std::initializer_list<std::pair<const QString, SubscriberParam>> list) {
  return SubscriberParams(list);
}

TEST(QuoteHelperTest, SplitsByMarketAndIntoNearlyEqualChunks) {
  const auto groups = QuoteHelper::splitSymbols(
      {"00700.hk", "600000.SH", "DIA.US", "000001.sz", "ABC.XX", "nopoint", "HSI.HK"});
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0], SymbolGroup({"00700.hk", "HSI.HK"}, M::hk));
  EXPECT_EQ(groups[1], SymbolGroup({"600000.SH", "000001.sz"}, M::sh));
  EXPECT_EQ(groups[2], SymbolGroup({"DIA.US"}, M::us));

  const auto empty = QuoteHelper::splitSymbolsWithLimit({});
  ASSERT_EQ(empty.size(), 3u);
  EXPECT_EQ(empty[0], SymbolGroup({}, M::hk));
  EXPECT_EQ(empty[1], SymbolGroup({}, M::sh));
  EXPECT_EQ(empty[2], SymbolGroup({}, M::us));

  const auto sizes = [](int length, int limit) {
    QList<int> list(length);
    QList<qsizetype> out;
    for (const auto& chunk : QuoteHelper::splitListByLimit(list, limit)) out.append(chunk.size());
    return out;
  };
  EXPECT_EQ(sizes(250, 100), (QList<qsizetype>{84, 83, 83}));
  EXPECT_EQ(sizes(401, 400), (QList<qsizetype>{201, 200}));
  EXPECT_EQ(sizes(99, 100), (QList<qsizetype>{99}));
  EXPECT_EQ(sizes(100, 100), (QList<qsizetype>{100}));
  EXPECT_EQ(sizes(5, 0), (QList<qsizetype>{5}));
  EXPECT_EQ(sizes(0, 10), (QList<qsizetype>{0}));
  QList<int> ordered{1, 2, 3, 4, 5};
  EXPECT_EQ(QuoteHelper::splitListByLimit(ordered, 2), (QList<QList<int>>{{1, 2}, {3, 4}, {5}}));

  EXPECT_EQ(quoteSubscribeCommands(AssetTargetType::warrant),
            (std::vector<CSubscriptions>{CSubscriptions::subscribeSnapshot, CSubscriptions::subscribeWarrantQuote, CSubscriptions::subscribeStockStatus}));
  EXPECT_EQ(quoteSubscribeCommands(AssetTargetType::plate),
            (std::vector<CSubscriptions>{CSubscriptions::subscribeIndexQuote, CSubscriptions::subscribeStockStatus}));
  EXPECT_EQ(quoteSubscribeCommands(AssetTargetType::etf),
            (std::vector<CSubscriptions>{CSubscriptions::subscribeSnapshot, CSubscriptions::subscribeExtendSnapshot, CSubscriptions::subscribeStockStatus}));
}

TEST(SubscriberTest, EqualityTextFormAndPreset) {
  const Subscriber preset = StockRankSubscriber::market();
  EXPECT_EQ(preset.key, QStringLiteral("USStockRankType.conceptCn-StockSortType.desc-10"));
  EXPECT_EQ(preset.toString(),
            "USStockRankType.conceptCn-StockSortType.desc-10-Sb2Type.market-MessageReqCmd.subscribeStockRank-[]-"
            "MarketType.us-{sortType: StockSortType.desc, sum: 10, type: USStockRankType.conceptCn}");
  Subscriber other = StockRankSubscriber::market();
  EXPECT_EQ(preset, other);
  EXPECT_EQ(qHash(preset), qHash(other));
  other.symbols = {"A.US"};
  EXPECT_NE(preset, other);

  const Subscriber a = stock(CSubscriptions::subscribeKline, {"00700.hk"}, paramsSubscriptions({{"klineType", KlineType::min5}}));
  Subscriber b = a;
  b.symbols = {"00005.hk"};
  EXPECT_TRUE(a.isSameMsgType(b));
  b.params = paramsSubscriptions({{"klineType", KlineType::min1}});
  EXPECT_FALSE(a.isSameMsgType(b));
  b.params.reset();
  EXPECT_FALSE(a.isSameMsgType(b));
  b = a;
  b.key = "x";
  EXPECT_FALSE(a.isSameMsgType(b));
  // Only the parameters that shape the push count.
  Subscriber s1 = stock(CSubscriptions::subscribeSnapshot, {"A.US"}, paramsSubscriptions({{"sessionId", USTradePhaseType::all}}));
  Subscriber s2 = stock(CSubscriptions::subscribeSnapshot, {"B.US"});
  EXPECT_TRUE(s1.isSameMsgType(s2));
}

struct SubscribeCase {
  const char* name;
  std::map<M, L> levels;
  QStringList ignored;
  Subscriber subscriber;
  QStringList expected;
};

class SubscriptionsTest : public QuoteSocketTest {};

TEST_F(SubscriptionsTest, SubscribeRoutesEachSubscriberToItsSockets) {
  const std::map<M, L> hkOnly{{M::hk, L::realtime}, {M::us, L::delay}};
  const std::vector<SubscribeCase> cases{
      {"rights filter", hkOnly, {}, stock(CSubscriptions::subscribeSnapshot, {"00700.hk", "DIA.US"}),
       {R"(hk {"version":"1.0.0","command":1,"symbols":["00700.hk"],"timeMode":0})"}},
      {"default rights hold everything back", {}, {}, stock(CSubscriptions::subscribeSnapshot, {"00700.hk", "DIA.US"}), {}},
      {"ignored symbols", kAllRealtime, {"00005.hk"}, stock(CSubscriptions::subscribeTrade, {"00700.hk", "00005.hk"}),
       {R"(hk {"version":"1.0.0","command":3,"symbols":["00700.hk"],"timeMode":0})"}},
      {"sh and sz in one mainland request", kAllRealtime, {},
       stock(CSubscriptions::subscribeOrder, {"600000.sh", "000001.SZ", "00700.hk"}),
       {R"(hk {"version":"1.0.0","command":5,"symbols":["00700.hk"],"timeMode":0})",
        R"(sh {"version":"1.0.0","command":5,"symbols":["600000.sh","000001.SZ"],"timeMode":0})"}},
      {"unknown markets are dropped", kAllRealtime, {}, stock(CSubscriptions::subscribeSnapshot, {"ABC.XX", "DIA.us"}),
       {R"(us {"version":"1.0.0","command":1,"symbols":["DIA.us"],"timeMode":0})"}},
      {"K-line defaults", kAllRealtime, {}, stock(CSubscriptions::subscribeKline, {"00700.hk"}),
       {R"(hk {"version":"1.0.0","command":9,"symbols":["00700.hk"],"timeMode":0,"candleMode":1,"type":5})"}},
      {"K-line parameters", kAllRealtime, {},
       stock(CSubscriptions::subscribeKline, {"00700.hk"},
             paramsSubscriptions({{"klineType", KlineType::min5}, {"adjustMode", AdjustedMode::backward}})),
       {R"(hk {"version":"1.0.0","command":9,"symbols":["00700.hk"],"timeMode":0,"candleMode":2,"type":6})"}},
      {"five-day time sharing", kAllRealtime, {},
       stock(CSubscriptions::subscribeTimeSharing, {"AAPL.US"}, paramsSubscriptions({{"trendType", TrendType::fiveDays}})),
       {R"(us {"version":"1.0.0","command":7,"symbols":["AAPL.US"],"timeMode":0,"trendType":5})"}},
      {"plate rank defaults under delay", {}, {}, marketWide(CSubscriptions::subscribePlateRank, M::us),
       {R"(us {"version":"1.0.0","command":24,"sum":5,"type":0,"sortType":1})"}},
      {"plate rank held back under bmp", {{M::us, L::bmp}}, {}, marketWide(CSubscriptions::subscribePlateRank, M::us), {}},
      {"US stock rank preset", kAllRealtime, {}, StockRankSubscriber::market(),
       {R"(us {"version":"1.0.0","command":26,"sum":10,"type":1,"sortType":1})"}},
      {"industry ranking defaults", kAllRealtime, {}, marketWide(CSubscriptions::subscribeIndustryRanking, M::hk),
       {R"(hk {"version":"1.0.0","command":24,"sum":3,"type":0})"}},
      {"HK stock ranking default", kAllRealtime, {}, marketWide(CSubscriptions::subscribeHkStockRanking, M::hk),
       {R"(hk {"version":"1.0.0","command":26,"number":20})"}},
      {"trading status without isGlobal", kAllRealtime, {}, marketWide(CSubscriptions::subscribeTradingStatus, M::us), {}},
      {"trading status with isGlobal", kAllRealtime, {},
       marketWide(CSubscriptions::subscribeTradingStatus, M::us, paramsSubscriptions({{"isGlobal", true}})),
       {R"(us {"version":"1.0.0","command":14,"timeMode":0})"}},
      {"premium on the HK socket", kAllRealtime, {}, stock(CSubscriptions::subscribeMarketPremium, {"00939.hk", "601939.sh"}),
       {R"(hk {"version":"1.0.0","command":36,"symbols":["00939.hk"],"timeMode":0})",
        R"(hk {"version":"1.0.0","command":36,"symbols":["601939.sh"],"timeMode":0})"}},
      {"capital flow sends its first symbol", kAllRealtime, {},
       stock(CSubscriptions::subscribeCapitalFlow, {"00700.hk", "00005.hk"}),
       {R"(hk {"version":"1.0.0","command":16,"symbol":"00700.hk"})"}},
      {"broker statistics sends its first symbol", kAllRealtime, {},
       stock(CSubscriptions::subscribeBrokerStatistics, {"00700.hk", "00005.hk"}),
       {R"(hk {"version":"1.0.0","command":32,"symbol":"00700.hk"})"}},
      {"vcm is never sent", kAllRealtime, {}, stock(CSubscriptions::subscribeVcmTrigger, {"00700.hk"}), {}},
      {"unknown market-wide market", kAllRealtime, {}, marketWide(CSubscriptions::subscribeIndustryRanking, M::unknown), {}},
  };
  for (const SubscribeCase& c : cases) {
    setRights(c.levels, c.ignored);
    SubscribeHandler::subscribe(std::vector<Subscriber>{c.subscriber},
                                [&](const BaseReqMsg& r, M m) { sink.sendRequest(r, m); });
    EXPECT_EQ(texts(sink.take()), c.expected) << c.name;
  }
}

// A connected socket gets every re-subscribing observer's subscriptions
// again, merged: one request per socket, command and wire parameters, each
// symbol once (first spelling, first-come order).
TEST_F(SubscriptionsTest, ReSubscriptionOnConnectMergesPerSocketCommandAndParameters) {
  setRights(kAllRealtime);
  const auto fiveMinutes = paramsSubscriptions({{"klineType", KlineType::min5}});
  TestObserver a({stock(CSubscriptions::subscribeSnapshot, {"00700.hk", "AAPL.us"}), stock(CSubscriptions::subscribeKline, {"00700.hk"}),
                  stock(CSubscriptions::subscribeCapitalFlow, {"00700.hk"}), marketWide(CSubscriptions::subscribeIndustryRanking, M::hk)});
  TestObserver b({stock(CSubscriptions::subscribeSnapshot, {"00700.HK", "00005.hk"}),
                  stock(CSubscriptions::subscribeKline, {"00005.hk"}, fiveMinutes), stock(CSubscriptions::subscribeCapitalFlow, {"00005.hk"}),
                  marketWide(CSubscriptions::subscribeIndustryRanking, M::hk)});
  TestObserver c({stock(CSubscriptions::subscribeSnapshot, {"00005.hk"}), stock(CSubscriptions::subscribeKline, {"00388.hk"})});
  TestObserver quiet({stock(CSubscriptions::subscribeTrade, {"00700.hk"})});
  quiet.reconnect = false;
  std::vector<ObserverToken> tokens;
  for (TestObserver* o : {&a, &b, &c, &quiet}) tokens.push_back(hub().addObserver(*o));
  sink.sent.clear();
  hub().handleStateChanged(M::hk, static_cast<ChannelConnectionState>(2));  // connected
  QStringList sent = texts(sink.take());
  sent.sort();
  QStringList expected = {
      R"(hk {"version":"1.0.0","command":1,"symbols":["00700.hk","00005.hk"],"timeMode":0})",
      R"(hk {"version":"1.0.0","command":16,"symbol":"00005.hk"})",
      R"(hk {"version":"1.0.0","command":16,"symbol":"00700.hk"})",
      R"(hk {"version":"1.0.0","command":24,"sum":3,"type":0})",
      R"(hk {"version":"1.0.0","command":9,"symbols":["00005.hk"],"timeMode":0,"candleMode":1,"type":6})",
      R"(hk {"version":"1.0.0","command":9,"symbols":["00700.hk","00388.hk"],"timeMode":0,"candleMode":1,"type":5})",
      R"(us {"version":"1.0.0","command":1,"symbols":["AAPL.us"],"timeMode":0})",
  };
  expected.sort();
  EXPECT_EQ(sent, expected);
}

TEST_F(SubscriptionsTest, RealtimeRightsReleaseHeldBackSubscriptions) {
  TestObserver observer({stock(CSubscriptions::subscribeSnapshot, {"00700.hk", "DIA.US"})});
  auto token = hub().addObserver(observer);
  EXPECT_TRUE(sink.take().empty());
  QuoteService::shared().syncQuoteRightConf(rights({{M::hk, L::realtime}}));
  EXPECT_EQ(texts(sink.take()),
            QStringList{R"(hk {"version":"1.0.0","command":1,"symbols":["00700.hk"],"timeMode":0})"});
  // An equal configuration sends nothing.
  QuoteService::shared().syncQuoteRightConf(rights({{M::hk, L::realtime}}));
  EXPECT_TRUE(sink.take().empty());
}

TEST_F(SubscriptionsTest, WithdrawalOnlyOfWhatNoRegisteredObserverStillNeeds) {
  setRights(kAllRealtime, {"00005.hk"});
  TestObserver keyed({stock(CSubscriptions::subscribeSnapshot, {"00700.hk"}, {}, "watchlist")});
  TestObserver other({stock(CSubscriptions::subscribeSnapshot, {"00700.HK", "00005.hk"}, {}, "detail", M::us)});
  auto a = hub().addObserver(keyed);
  auto b = hub().addObserver(other);
  sink.sent.clear();

  // Another key, another market field and another letter case still need it.
  hub().removeObserver(keyed);
  EXPECT_TRUE(sink.take().empty());
  // The ignored symbol is withdrawn too.
  hub().removeObserver(other);
  EXPECT_EQ(texts(sink.take()),
            QStringList{R"(hk {"version":"1.0.0","command":2,"symbols":["00700.HK","00005.hk"],"timeMode":0})"});
}

TEST_F(SubscriptionsTest, CoverageFollowsTheWire) {
  setRights(kAllRealtime);
  const auto run = [&](std::vector<Subscriber> stays, std::vector<Subscriber> leaves) {
    TestObserver keep(std::move(stays));
    auto k = hub().addObserver(keep);
    {
      TestObserver leave(std::move(leaves));
      auto l = hub().addObserver(leave);
      sink.sent.clear();
    }
    auto out = texts(sink.take());
    k.dispose();
    sink.sent.clear();
    return out;
  };
  // Same command, other wire parameters: withdrawn.
  EXPECT_EQ(run({stock(CSubscriptions::subscribeKline, {"00700.hk"}, paramsSubscriptions({{"klineType", KlineType::min5}}))},
                {stock(CSubscriptions::subscribeKline, {"00700.hk"})}),
            QStringList{
                R"(hk {"version":"1.0.0","command":10,"symbols":["00700.hk"],"timeMode":0,"candleMode":1,"type":5})"});
  // A default written out equals the default left out.
  EXPECT_TRUE(run({stock(CSubscriptions::subscribeKline, {"00700.hk"}, paramsSubscriptions({{"klineType", KlineType::min1}}))},
                  {stock(CSubscriptions::subscribeKline, {"00700.hk"})})
                  .isEmpty());
  // Another command on the same symbol covers nothing.
  EXPECT_EQ(run({stock(CSubscriptions::subscribeTrade, {"00700.hk"})}, {stock(CSubscriptions::subscribeSnapshot, {"00700.hk"})}).size(), 1);
  // Market-wide: the same socket under either mainland name.
  EXPECT_TRUE(
      run({marketWide(CSubscriptions::subscribeIndustryRanking, M::sz)}, {marketWide(CSubscriptions::subscribeIndustryRanking, M::sh)}).isEmpty());
  EXPECT_EQ(run({marketWide(CSubscriptions::subscribeIndustryRanking, M::hk, paramsSubscriptions({{"sum", qint64{10}}}))},
                {marketWide(CSubscriptions::subscribeIndustryRanking, M::hk)}),
            QStringList{R"(hk {"version":"1.0.0","command":25,"sum":3,"type":0})"});
  // A trading-status subscriber that sends nothing covers nothing.
  EXPECT_EQ(run({marketWide(CSubscriptions::subscribeTradingStatus, M::us)},
                {marketWide(CSubscriptions::subscribeTradingStatus, M::us, paramsSubscriptions({{"isGlobal", true}}))}),
            QStringList{R"(us {"version":"1.0.0","command":15,"timeMode":0})"});
}

TEST_F(SubscriptionsTest, ManualObserversCoverOnlyOthersAndOnlyWhenTheyResubscribe) {
  setRights(kAllRealtime);
  const auto leaveWith = [&](const QString& manual, bool reconnect) {
    TestObserver byHand({stock(CSubscriptions::subscribeSnapshot, {"00700.hk"})});
    byHand.autoSub = false;
    byHand.manual = manual;
    byHand.reconnect = reconnect;
    auto h = hub().addObserver(byHand);
    {
      TestObserver leaving({stock(CSubscriptions::subscribeSnapshot, {"00700.hk"})});
      leaving.manual = "relay-1";
      auto l = hub().addObserver(leaving);
      sink.sent.clear();
    }
    const auto sent = sink.take();
    h.dispose();
    return sent.size();
  };
  EXPECT_EQ(leaveWith("relay-2", true), 0u);
  EXPECT_EQ(leaveWith("relay-1", true), 1u);
  EXPECT_EQ(leaveWith("relay-2", false), 1u);
}

TEST_F(SubscriptionsTest, ARightsDowngradeWithdrawsThatMarketsPerSecuritySubscriptions) {
  setRights(kAllRealtime);
  TestObserver a({stock(CSubscriptions::subscribeSnapshot, {"00700.hk", "AAPL.US"}), marketWide(CSubscriptions::subscribePlateRank, M::us)});
  TestObserver b({stock(CSubscriptions::subscribeSnapshot, {"00700.HK", "00005.hk"}, {}, "b")});
  auto ta = hub().addObserver(a);
  auto tb = hub().addObserver(b);
  sink.sent.clear();

  QuoteService::shared().syncQuoteRightConf(rights({{M::hk, L::delay}, {M::us, L::realtime}, {M::sh, L::realtime}}));
  const QStringList sent = texts(sink.take());
  // The withdrawal carries the new level's timeMode; then the rest is subscribed again.
  EXPECT_EQ(sent.filter("\"command\":2,").size(), 1);
  EXPECT_TRUE(sent.contains(R"(hk {"version":"1.0.0","command":2,"symbols":["00700.hk","00005.hk"],"timeMode":1})"))
      << sent.join('\n').toStdString();
  EXPECT_TRUE(sent.contains(R"(us {"version":"1.0.0","command":1,"symbols":["AAPL.US"],"timeMode":0})"));
  EXPECT_TRUE(sent.contains(R"(us {"version":"1.0.0","command":24,"sum":5,"type":0,"sortType":1})"));
  EXPECT_TRUE(sent.filter("hk ").filter("\"command\":1,").isEmpty());

  // An upgrade withdraws nothing.
  QuoteService::shared().syncQuoteRightConf(rights(kAllRealtime));
  EXPECT_TRUE(texts(sink.take()).filter("\"command\":2,").isEmpty());
}

// Replacements made in one loop turn reach each socket as one update: one
// request per command and direction, an entry withdrawn and wanted again in
// the turn left alone, a reconnect or a destroyed observer handled at once.
struct TurnCase {
  const char* name;
  std::vector<std::vector<Subscriber>> start;  // one registered observer each
  // The turn's calls, given the observers (a destroyed one becomes null).
  std::function<void(std::vector<std::unique_ptr<TestObserver>>&)> turn;
  QStringList expected;
};

TEST_F(SubscriptionsTest, OneTurnsReplacementsMakeOneUpdatePerMarket) {
  const auto snap = [](QStringList symbols) { return stock(CSubscriptions::subscribeSnapshot, std::move(symbols)); };
  const auto kline = [](QStringList symbols) { return stock(CSubscriptions::subscribeKline, std::move(symbols)); };
  const auto set = [this](std::unique_ptr<TestObserver>& o, std::vector<Subscriber> subs) {
    hub().setSubscriptions(*o, std::move(subs));
  };
  const std::vector<TurnCase> cases = {
      {"a link group picks another security",
       {{snap({"00700.hk"}), kline({"00700.hk"})}, {snap({"00700.hk"})}, {snap({"00700.hk"}), kline({"00700.hk"})},
        {snap({"00700.hk"})}},
       [&](auto& os) {
         set(os[0], {snap({"00005.hk"}), kline({"00005.hk"})});
         set(os[1], {snap({"00005.hk"})});
         set(os[2], {snap({"00005.hk"}), kline({"00005.hk"})});
         set(os[3], {snap({"00005.hk"})});
       },
       {R"(hk {"version":"1.0.0","command":1,"symbols":["00005.hk"],"timeMode":0})",
        R"(hk {"version":"1.0.0","command":9,"symbols":["00005.hk"],"timeMode":0,"candleMode":1,"type":5})",
        R"(hk {"version":"1.0.0","command":10,"symbols":["00700.hk"],"timeMode":0,"candleMode":1,"type":5})",
        R"(hk {"version":"1.0.0","command":2,"symbols":["00700.hk"],"timeMode":0})"}},
      {"a withdrawal and a subscription of one entry cancel out",
       {{snap({"00700.hk"})}, {snap({"00005.hk"})}},
       [&](auto& os) {
         set(os[0], {snap({"00005.hk"})});
         set(os[1], {snap({"00700.hk"})});
       },
       // 00700.hk stays on the wire; 00005.hk was already there.
       {R"(hk {"version":"1.0.0","command":1,"symbols":["00005.hk"],"timeMode":0})"}},
      {"two markets",
       {{snap({"00700.hk", "AAPL.US"})}, {snap({"00700.hk"})}},
       [&](auto& os) {
         set(os[0], {snap({"00005.hk", "TSLA.US"})});
         set(os[1], {snap({"00005.hk", "00388.hk"})});
       },
       {R"(hk {"version":"1.0.0","command":1,"symbols":["00005.hk","00388.hk"],"timeMode":0})",
        R"(us {"version":"1.0.0","command":1,"symbols":["TSLA.US"],"timeMode":0})",
        R"(us {"version":"1.0.0","command":2,"symbols":["AAPL.US"],"timeMode":0})",
        R"(hk {"version":"1.0.0","command":2,"symbols":["00700.hk"],"timeMode":0})"}},
      {"only what nobody still needs is withdrawn",
       {{snap({"00700.hk", "00005.hk"})}, {snap({"00700.hk"})}},
       [&](auto& os) { set(os[0], {snap({"00005.hk"})}); },
       {}},
      {"a reconnect in the same turn re-subscribes at once",
       {{snap({"00700.hk"})}},
       [&](auto& os) {
         set(os[0], {snap({"00005.hk"})});
         hub().handleStateChanged(M::hk, static_cast<ChannelConnectionState>(2));  // connected
       },
       {R"(hk {"version":"1.0.0","command":1,"symbols":["00700.hk"],"timeMode":0})",
        R"(hk {"version":"1.0.0","command":1,"symbols":["00005.hk"],"timeMode":0})",
        R"(hk {"version":"1.0.0","command":2,"symbols":["00700.hk"],"timeMode":0})"}},
      {"an observer destroyed in the turn is purged at once",
       {{snap({"00700.hk"})}, {snap({"00388.hk"})}},
       [&](auto& os) {
         set(os[0], {snap({"00005.hk"})});
         set(os[1], {snap({"00700.hk"})});
         os[0].reset();
       },
       {R"(hk {"version":"1.0.0","command":2,"symbols":["00700.hk"],"timeMode":0})",
        R"(hk {"version":"1.0.0","command":1,"symbols":["00700.hk"],"timeMode":0})",
        R"(hk {"version":"1.0.0","command":2,"symbols":["00388.hk"],"timeMode":0})"}},
  };
  setRights(kAllRealtime);
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<TestObserver>> observers;
    std::vector<ObserverToken> tokens;
    for (const auto& subs : c.start) {
      observers.push_back(std::make_unique<TestObserver>(subs));
      tokens.push_back(hub().addObserver(*observers.back()));
    }
    sink.sent.clear();
    c.turn(observers);
    qorvi::test::drainEvents();
    const QStringList sent = texts(sink.take());
    EXPECT_TRUE(sent == c.expected) << sent.join('\n').toStdString();
    for (ObserverToken& token : tokens) token.dispose();
    observers.clear();
    qorvi::test::drainEvents();
    sink.sent.clear();
    EXPECT_TRUE(hub().container().all().empty());
  }
}

// A user action that moves many observers (a link group picking another
// security): the parts dropped, the parts made and the parts moved in place
// over the loop turns it spans reach each socket as one update, while the
// registry changes at once.
struct ActionCase {
  const char* name;
  std::vector<std::vector<Subscriber>> start;  // one registered observer each
  // The action, given the starting observers and their tokens; it may add
  // observers of its own to `made`.
  std::function<void(std::vector<std::unique_ptr<TestObserver>>&, std::vector<ObserverToken>&,
                     std::vector<std::unique_ptr<TestObserver>>& made, std::vector<ObserverToken>& madeTokens)>
      action;
  QStringList expected;  // in any order
};

TEST_F(SubscriptionsTest, AnActionsRegistrationsRemovalsAndMovesMakeOneUpdatePerMarket) {
  const auto snap = [](QStringList symbols) { return stock(CSubscriptions::subscribeSnapshot, std::move(symbols)); };
  const auto kline = [](QStringList symbols) { return stock(CSubscriptions::subscribeKline, std::move(symbols)); };
  const auto make = [this](std::vector<std::unique_ptr<TestObserver>>& made, std::vector<ObserverToken>& tokens,
                           std::vector<Subscriber> subs) {
    made.push_back(std::make_unique<TestObserver>(std::move(subs)));
    tokens.push_back(hub().addObserver(*made.back()));
    // Registered at once: pushes reach it while its request waits.
    EXPECT_TRUE(hub().containsObserver(*made.back()));
  };
  const std::vector<ActionCase> cases = {
      {"cards drop their parts, make new ones and move others in place",
       {{snap({"00700.hk"}), kline({"00700.hk"})}, {snap({"00700.hk"})}, {snap({"00700.hk"})}},
       [&](auto& os, auto& tokens, auto& made, auto& madeTokens) {
         tokens[0].dispose();
         tokens[1].dispose();
         make(made, madeTokens, {snap({"00005.hk"}), kline({"00005.hk"})});
         make(made, madeTokens, {snap({"00005.hk"})});
         hub().setSubscriptions(*os[2], {snap({"00005.hk"})});
       },
       {R"(hk {"version":"1.0.0","command":1,"symbols":["00005.hk"],"timeMode":0})",
        R"(hk {"version":"1.0.0","command":9,"symbols":["00005.hk"],"timeMode":0,"candleMode":1,"type":5})",
        R"(hk {"version":"1.0.0","command":10,"symbols":["00700.hk"],"timeMode":0,"candleMode":1,"type":5})",
        R"(hk {"version":"1.0.0","command":2,"symbols":["00700.hk"],"timeMode":0})"}},
      {"a newcomer of an entry withdrawn in the action asks for it again, for its first snapshot",
       {{snap({"00700.hk"})}},
       [&](auto&, auto& tokens, auto& made, auto& madeTokens) {
         tokens[0].dispose();
         make(made, madeTokens, {snap({"00700.hk"})});
       },
       {R"(hk {"version":"1.0.0","command":1,"symbols":["00700.hk"],"timeMode":0})"}},
      {"a part made and dropped within the action never reaches the wire",
       {{snap({"00700.hk"})}},
       [&](auto&, auto&, auto& made, auto& madeTokens) {
         make(made, madeTokens, {snap({"00388.hk"})});
         madeTokens.back().dispose();
       },
       {}},
      {"parts dropped after the first turn still join the update",
       {{snap({"00700.hk", "AAPL.US"})}},
       [&](auto&, auto& tokens, auto& made, auto& madeTokens) {
         make(made, madeTokens, {snap({"00005.hk", "TSLA.US"})});
         // As a widget let go of with deleteLater goes.
         QTimer::singleShot(0, [&tokens] { tokens[0].dispose(); });
       },
       {R"(hk {"version":"1.0.0","command":1,"symbols":["00005.hk"],"timeMode":0})",
        R"(us {"version":"1.0.0","command":1,"symbols":["TSLA.US"],"timeMode":0})",
        R"(hk {"version":"1.0.0","command":2,"symbols":["00700.hk"],"timeMode":0})",
        R"(us {"version":"1.0.0","command":2,"symbols":["AAPL.US"],"timeMode":0})"}},
  };
  setRights(kAllRealtime);
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<TestObserver>> observers, made;
    std::vector<ObserverToken> tokens, madeTokens;
    for (const auto& subs : c.start) {
      observers.push_back(std::make_unique<TestObserver>(subs));
      tokens.push_back(hub().addObserver(*observers.back()));
    }
    sink.sent.clear();
    hub().batchAction();
    c.action(observers, tokens, made, madeTokens);
    EXPECT_TRUE(sink.sent.empty()) << "sent before the action ended";
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !hub().batchingAction(); }, 2000));
    QStringList sent = texts(sink.take());
    QStringList expected = c.expected;
    sent.sort();
    expected.sort();
    EXPECT_EQ(sent, expected) << sent.join('\n').toStdString();
    for (ObserverToken& token : tokens) token.dispose();
    for (ObserverToken& token : madeTokens) token.dispose();
    qorvi::test::drainEvents();
    sink.sent.clear();
    EXPECT_TRUE(hub().container().all().empty());
  }
  // Outside an action, registration and removal go out at once, as before.
  TestObserver alone({snap({"00700.hk"})});
  ObserverToken token = hub().addObserver(alone);
  EXPECT_EQ(texts(sink.take()), QStringList{R"(hk {"version":"1.0.0","command":1,"symbols":["00700.hk"],"timeMode":0})"});
  token.dispose();
  EXPECT_EQ(texts(sink.take()), QStringList{R"(hk {"version":"1.0.0","command":2,"symbols":["00700.hk"],"timeMode":0})"});
}

class ListenerTest : public SubscriptionsTest {
protected:
  void SetUp() override {
    SubscriptionsTest::SetUp();
    setRights(kAllRealtime);
  }
  static Dispatcher snapshotPush(const QString& symbol, M market) {
    Dispatcher d;
    d.cmd = MessageRespCmd::snapshot;
    d.symbol = symbol;
    d.market = market;
    return d;
  }
};

TEST_F(ListenerTest, SetSubscriptionsSendsOnlyTheDifference) {
  std::vector<QString> got;
  auto handle = QuoteService::subscribeWithListener({stock(CSubscriptions::subscribeSnapshot, {"00700.hk", "00005.hk"})},
                                                    [&](const Dispatcher& d) { got.push_back(d.symbol); });
  TestObserver other({stock(CSubscriptions::subscribeSnapshot, {"00001.hk"})});
  auto o = hub().addObserver(other);
  EXPECT_EQ(texts(sink.take()).size(), 2);

  handle.setSubscriptions({stock(CSubscriptions::subscribeSnapshot, {"00005.hk", "00001.hk", "AAPL.US"})});
  EXPECT_TRUE(sink.sent.empty());  // applied on the next loop turn
  qorvi::test::drainEvents();
  EXPECT_EQ(texts(sink.take()),
            (QStringList{R"(hk {"version":"1.0.0","command":1,"symbols":["00001.hk"],"timeMode":0})",
                         R"(us {"version":"1.0.0","command":1,"symbols":["AAPL.US"],"timeMode":0})",
                         R"(hk {"version":"1.0.0","command":2,"symbols":["00700.hk"],"timeMode":0})"}));

  hub().dispatch(snapshotPush("00700.hk", M::hk));
  hub().dispatch(snapshotPush("aapl.us", M::us));
  EXPECT_EQ(got, std::vector<QString>{"aapl.us"});

  // Dropping 00001.hk withdraws nothing: the other observer needs it.
  handle.setSubscriptions({stock(CSubscriptions::subscribeSnapshot, {"00005.hk", "AAPL.US"})});
  qorvi::test::drainEvents();
  EXPECT_TRUE(sink.take().empty());
}

TEST_F(ListenerTest, EqualSetsChangeNothingAndOneTurnMakesOneUpdate) {
  const Subscriber a = stock(CSubscriptions::subscribeSnapshot, {"00700.hk"});
  const Subscriber b = stock(CSubscriptions::subscribeTrade, {"00700.hk"});
  auto handle = QuoteService::subscribeWithListener({a, b}, [](const Dispatcher&) {});
  sink.sent.clear();
  handle.setSubscriptions({b, a});
  qorvi::test::drainEvents();
  EXPECT_TRUE(sink.sent.empty());

  // Intermediate states of one turn never reach the wire.
  handle.setSubscriptions({a, b, stock(CSubscriptions::subscribeOrder, {"00700.hk"})});
  handle.setSubscriptions({a});
  handle.setSubscriptions({a, b, stock(CSubscriptions::subscribeSnapshot, {"00005.hk"})});
  qorvi::test::drainEvents();
  EXPECT_EQ(texts(sink.take()),
            QStringList{R"(hk {"version":"1.0.0","command":1,"symbols":["00005.hk"],"timeMode":0})"});
}

TEST_F(ListenerTest, ACallbackMayDisposeItsOwnHandle) {
  int calls = 0;
  std::optional<MarketType> reset;
  std::vector<std::pair<int, M>> states;
  ObserverHandle handle;
  handle = QuoteService::subscribeWithListener(
      {stock(CSubscriptions::subscribeSnapshot, {"00700.hk"})},
      [&](const Dispatcher&) {
        ++calls;
        handle.dispose();
      },
      [&](M m) { reset = m; },
      [&](ChannelConnectionState s, M m) { states.emplace_back(static_cast<int>(s), m); },
      [] { return std::optional<bool>(); });
  hub().handleStateChanged(M::us, static_cast<ChannelConnectionState>(2));
  EXPECT_EQ(states, (std::vector<std::pair<int, M>>{{2, M::us}}));
  EXPECT_EQ(texts(sink.take()).size(), 2);  // at registration and on connected: nothing said no
  hub().dispatch(Dispatcher{MessageRespCmd::liquidation, Sb2Type::market, {}, M::hk, {}, {}, {}});
  EXPECT_EQ(reset, M::hk);

  hub().dispatch(snapshotPush("00700.hk", M::hk));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(texts(sink.take()),
            QStringList{R"(hk {"version":"1.0.0","command":2,"symbols":["00700.hk"],"timeMode":0})"});
  hub().dispatch(snapshotPush("00700.hk", M::hk));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(hub().container().isEmpty());
  handle.setSubscriptions({stock(CSubscriptions::subscribeSnapshot, {"00005.hk"})});
  qorvi::test::drainEvents();
  EXPECT_TRUE(sink.sent.empty());
}

TEST_F(ListenerTest, DroppingTheHandleEndsTheListener) {
  int resets = 0;
  {
    auto token = QuoteService::addQuoteResetListener([&](M) { ++resets; });
    auto handle = QuoteService::subscribeWithListener({stock(CSubscriptions::subscribeSnapshot, {"00700.hk"})},
                                                      [](const Dispatcher&) {}, {}, {}, [] { return false; });
    sink.sent.clear();
    hub().handleStateChanged(M::hk, static_cast<ChannelConnectionState>(2));
    EXPECT_TRUE(sink.sent.empty());  // shouldSubscribeOnConnected said no
    hub().dispatch(Dispatcher{MessageRespCmd::liquidation, Sb2Type::market, {}, M::us, {}, {}, {}});
    EXPECT_EQ(resets, 1);
  }
  EXPECT_TRUE(hub().container().isEmpty());
  EXPECT_EQ(texts(sink.take()).size(), 1);
  hub().dispatch(Dispatcher{MessageRespCmd::liquidation, Sb2Type::market, {}, M::us, {}, {}, {}});
  EXPECT_EQ(resets, 1);
}

}  // namespace
}  // namespace qorvi::quote::test
