// The main window's market sockets end to end against the simulator's market
// feed: routing of subscriptions per socket, pushes reaching exactly the
// observers that asked, the cache merge, quote resets, frames that change
// nothing, a throwing observer, withdrawals, rights downgrades, proxy changes,
// environment switches and reconnects restoring every subscription. Timers run
// on a fake clock.
#include "app/config/deployment_settings.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/socket_status_detector.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app_core/log/qorv_log.h"
#include "app_lifecycle/app_lifecycle.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "native_bridge/connectivity_platform.h"
#include "native_bridge/reachbility_manager.h"
#include "simulator/market_feed.h"
#include "simulator/simulator_fixture.h"
#include "app/quote/models/request/quote_requests.h"
#include "streams/subscription.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qorvi::quote {
namespace {

using namespace std::chrono_literals;
using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;
using config::DeploymentSettings;
using S = ChannelConnectionState;
using sim::FeedKind;
using sim::Market;

class FakeConnectivity final : public native_bridge::ConnectivityPlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> checkConnectivity() override {
    co_return native_bridge::ReachabilityReport{native_bridge::ConnectivityType::ethernet};
  }
  streams::Stream<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> onConnectivityChanged() override {
    return changes.stream();
  }
  streams::PublishSubject<native_bridge::PlatformResult<native_bridge::ReachabilityReport>> changes;
};

class RecorderSocketManager : public SocketObserver {
public:
  explicit RecorderSocketManager(std::vector<Subscriber> subs) : _subs(std::move(subs)) {}
  [[nodiscard]] std::vector<Subscriber> subscriptions() const override { return _subs; }
  void onQuoteChanged(const Dispatcher& d) override {
    pushes.push_back(d);
    if (onPush) onPush(d);
  }
  void onQuoteResetRefresh(MarketType market) override { resets.push_back(market); }
  void onConnectStatusChanged(MarketType market, ChannelConnectionState state) override {
    states.emplace_back(market, state);
  }
  std::function<void(const Dispatcher&)> onPush;
  std::vector<Dispatcher> pushes;
  std::vector<MarketType> resets;
  std::vector<std::pair<MarketType, S>> states;

private:
  std::vector<Subscriber> _subs;
};

Subscriber stock(MessageReqCmd cmd, QStringList symbols, std::optional<QString> key = {}) {
  Subscriber s;
  s.key = std::move(key);
  s.cmd = cmd;
  s.type = Sb2Type::stock;
  s.market = MarketType::hk;
  s.symbols = std::move(symbols);
  return s;
}

Subscriber marketWide(MessageReqCmd cmd, MarketType market, std::optional<SubscriberParams> params = {}) {
  Subscriber s;
  s.cmd = cmd;
  s.type = Sb2Type::market;
  s.market = market;
  s.params = std::move(params);
  return s;
}

const QuoteRightConfig kAllRealtimeSocketManager(QStringList(), {{MarketType::hk, QuoteLevel::realtime},
                                                    {MarketType::us, QuoteLevel::realtime},
                                                    {MarketType::sh, QuoteLevel::realtime}});

class SocketManagerTest : public sim::SimulatorFixture {
protected:
  // The cachers keep the clock they were made with: the process's, not a
  // test's fake one that dies with the test.
  static void SetUpTestSuite() {
    QCoro::Task<void> opening = CacheManager::shared().init();
    ASSERT_TRUE(qorvi::test::waitUntil([] { return CacheManager::shared().initialized(); }));
  }

  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    SimulatorFixture::SetUp();
    Json doc = sim->localSettings();
    // The production hosts name the simulator differently, so a switch between
    // the test and the production tier moves every socket.
    for (auto& [name, host] : doc["marketData"]["prod"]["sockets"].items()) {
      host = QString::fromStdString(host.get<std::string>())
                 .replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"))
                 .toStdString();
    }
    auto loaded = DeploymentSettings::fromJsonText(json::toBytes(doc), sim->stateDir(), QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    DeploymentSettings::setShared(loaded.settings);
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
    feed = std::make_unique<sim::MarketFeed>(*sim);
    feed->setClock(&fake);
    app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
    app_core::QORVLog::logger().setOutput([this](app_core::LogLevel, const QString& line) { logs << line; });

    QuoteService::shared().resetForTesting();
    SocketManager::shared().setChannelServices({&fake, nullptr, &reachability});
    QCoro::Task<void> starting = QuoteService::initialize(Env::prod);
    ASSERT_TRUE(qorvi::test::waitUntil([] { return SocketManager::shared().initialized(); }));
    ASSERT_TRUE(waitConnected());
    QuoteService::syncQuoteRightConf(kAllRealtimeSocketManager);
  }

  void TearDown() override {
    // Whatever a test did (subscribes, pushes, reconnects), neither the quote
    // password nor a token reached the log.
    static const QRegularExpression tokenShape(QStringLiteral("&[0-9a-fA-F]{32}&"));
    for (const QString& line : logs) {
      EXPECT_FALSE(line.contains(tokenShape)) << line.toStdString();
      EXPECT_FALSE(line.contains(sim->secrets().quotePassword)) << line.toStdString();
    }
    QuoteService::shared().resetForTesting();
    qorvi::test::drainEvents();
    feed.reset();
    app_core::QORVLog::logger().reset();
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
    DeploymentSettings::setShared(DeploymentSettings::defaults());
    SimulatorFixture::TearDown();
  }

  static WebSocketChannel& channel(MarketType market) { return *SocketManager::shared().channel(market); }

  [[nodiscard]] static bool waitConnected() {
    return qorvi::test::waitUntil([] {
      for (MarketType m : {MarketType::hk, MarketType::sh, MarketType::us}) {
        const WebSocketChannel* ch = SocketManager::shared().channel(m);
        if (!ch || ch->state() != S::connected) return false;
      }
      return true;
    });
  }

  // Waits until the market's server side holds exactly `expected`.
  [[nodiscard]] bool holds(Market market, QStringList expected) {
    expected.sort();
    const bool ok = qorvi::test::waitUntil([&] { return feed->subscriptionTexts(market) == expected; });
    if (!ok) {
      ADD_FAILURE() << marketName(market).toStdString() << " holds "
                    << feed->subscriptionTexts(market).join(QStringLiteral(" | ")).toStdString();
    }
    return ok;
  }

  clock::FakeClock fake;
  clock::ScopedDefaultClock scopedClock{fake};
  std::shared_ptr<FakeConnectivity> platform = std::make_shared<FakeConnectivity>();
  native_bridge::ReachbilityManager reachability{platform};
  std::unique_ptr<sim::MarketFeed> feed;
  QStringList logs;
};

TEST_F(SocketManagerTest, SubscriptionsGoToTheSocketOfTheirMarketAndPushesReachTheObserver) {
  RecorderSocketManager observer({stock(MessageReqCmd::subscribeSnapshot, {"00700.hk", "600519.sh", "000001.sz", "AAPL.us"}),
                     marketWide(MessageReqCmd::subscribeTradingStatus, MarketType::hk, SubscriberParams{{"isGlobal", true}})});
  RecorderSocketManager bystander({stock(MessageReqCmd::subscribeSnapshot, {"00005.hk"})});
  ObserverToken token = QuoteService::addObserver(observer);
  ObserverToken other = QuoteService::addObserver(bystander);
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0", "1 00005.hk timeMode=0", "14 * timeMode=0"}));
  ASSERT_TRUE(holds(Market::hs, {"1 600519.sh timeMode=0", "1 000001.sz timeMode=0"}));
  ASSERT_TRUE(holds(Market::us, {"1 AAPL.us timeMode=0"}));
  // The initial pushes of the subscribe answers.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return observer.pushes.size() >= 5; }, 3000)) << [&] {
    std::string out;
    for (const auto& d : observer.pushes) out += d.symbol.toStdString() + " " + utils::enumText(d.cmd).toStdString() + "; ";
    return out;
  }();
  qorvi::test::drainEvents();
  observer.pushes.clear();
  bystander.pushes.clear();

  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::snapshot, "00700.hk", {{"time", "2024-01-02 09:31:00"}, {"last", 321.5}}), 1);
  ASSERT_EQ(feed->pushKind(Market::hs, FeedKind::snapshot, "000001.sz", {{"time", "2024-01-02 09:31:00"}, {"last", 11.25}}), 1);
  ASSERT_EQ(feed->pushKind(Market::us, FeedKind::snapshot, "AAPL.us", {{"time", "2024-01-02 09:31:00"}, {"sessionId", 1}, {"last", 190.5}}), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return observer.pushes.size() == 3; }, 3000)) << [&] {
    std::string out = logs.mid(logs.size() - 30).join(QStringLiteral("\n")).toStdString();
    for (const auto& d : observer.pushes) out += d.symbol.toStdString() + " " + utils::enumText(d.cmd).toStdString() + "; ";
    return out;
  }();
  qorvi::test::drainEvents();
  EXPECT_TRUE(bystander.pushes.empty());

  const std::vector<std::pair<MarketType, QString>> expected = {
      {MarketType::hk, "00700.HK"}, {MarketType::sh, "000001.SZ"}, {MarketType::us, "AAPL.US"}};
  // Three sockets: arrival order across them is not fixed.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto it = std::find_if(observer.pushes.begin(), observer.pushes.end(),
                                 [&](const Dispatcher& d) { return d.market == expected[i].first; });
    ASSERT_NE(it, observer.pushes.end());
    const Dispatcher& d = *it;
    EXPECT_EQ(d.cmd, MessageRespCmd::snapshot);
    EXPECT_EQ(d.market, expected[i].first);
    EXPECT_EQ(d.symbol.toUpper(), expected[i].second);
    EXPECT_NE(d.snapshotBefore, nullptr);
    EXPECT_FALSE(d.originData.isEmpty());
  }
  EXPECT_EQ(CacheManager::shared().getSnapshot(QStringLiteral("00700.hk"))->last, 321.5);
  EXPECT_EQ(CacheManager::shared().getSnapshot(QStringLiteral("000001.SZ"))->last, 11.25);
  EXPECT_EQ(CacheManager::shared().getSnapshot(QStringLiteral("AAPL.US"))->last, 190.5);
  EXPECT_TRUE(core::SocketStatusDetector::instance().value());

}

TEST_F(SocketManagerTest, QuoteResetReachesEveryObserverAndJunkFramesChangeNothing) {
  RecorderSocketManager a({stock(MessageReqCmd::subscribeSnapshot, {"00700.hk"})});
  RecorderSocketManager b({});
  ObserverToken ta = QuoteService::addObserver(a);
  ObserverToken tb = QuoteService::addObserver(b);
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0"}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return a.pushes.size() == 1; }));
  const int connectionsBefore = sim->connectionCount(Market::hk);

  sim->push(Market::hk, sim::SocketFrame::bytes(sim::protocolOnlyFrame("1017")));
  sim->push(Market::hk, sim::SocketFrame::bytes(sim::protocolOnlyFrame("999")));
  sim->push(Market::hk, sim::SocketFrame::bytes(QByteArray()));
  sim->push(Market::hk, sim::SocketFrame::bytes(sim::feed_frames::vcm(QStringLiteral("00700.hk"))));
  const QByteArray snap = feed->frameFor(Market::hk, feed->subscriptions(Market::hk).front(), {{"time", "2024-01-02 09:31:00"}, {"last", 1.0}});
  sim->push(Market::hk, sim::SocketFrame::bytes(sim::feed_frames::truncated(snap)));
  sim->push(Market::us, sim::SocketFrame::bytes(sim::feed_frames::quoteReset()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return a.resets.size() == 1 && b.resets.size() == 1; }));
  qorvi::test::drainEvents();
  EXPECT_EQ(a.resets.front(), MarketType::us);
  EXPECT_EQ(b.resets.front(), MarketType::us);
  EXPECT_EQ(a.pushes.size(), 1U);
  EXPECT_EQ(channel(MarketType::hk).state(), S::connected);
  EXPECT_EQ(sim->connectionCount(Market::hk), connectionsBefore);
}

TEST_F(SocketManagerTest, AThrowingObserverDoesNotStopTheNextOne) {
  RecorderSocketManager first({stock(MessageReqCmd::subscribeSnapshot, {"00700.hk"})});
  RecorderSocketManager second({stock(MessageReqCmd::subscribeSnapshot, {"00700.hk"})});
  first.onPush = [](const Dispatcher&) { throw std::runtime_error("page failed"); };
  ObserverToken t1 = QuoteService::addObserver(first);
  ObserverToken t2 = QuoteService::addObserver(second);
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0"}));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return second.pushes.size() >= 1; }));
  const std::size_t before = second.pushes.size();
  feed->pushKind(Market::hk, FeedKind::snapshot, "00700.hk", {{"time", "2024-01-02 09:31:00"}, {"last", 2.0}});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return second.pushes.size() == before + 1; }));
  EXPECT_EQ(channel(MarketType::hk).state(), S::connected);
}

TEST_F(SocketManagerTest, WithdrawalKeepsWhatAnotherObserverStillNeeds) {
  auto a = std::make_shared<RecorderSocketManager>(std::vector<Subscriber>{stock(MessageReqCmd::subscribeSnapshot, {"00700.hk"}, "a")});
  auto b = std::make_shared<RecorderSocketManager>(std::vector<Subscriber>{stock(MessageReqCmd::subscribeSnapshot, {"00700.HK"}, "b")});
  ObserverToken ta = QuoteService::addObserver(a);
  ObserverToken tb = QuoteService::addObserver(b);
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0"}));
  ta.dispose();
  qorvi::test::drainEvents();
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0"}));
  // Destroyed without removal: purged and withdrawn.
  b.reset();
  tb = ObserverToken();
  ASSERT_TRUE(holds(Market::hk, {}));
}

TEST_F(SocketManagerTest, ARightsDowngradeWithdrawsTheMarketsPushes) {
  RecorderSocketManager observer({stock(MessageReqCmd::subscribeSnapshot, {"00700.hk", "AAPL.us"})});
  ObserverToken token = QuoteService::addObserver(observer);
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0"}));
  ASSERT_TRUE(holds(Market::us, {"1 AAPL.us timeMode=0"}));
  // An equal configuration sends nothing.
  const int requestsBefore = static_cast<int>(sim->socketRequests(Market::hk).size());
  EXPECT_FALSE(QuoteService::syncQuoteRightConf(kAllRealtimeSocketManager));
  qorvi::test::drainEvents();
  EXPECT_EQ(static_cast<int>(sim->socketRequests(Market::hk).size()), requestsBefore);

  EXPECT_TRUE(QuoteService::syncQuoteRightConf(QuoteRightConfig(
      QStringList(), {{MarketType::hk, QuoteLevel::delay}, {MarketType::us, QuoteLevel::realtime},
                      {MarketType::sh, QuoteLevel::realtime}})));
  ASSERT_TRUE(holds(Market::hk, {}));
  ASSERT_TRUE(holds(Market::us, {"1 AAPL.us timeMode=0"}));
}

TEST_F(SocketManagerTest, AReconnectRestoresEverySubscriptionAndTellsTheObservers) {
  RecorderSocketManager observer({stock(MessageReqCmd::subscribeSnapshot, {"00700.hk", "AAPL.us"}),
                     stock(MessageReqCmd::subscribeOrder, {"00700.hk"})});
  ObserverToken token = QuoteService::addObserver(observer);
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0", "5 00700.hk timeMode=0"}));
  observer.states.clear();

  // Any socket's message says "connected" again, and the US one stays open:
  // what counts is that the closed one was reported.
  std::vector<bool> reported;
  streams::Subscription status =
      core::SocketStatusDetector::instance().stream().listen([&](bool ok) { reported.push_back(ok); });
  sim->closeSockets(Market::hk, 1011);
  ASSERT_TRUE(holds(Market::hk, {}));
  ASSERT_TRUE(qorvi::test::waitUntil([] { return channel(MarketType::hk).reconnectPending(); }));
  EXPECT_NE(std::find(reported.begin(), reported.end(), false), reported.end());
  fake.advance(2000ms);
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0", "5 00700.hk timeMode=0"}));
  EXPECT_EQ(channel(MarketType::hk).reconnectAttempts(), 0);
  // The US socket got its subscription again too: a set on the server.
  ASSERT_TRUE(holds(Market::us, {"1 AAPL.us timeMode=0"}));
  std::vector<S> hkStates;
  for (const auto& [market, state] : observer.states) {
    if (market == MarketType::hk) hkStates.push_back(state);
  }
  ASSERT_GE(hkStates.size(), 3U);
  EXPECT_EQ(hkStates.back(), S::connected);
  EXPECT_EQ(hkStates[hkStates.size() - 2], S::connecting);
  EXPECT_TRUE(core::SocketStatusDetector::instance().value());
}

TEST_F(SocketManagerTest, AProxyChangeReconnectsAllThreeSockets) {
  const int hk = sim->handshakes(Market::hk).size();
  const int hs = sim->handshakes(Market::hs).size();
  const int us = sim->handshakes(Market::us).size();
  AppUtils::instance().eventBus().fire(events::ProxyChangeEvent{});
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return sim->handshakes(Market::hk).size() == hk + 1 && sim->handshakes(Market::hs).size() == hs + 1 &&
           sim->handshakes(Market::us).size() == us + 1;
  }));
  ASSERT_TRUE(waitConnected());
}

TEST_F(SocketManagerTest, SwitchingEnvironmentMovesOnlySocketsWhoseHostChanges) {
  const QString prodUrl = channel(MarketType::hk).url();
  EXPECT_TRUE(prodUrl.startsWith(QStringLiteral("wss://localhost:")));
  const int before = sim->handshakes(Market::hk).size();
  QuoteService::switchEnv(Env::uat);
  EXPECT_EQ(QuoteService::shared().envConfig().env(), Env::uat);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->handshakes(Market::hk).size() == before + 1; }));
  ASSERT_TRUE(waitConnected());
  EXPECT_TRUE(channel(MarketType::sh).url().startsWith(QStringLiteral("wss://127.0.0.1:")));

  // dev and uat share the test hosts: nothing moves.
  QuoteService::switchEnv(Env::dev);
  qorvi::test::drainEvents();
  EXPECT_EQ(sim->handshakes(Market::hk).size(), before + 1);
  EXPECT_EQ(channel(MarketType::us).state(), S::connected);
}

// A US ranking of a list type this client does not know still carries its
// rows into the cache and reaches the market-wide subscribers that ask for no
// type; one that names a type never sees it.
TEST_F(SocketManagerTest, AnUnknownUSRankingTypeReachesOnlySubscribersWithoutAType) {
  using C = MessageReqCmd;
  struct Case {
    const char* name;
    C cmd;
    FeedKind kind;
    SubscriberParam typed;
    const char* row;
  };
  const Case cases[] = {
      {"stock ranking", C::subscribeStockRank, FeedKind::stockRanking, USStockRankType::ny, "NEW1.US"},
      {"plate ranking", C::subscribePlateRank, FeedKind::industryRanking, MarketPlateType::etf, "NEW2.US"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecorderSocketManager anyList({marketWide(c.cmd, MarketType::us)});
    RecorderSocketManager oneList({marketWide(c.cmd, MarketType::us, SubscriberParams{{QStringLiteral("type"), c.typed}})});
    ObserverToken a = QuoteService::addObserver(anyList);
    ObserverToken b = QuoteService::addObserver(oneList);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return feed->subscriptionTexts(Market::us).size() == 2; }));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !anyList.pushes.empty() && !oneList.pushes.empty(); }));
    qorvi::test::drainEvents();
    anyList.pushes.clear();
    oneList.pushes.clear();

    // Type 99 names no list; one frame per wire subscription.
    const sim::frames::Fields fields = {{"type", 99u}, {"list", sim::frames::Value::list({{{"symbol", c.row}, {"changeRate", 7.5}}})}};
    ASSERT_EQ(feed->pushKind(Market::us, c.kind, QString(), fields), 2);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return anyList.pushes.size() == 2; }));
    qorvi::test::drainEvents();
    EXPECT_TRUE(oneList.pushes.empty());
    EXPECT_EQ(CacheManager::shared().getSnapshot(QString::fromLatin1(c.row))->changeRate, 7.5);
    a.dispose();
    b.dispose();
    ASSERT_TRUE(holds(Market::us, {}));
  }
}

TEST_F(SocketManagerTest, RequestsWithoutAMarketSocketAreDropped) {
  const int before = sim->socketRequests(Market::hk).size();
  SocketManager::shared()._sendMessage(SnapshotSubscribe(true, MarketType::unknown, {"X.xx"}), MarketType::unknown);
  EXPECT_FALSE(logs.filter(QStringLiteral("A request without a market is not sent")).isEmpty());
  // A socket error never throws, with or without a statistics manager.
  EXPECT_NO_THROW(SocketManager::shared()._handleError(QStringLiteral("boom"), MarketType::hk, QStringLiteral("wss://x")));
  EXPECT_FALSE(logs.filter(QStringLiteral("hk Connection error occurred: boom")).isEmpty());
  qorvi::test::drainEvents();
  EXPECT_EQ(sim->socketRequests(Market::hk).size(), before);
}

// Counts what reaches it and keeps nothing: a thousand reconnects bring tens
// of thousands of pushes.
class CountingObserver final : public SocketObserver {
public:
  explicit CountingObserver(std::vector<Subscriber> subs) : _subs(std::move(subs)) {}
  [[nodiscard]] std::vector<Subscriber> subscriptions() const override { return _subs; }
  void onQuoteChanged(const Dispatcher&) override { ++pushes; }
  void onConnectStatusChanged(MarketType market, ChannelConnectionState state) override {
    states.emplace_back(market, state);
  }
  int pushes = 0;
  std::vector<std::pair<MarketType, S>> states;

private:
  std::vector<Subscriber> _subs;
};

// Scripted server kills, rotating over every way a connection ends, kills
// of a connection that is still re-subscribing included; after each the fake
// clock moves only as far as the reconnect rules allow, and the server must
// hold exactly what the observers ask for, written out below from their
// subscriptions (never read back from the server), with one connection and
// one client socket per market and no timer left over.
TEST_F(SocketManagerTest, ServerKillsRestoreEverySubscription) {
  using C = MessageReqCmd;
  const QStringList hk = {"00700.hk", "00005.hk", "09988.hk", "03690.hk"};
  const QStringList hs = {"600519.sh", "000001.sz"};
  const QStringList us = {"AAPL.us", "TSLA.us"};
  const std::array<Market, 3> markets = {Market::hk, Market::hs, Market::us};
  const std::array<MarketType, 3> types = {MarketType::hk, MarketType::sh, MarketType::us};
  // What each subscription stands for on the wire, per socket: the command,
  // the symbol (or "*" market-wide), the parameters by name, "timeMode".
  std::array<QSet<QString>, 3> wire;
  const auto perSymbol = [&](int command, const QStringList& symbols, const QString& params = {}) {
    for (const QString& symbol : symbols) {
      const int at = symbol.endsWith(u".hk") ? 0 : symbol.endsWith(u".us") ? 2 : 1;
      wire[at].insert(QStringLiteral("%1 %2%3 timeMode=0").arg(command).arg(symbol, params));
    }
  };
  std::vector<std::unique_ptr<CountingObserver>> observers;
  std::vector<ObserverToken> tokens;
  for (int i = 0; i < 50; ++i) {
    const QString h = hk[i % hk.size()];
    const QString m = hs[i % hs.size()];
    const QString u = us[i % us.size()];
    std::vector<Subscriber> subs;
    switch (i % 5) {
      case 0:
        subs = {stock(C::subscribeSnapshot, {h, m, u}), stock(C::subscribeExtendSnapshot, {h, u})};
        perSymbol(1, {h, m, u});
        perSymbol(18, {h, u});
        break;
      case 1: {
        Subscriber kline = stock(C::subscribeKline, {h, m});
        kline.params = SubscriberParams{{"klineType", KlineType::min5}, {"adjustMode", AdjustedMode::backward}};
        subs = {stock(C::subscribeTrade, {h, u}), kline};
        perSymbol(3, {h, u});
        perSymbol(9, {h, m}, QStringLiteral(" candleMode=2 type=6"));  // backward; five-minute bars
        break;
      }
      case 2: {
        Subscriber trend = stock(C::subscribeTimeSharing, {h, u});
        trend.params = SubscriberParams{{"trendType", TrendType::fiveDays}};
        subs = {stock(C::subscribeOrder, {h, m}), trend};
        perSymbol(5, {h, m});
        perSymbol(7, {h, u}, QStringLiteral(" trendType=5"));
        break;
      }
      case 3:
        subs = {marketWide(C::subscribePlateRank, MarketType::us), marketWide(C::subscribeStockRank, MarketType::us),
                marketWide(C::subscribeIndustryRanking, MarketType::hk)};
        wire[2].insert(QStringLiteral("24 * sortType=1 sum=5 type=0"));   // plates, industry, descending
        wire[2].insert(QStringLiteral("26 * sortType=1 sum=10 type=1"));  // stocks, the first list
        wire[0].insert(QStringLiteral("24 * sum=3 type=0"));
        break;
      default:
        subs = {marketWide(C::subscribeTradingStatus, MarketType::hk, SubscriberParams{{"isGlobal", true}}),
                stock(C::subscribeSnapshot, {h})};
        wire[0].insert(QStringLiteral("14 * timeMode=0"));
        perSymbol(1, {h});
        break;
    }
    observers.push_back(std::make_unique<CountingObserver>(std::move(subs)));
    tokens.push_back(QuoteService::addObserver(*observers.back()));
  }
  std::array<QStringList, 3> expected;
  for (int i = 0; i < 3; ++i) {
    expected[i] = QStringList(wire[i].begin(), wire[i].end());
    ASSERT_TRUE(holds(markets[i], expected[i]));
  }
  const std::size_t registered = QuoteService::shared().observerHub().container().all().size();
  const auto clientSockets = [](MarketType m) {
    // A socket let go from a fake-clock callback runs on the test's stack,
    // outside any event dispatch: its deferred deletion waits for a loop
    // that a test never enters, so it is delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<qsizetype>(channel(m).liveSockets());
  };
  qorvi::test::drainEvents();
  // One keep-alive per socket and whatever else runs on the clock.
  const std::size_t timers = fake.pendingTimers();
  for (MarketType m : types) ASSERT_EQ(clientSockets(m), 1);

  enum Kill {
    dropMidStream,
    close1001,
    close1011,
    dropBeforeFirstFrame,
    refuse,
    silence,
    close4000,
    dropWhileResubscribing,
    killKinds
  };
  // Verbose lines of a thousand reconnects would dominate the run.
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel level) { return level >= app_core::LogLevel::warning; });
  const int kKills = qEnvironmentVariableIntValue("QORVI_SOCKET_KILLS") > 0
                         ? qEnvironmentVariableIntValue("QORVI_SOCKET_KILLS")
                         : 1000;
  // Moves the fake clock. A keep-alive tick on the way sends every connected
  // socket a heartbeat, whose answer is read before the clock moves on, as it
  // would be in real time: an answer left unread until the next tick counts
  // as 40 s of silence there and reconnects a healthy socket, which then
  // waits for its first frame while the next kill expects it connected.
  std::array<bool, 3> silent{};
  const auto setSilent = [&](int i, bool on) {
    silent[static_cast<std::size_t>(i)] = on;
    sim->setSilent(markets[static_cast<std::size_t>(i)], on);
  };
  const auto advance = [&](std::chrono::milliseconds by) {
    fake.advance(by);
    for (int i = 0; i < 3; ++i) {
      if (silent[static_cast<std::size_t>(i)]) continue;
      const WebSocketChannel& other = channel(types[static_cast<std::size_t>(i)]);
      EXPECT_TRUE(qorvi::test::waitUntil([&] {
        if (other.state() != S::connected) return true;
        const std::optional<qint64> last = other.lastFrameAt();
        return last && fake.monotonicMs() - *last < WebSocketChannel::kKeepAliveIntervalMs;
      })) << "socket " << i << " heard nothing since its heartbeat";
    }
  };
  for (int k = 0; k < kKills; ++k) {
    const int at = k % 3;
    const Market market = markets[at];
    WebSocketChannel& ch = channel(types[at]);
    // Each kind of kill hits the three sockets back to back.
    const Kill kill = static_cast<Kill>((k / 3) % killKinds);
    SCOPED_TRACE(testing::Message() << "kill " << k << " kind " << int(kill) << " on " << at);
    CountingObserver& watcher = *observers.front();
    watcher.states.clear();
    const int handshakesBefore = sim->handshakes(market).size();
    switch (kill) {
      case dropMidStream:
        feed->pushGenerated(market, FeedKind::snapshot, std::array<QString, 3>{hk[0], hs[0], us[0]}[at]);
        sim->dropSockets(market);
        break;
      case close1001: sim->closeSockets(market, 1001); break;
      case close1011: sim->closeSockets(market, 1011); break;
      case dropBeforeFirstFrame:
        setSilent(at, true);
        sim->dropSockets(market);
        ASSERT_TRUE(qorvi::test::waitUntil([&] { return ch.reconnectPending(); }));
        advance(2000ms);
        ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->handshakes(market).size() == handshakesBefore + 1; }))
            << sim->handshakes(market).size() << " vs " << handshakesBefore << " state " << int(ch.state());
        setSilent(at, false);
        sim->dropSockets(market);
        break;
      case refuse:
        sim->refuseHandshakes(market, 2);
        sim->dropSockets(market);
        break;
      case silence: {
        // Noticed on the keep-alive tick 40-60 s after the last frame. The
        // socket is read on a thread of its own, so what the server sent
        // just before it fell silent may still land during the first tick.
        setSilent(at, true);
        qorvi::test::drainEvents();
        for (int tick = 0; tick < 4 && ch.state() == S::connected; ++tick) {
          advance(20000ms);
          qorvi::test::drainEvents();
        }
        ASSERT_NE(ch.state(), S::connected);
        EXPECT_FALSE(ch.reconnectPending());
        ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->handshakes(market).size() == handshakesBefore + 1; }))
            << sim->handshakes(market).size() << " vs " << handshakesBefore << " state " << int(ch.state());
        setSilent(at, false);
        // The new connection's next heartbeat is answered.
        advance(20000ms);
        break;
      }
      case close4000:
        sim->closeSockets(market, 4000);
        ASSERT_TRUE(qorvi::test::waitUntil([&] { return ch.state() == S::closed; }));
        EXPECT_FALSE(ch.reconnectPending());
        for (int tick = 0; tick < 3 && ch.state() == S::closed; ++tick) {
          advance(20000ms);
          qorvi::test::drainEvents();
        }
        ASSERT_NE(ch.state(), S::closed);
        break;
      case dropWhileResubscribing: {
        // The new connection dies as soon as its first subscription lands.
        bool dropped = false;
        const QMetaObject::Connection once =
            QObject::connect(feed.get(), &sim::MarketFeed::subscriptionsChanged, feed.get(),
                             [&](Market changed, int) {
                               if (changed != market || dropped || ch.state() != S::connected) return;
                               dropped = true;
                               QTimer::singleShot(0, feed.get(), [&] { sim->dropSockets(market); });
                             });
        sim->dropSockets(market);
        ASSERT_TRUE(qorvi::test::waitUntil([&] { return ch.reconnectPending(); }));
        advance(2000ms);
        ASSERT_TRUE(qorvi::test::waitUntil([&] { return dropped && ch.state() != S::connected; }));
        QObject::disconnect(once);
        break;
      }
      case killKinds: break;
    }
    ASSERT_TRUE(qorvi::test::waitUntil(
        [&] { return ch.state() != S::connected || sim->handshakes(market).size() > handshakesBefore; }));
    // The ladder's first step, as often as the connection needs it.
    for (int step = 0; step < 8 && ch.state() != S::connected; ++step) {
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return ch.state() == S::connected || ch.reconnectPending(); }));
      if (ch.reconnectPending()) advance(2000ms);
    }
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return ch.state() == S::connected; }));
    ASSERT_TRUE(holds(market, expected[at]));
    EXPECT_EQ(ch.reconnectAttempts(), 0);
    for (Market m : markets) EXPECT_EQ(sim->connectionCount(m), 1);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return clientSockets(types[at]) == 1; })) << clientSockets(types[at]);
    EXPECT_EQ(fake.pendingTimers(), timers);
    // Told the loss, then connecting, then connected, in that order.
    std::vector<S> seen;
    for (const auto& [m, state] : watcher.states) {
      if (m == types[at]) seen.push_back(state);
    }
    ASSERT_GE(seen.size(), 3U);
    EXPECT_TRUE(seen.front() == S::closed || seen.front() == S::failed || seen.front() == S::connecting);
    EXPECT_EQ(seen[seen.size() - 2], S::connecting);
    EXPECT_EQ(seen.back(), S::connected);
    if (HasFatalFailure()) return;
  }
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(holds(markets[i], expected[i]));
  EXPECT_EQ(QuoteService::shared().observerHub().container().all().size(), registered);
  for (MarketType m : types) EXPECT_FALSE(channel(m).reconnectPending());
  EXPECT_GT(observers.front()->pushes, 0);
}

}  // namespace
}  // namespace qorvi::quote
