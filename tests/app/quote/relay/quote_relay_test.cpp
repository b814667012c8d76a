// The quote relay between windows end to end: the main window runs in this
// process over the launcher's multi-window plug-in with its market sockets on
// the simulator's feed; two sub-windows are real `qorvi multi_window` children
// running the scripted "quote_probe" window, whose observers reach the feed
// only through the relay.
#include "app/config/deployment_settings.h"
#include "app/core/window/main_engine_fixture.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/quote/relay/relay_maps.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app_core/request/network_engine.h"
#include "app_lifecycle/app_lifecycle.h"
#include "error_guard/error_guard.h"
#include "simulator/market_feed.h"
#include "simulator/quote_routes.h"
#include "simulator/simulator.h"
#include "window_channel/window_hub.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>
#include <csignal>

namespace qorvi::quote {
namespace {

using namespace qorvi::window;
using sim::FeedKind;
using sim::Market;
using wtest::await;

constexpr int kStartTimeoutMs = 60000;

const QuoteRightConfig kAllRealtime(QStringList(), {{MarketType::hk, QuoteLevel::realtime},
                                                    {MarketType::us, QuoteLevel::realtime},
                                                    {MarketType::sh, QuoteLevel::realtime}});

Subscriber stock(MessageReqCmd cmd, QStringList symbols, std::optional<SubscriberParams> params = {}) {
  Subscriber s;
  s.cmd = cmd;
  s.type = Sb2Type::stock;
  s.market = MarketType::hk;
  s.symbols = std::move(symbols);
  s.params = std::move(params);
  return s;
}

Json maps(const std::vector<Subscriber>& subscribers) {
  Json list = Json::array();
  for (const Subscriber& s : subscribers) list.push_back(SubscriberMap::toMap(s));
  return list;
}

class QuoteRelayTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_APP_LIBRARY", qorvi::test::builtFile(QStringLiteral(QORVI_QUOTE_PROBE_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)));
    QuoteMWHelper::registerInMainWindow();
  }

  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    sim = std::make_unique<sim::Simulator>();
    ASSERT_TRUE(sim->start()) << sim->errorString().toStdString();
    auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(sim->localSettings()), sim->stateDir(),
                                                           QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    config::DeploymentSettings::setShared(loaded.settings);
    app_core::request::NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
    app_lifecycle::AppLifecycle::shared().setState(app_lifecycle::AppLifecycleState::resumed);
    feed = std::make_unique<sim::MarketFeed>(*sim);
    QuoteService::shared().resetForTesting();
    (void)await(QuoteService::initialize(Env::dev));
    ASSERT_TRUE(test::waitUntil([] {
      for (MarketType m : {MarketType::hk, MarketType::sh, MarketType::us}) {
        const WebSocketChannel* ch = SocketManager::shared().channel(m);
        if (!ch || ch->state() != ChannelConnectionState::connected) return false;
      }
      return true;
    }));
    QuoteService::syncQuoteRightConf(kAllRealtime);
    for (qint64& window : windows) {
      if (window == 0 || !WindowManager::instance().readySubWindowIds().contains(window)) {
        window = openProbe();
        ASSERT_GT(window, 0);
        ASSERT_EQ(probe(window, "initialize"), true);
      }
      ASSERT_EQ(probe(window, "reset"), true);
    }
    ASSERT_TRUE(test::waitUntil([] { return QuoteMWHelper::shared()->relayObserverCount() == 0; }));
  }

  void TearDown() override {
    QuoteMWHelper::shared()->resetForTesting();
    QuoteService::shared().resetForTesting();
    HttpManager::shared().resetForTesting();
    test::drainEvents();
    feed.reset();
    app_core::request::NetworkEngine::setTrustedCaCertificates({});
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
    sim.reset();
  }

  static void TearDownTestSuite() { await(WindowManager::closeAllSubWindow()); }

  static qint64 openProbe() {
    WindowManager& manager = WindowManager::instance();
    const qint64 id = await(manager.createWindow(Json{{"type", "quote_probe"}}, WindowOptions{}));
    if (!test::waitUntil([&] { return manager.readySubWindowIds().contains(id); }, kStartTimeoutMs)) return 0;
    return id;
  }

  static Json probe(qint64 window, const char* name, Json data = Json::object()) {
    return await(WindowManager::instance().invokeMethod(
        WMethod{QString::fromLatin1(name), QStringLiteral("probe"), std::move(data)}, window));
  }

  static Json seen(qint64 window, const char* name) { return probe(window, "seen", Json{{"name", name}}); }

  static Json mainCall(qint64 from, const char* name, Json data) {
    return await(QuoteMWHelper::shared()->onCall(from, QString::fromLatin1(name), std::move(data)));
  }

  [[nodiscard]] bool holds(Market market, QStringList expected) {
    expected.sort();
    const bool ok = test::waitUntil([&] { return feed->subscriptionTexts(market) == expected; });
    if (!ok) {
      ADD_FAILURE() << "the feed holds " << feed->subscriptionTexts(market).join(QStringLiteral(" | ")).toStdString();
    }
    return ok;
  }

  std::unique_ptr<sim::Simulator> sim;
  std::unique_ptr<sim::MarketFeed> feed;
  static inline std::array<qint64, 2> windows{0, 0};
};

TEST_F(QuoteRelayTest, SubscriptionsAndContentRegisterAndPushesReachTheOwningWindowOnly) {
  const qint64 first = windows[0];
  const qint64 second = windows[1];
  // Two subscriptions and one content entry: three subscribers, in that order.
  ASSERT_EQ(probe(first, "observe",
                  Json{{"name", "a"},
                       {"subscriptions", maps({stock(MessageReqCmd::subscribeSnapshot, {"00700.hk"}),
                                               stock(MessageReqCmd::subscribeKline, {"00700.hk"},
                                                     SubscriberParams{{"klineType", KlineType::min5}})})},
                       {"content", maps({stock(MessageReqCmd::subscribeTrade, {"00005.hk"})})}}),
            true);
  ASSERT_EQ(probe(second, "observe",
                  Json{{"name", "b"}, {"subscriptions", maps({stock(MessageReqCmd::subscribeSnapshot, {"00388.hk"})})}}),
            true);
  ASSERT_TRUE(test::waitUntil([] { return QuoteMWHelper::shared()->relayObserverCount() == 2; }));
  const auto relays = QuoteService::shared().observerHub().container().all();
  bool sawThree = false;
  for (const auto& life : relays) {
    if (!life->observer) continue;
    const auto subs = life->observer->subscriptions();
    if (subs.size() != 3) continue;
    sawThree = true;
    EXPECT_EQ(subs[0].cmd, MessageReqCmd::subscribeSnapshot);
    EXPECT_EQ(subs[1].paramAs<KlineType>(QStringLiteral("klineType")), KlineType::min5);
    EXPECT_EQ(subs[2].cmd, MessageReqCmd::subscribeTrade);
    EXPECT_EQ(subs[2].symbols, QStringList{"00005.hk"});
  }
  EXPECT_TRUE(sawThree);
  ASSERT_TRUE(test::waitUntil([&] {
    const QString all = feed->subscriptionTexts(Market::hk).join(u'|');
    return all.contains(QStringLiteral("00700.hk")) && all.contains(QStringLiteral("00388.hk")) &&
           all.contains(QStringLiteral("00005.hk"));
  }));
  // The subscribe answers' first pushes.
  ASSERT_TRUE(test::waitUntil([&] { return !seen(first, "a")["pushes"].empty() && !seen(second, "b")["pushes"].empty(); }));
  const std::size_t firstBefore = seen(first, "a")["pushes"].size();
  const std::size_t secondBefore = seen(second, "b")["pushes"].size();

  // A push only window 1's observer matches: window 1 gets the frame as the
  // socket received it, decodes it into its own cache; window 2 gets nothing.
  sim::FeedSubscription target;
  for (const auto& s : feed->subscriptions(Market::hk)) {
    if (s.symbol.compare(QStringLiteral("00700.hk"), Qt::CaseInsensitive) == 0 && s.kind == FeedKind::snapshot) {
      target = s;
    }
  }
  const QByteArray frame = feed->frameFor(Market::hk, target, {{"time", "2024-01-02 09:31:00"}, {"last", 321.5}});
  sim->push(Market::hk, sim::SocketFrame::bytes(frame));
  ASSERT_TRUE(test::waitUntil([&] { return seen(first, "a")["pushes"].size() == firstBefore + 1; }));
  const Json push = seen(first, "a")["pushes"].back();
  EXPECT_EQ(push["cmd"], "MessageRespCmd.snapshot");
  EXPECT_EQ(QString::fromStdString(push["symbol"].get<std::string>()).toLower(), "00700.hk");
  EXPECT_EQ(push["origin"], frame.toHex().toStdString());
  EXPECT_EQ(probe(first, "last", Json{{"symbol", "00700.hk"}}), 321.5);
  // Frames sent back to back cross together and arrive in their order.
  std::vector<std::string> burst;
  for (const double last : {322.0, 323.0, 324.0}) {
    const QByteArray next = feed->frameFor(Market::hk, target, {{"time", "2024-01-02 09:32:00"}, {"last", last}});
    burst.push_back(next.toHex().toStdString());
    sim->push(Market::hk, sim::SocketFrame::bytes(next));
  }
  ASSERT_TRUE(test::waitUntil([&] { return seen(first, "a")["pushes"].size() == firstBefore + 4; }));
  const Json all = seen(first, "a")["pushes"];
  for (std::size_t i = 0; i < burst.size(); ++i) EXPECT_EQ(all[firstBefore + 1 + i]["origin"], burst[i]) << i;
  EXPECT_EQ(probe(first, "last", Json{{"symbol", "00700.hk"}}), 324.0);
  test::drainEvents();
  QTest::qWait(300);
  EXPECT_EQ(seen(second, "b")["pushes"].size(), secondBefore);

  // A quote reset reaches every sub-window observer with the socket's market.
  sim->push(Market::us, sim::SocketFrame::bytes(sim::feed_frames::quoteReset()));
  ASSERT_TRUE(test::waitUntil([&] { return !seen(first, "a")["resets"].empty() && !seen(second, "b")["resets"].empty(); }));
  EXPECT_EQ(seen(first, "a")["resets"], Json::array({utils::enumIndex(MarketType::us)}));
  EXPECT_EQ(seen(second, "b")["resets"], Json::array({utils::enumIndex(MarketType::us)}));

  // A push and a reset sent right after it on one socket arrive in that
  // order, though pushes are gathered per turn and a reset is not.
  sim->push(Market::hk, sim::SocketFrame::bytes(feed->frameFor(Market::hk, target, {{"time", "2024-01-02 09:33:00"}, {"last", 325.0}})));
  sim->push(Market::hk, sim::SocketFrame::bytes(sim::feed_frames::quoteReset()));
  ASSERT_TRUE(test::waitUntil([&] { return seen(first, "a")["resets"].size() == 2; }));
  const Json order = seen(first, "a")["order"];
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[order.size() - 2], "push") << order.dump();
  EXPECT_EQ(order.back(), "reset") << order.dump();
}

TEST_F(QuoteRelayTest, OneFrameForTwoObserversOfAWindowReachesEachOnce) {
  const qint64 first = windows[0];
  const Json sub = maps({stock(MessageReqCmd::subscribeSnapshot, {"00700.hk"})});
  ASSERT_EQ(probe(first, "observe", Json{{"name", "x"}, {"subscriptions", sub}}), true);
  ASSERT_EQ(probe(first, "observe", Json{{"name", "y"}, {"subscriptions", sub}}), true);
  ASSERT_TRUE(test::waitUntil([] { return QuoteMWHelper::shared()->relayObserverCount() == 2; }));
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0"}));
  ASSERT_TRUE(test::waitUntil([&] { return !seen(first, "x")["pushes"].empty() && !seen(first, "y")["pushes"].empty(); }));
  test::drainEvents();
  QTest::qWait(200);
  const std::size_t xBefore = seen(first, "x")["pushes"].size();
  const std::size_t yBefore = seen(first, "y")["pushes"].size();
  const QByteArray frame = feed->frameFor(Market::hk, feed->subscriptions(Market::hk).first(),
                                          {{"time", "2024-01-02 09:40:00"}, {"last", 330.5}});
  sim->push(Market::hk, sim::SocketFrame::bytes(frame));
  ASSERT_TRUE(test::waitUntil([&] {
    return seen(first, "x")["pushes"].size() == xBefore + 1 && seen(first, "y")["pushes"].size() == yBefore + 1;
  }));
  EXPECT_EQ(seen(first, "x")["pushes"].back()["origin"], frame.toHex().toStdString());
  EXPECT_EQ(seen(first, "y")["pushes"].back()["origin"], frame.toHex().toStdString());
  EXPECT_EQ(probe(first, "last", Json{{"symbol", "00700.hk"}}), 330.5);
  test::drainEvents();
  QTest::qWait(200);
  EXPECT_EQ(seen(first, "x")["pushes"].size(), xBefore + 1);
  EXPECT_EQ(seen(first, "y")["pushes"].size(), yBefore + 1);
}

TEST_F(QuoteRelayTest, UpdatesAndRemovalsChangeWhatTheServerHolds) {
  const qint64 first = windows[0];
  ASSERT_EQ(probe(first, "observe",
                  Json{{"name", "u"}, {"subscriptions", maps({stock(MessageReqCmd::subscribeSnapshot, {"00700.hk"})})}}),
            true);
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0"}));
  ASSERT_EQ(probe(first, "update",
                  Json{{"name", "u"}, {"subscriptions", maps({stock(MessageReqCmd::subscribeSnapshot, {"00005.hk"})})}}),
            true);
  ASSERT_TRUE(holds(Market::hk, {"1 00005.hk timeMode=0"}));
  EXPECT_EQ(QuoteMWHelper::shared()->relayObserverCount(), 1);
  ASSERT_EQ(probe(first, "drop", Json{{"name", "u"}}), true);
  ASSERT_TRUE(holds(Market::hk, {}));
  ASSERT_TRUE(test::waitUntil([] { return QuoteMWHelper::shared()->relayObserverCount() == 0; }));

  // A screen's listener changed in place keeps one relay observer.
  const auto listen = [&](QStringList symbols) {
    return probe(first, "listen",
                 Json{{"name", "l"}, {"subscriptions", maps({stock(MessageReqCmd::subscribeSnapshot, symbols)})}});
  };
  ASSERT_EQ(listen({"00700.hk"}), true);
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0"}));
  ASSERT_EQ(listen({"00700.hk", "00388.hk"}), true);
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0", "1 00388.hk timeMode=0"}));
  EXPECT_EQ(QuoteMWHelper::shared()->relayObserverCount(), 1);
  ASSERT_EQ(probe(first, "unlisten", Json{{"name", "l"}}), true);
  ASSERT_TRUE(holds(Market::hk, {}));
  ASSERT_TRUE(test::waitUntil([] { return QuoteMWHelper::shared()->relayObserverCount() == 0; }));
}

// A sub-window's user action opens the main window's action batch ahead of
// the registrations it relays; the call means nothing anywhere else.
TEST_F(QuoteRelayTest, ASubWindowsActionOpensTheMainWindowsBatch) {
  ObserverHub& hub = QuoteService::shared().observerHub();
  ASSERT_FALSE(hub.batchingAction());
  EXPECT_EQ(mainCall(windows[0], "batchAction", Json::object()), Json(""));
  EXPECT_TRUE(hub.batchingAction());
  hub.sendActionBatch();
  EXPECT_FALSE(hub.batchingAction());
}

// An observer registered several times, each time with other subscriptions:
// one removal takes the latest registration, so the server keeps what the
// earlier ones asked for, and so on back to the first.
TEST_F(QuoteRelayTest, OneRemovalTakesTheLatestRegistration) {
  const qint64 first = windows[0];
  QStringList symbols;
  for (int i = 1; i <= 6; ++i) symbols << QStringLiteral("0000%1.hk").arg(i);
  const auto snapshotOf = [](const QString& symbol) { return maps({stock(MessageReqCmd::subscribeSnapshot, {symbol})}); };
  ASSERT_EQ(probe(first, "observe", Json{{"name", "r"}, {"subscriptions", snapshotOf(symbols[0])}}), true);
  for (int i = 1; i < symbols.size(); ++i) {
    ASSERT_EQ(probe(first, "observeAgain", Json{{"name", "r"}, {"subscriptions", snapshotOf(symbols[i])}}), true);
  }
  const auto held = [&](int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i) texts << QStringLiteral("1 %1 timeMode=0").arg(symbols[i]);
    return texts;
  };
  ASSERT_TRUE(holds(Market::hk, held(6)));
  for (int left = 5; left >= 1; --left) {
    SCOPED_TRACE(left);
    ASSERT_EQ(probe(first, "removeOnce", Json{{"name", "r"}}), true);
    ASSERT_TRUE(holds(Market::hk, held(left)));
    EXPECT_EQ(QuoteMWHelper::shared()->relayObserverCount(), left);
  }
}

TEST_F(QuoteRelayTest, OnlyTheOwnerRemovesAndMalformedCallsFail) {
  const Json sub = maps({stock(MessageReqCmd::subscribeSnapshot, {"00700.hk"})});
  mainCall(7, "addObserver", Json{{"observerId", "x"}, {"subscriptions", sub}, {"autoSubscribe", true}});
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0"}));
  EXPECT_THROW(mainCall(8, "removeObserver", Json{{"observerId", "x"}}), std::exception);
  EXPECT_THROW(mainCall(8, "updateObserver", Json{{"observerId", "x"}, {"subscriptions", Json::array()}}),
               std::exception);
  EXPECT_EQ(QuoteMWHelper::shared()->relayObserverCount(), 1);
  // An unknown id is ignored.
  EXPECT_EQ(mainCall(7, "removeObserver", Json{{"observerId", "nobody"}}), "");

  Json outOfRange = sub;
  outOfRange[0]["cmdEnumIndex"] = 99;
  const std::vector<std::pair<const char*, Json>> malformed = {
      {"addObserver", Json::array()},
      {"addObserver", Json{{"subscriptions", sub}}},
      {"addObserver", Json{{"observerId", "y"}}},
      {"addObserver", Json{{"observerId", "y"}, {"subscriptions", outOfRange}}},
      {"addObserver", Json{{"observerId", "y"}, {"subscriptions", sub}, {"autoSubscribe", "yes"}}},
      {"onQuoteChanged", Json{{"observerId", "x"}, {"dispatcher", {{"cmdEnumIndex", 1}, {"marketEnumIndex", 9}, {"originData", ""}}}}},
      {"onQuoteChanged", Json{{"observerId", "x"}, {"dispatcher", {{"cmdEnumIndex", 1}, {"marketEnumIndex", 1}, {"originData", "中"}}}}},
      {"onQuoteResetRefresh", Json{{"observerId", "x"}, {"marketEnumIndex", -1}}},
      {"onConnectStatusChanged", Json{{"observerId", "x"}, {"marketEnumIndex", 1}, {"statusEnumIndex", 5}}},
      {"onQuoteChanges", Json{{"pushes", "x"}}},
      {"onQuoteChanges", Json{{"pushes", {{{"observerIds", {"x"}}, {"dispatcher", {{"cmdEnumIndex", 1}, {"marketEnumIndex", 9}, {"originData", ""}}}}}}}},
      {"onQuoteChanges", Json{{"pushes", {{{"observerIds", Json::array()}, {"dispatcher", {{"cmdEnumIndex", 1}, {"marketEnumIndex", 1}, {"originData", ""}}}}}}}},
      {"onQuoteChanges", Json{{"pushes", {{{"observerIds", {"x"}}, {"dispatcher", {{"cmdEnumIndex", 1}, {"marketEnumIndex", 1}, {"originData", "中"}}}}}}}},
  };
  for (const auto& [name, data] : malformed) {
    EXPECT_THROW(mainCall(7, name, data), std::exception) << name << " " << data.dump();
  }
  EXPECT_EQ(QuoteMWHelper::shared()->relayObserverCount(), 1);

  // The owner's window going away takes its relay observers and their subscriptions.
  QuoteMWHelper::shared()->removeWindow(7);
  EXPECT_EQ(QuoteMWHelper::shared()->relayObserverCount(), 0);
  ASSERT_TRUE(holds(Market::hk, {}));
}

TEST_F(QuoteRelayTest, RequestsAreSentByTheMainWindowAndForeignPathsRefused) {
  const qint64 first = windows[0];
  const Json answered =
      probe(first, "request", Json{{"type", "hk"}, {"path", "/v3/stock/quote"}, {"data", {{"symbols", {"00700.hk"}}}}});
  ASSERT_EQ(answered["ok"], true) << answered.dump();
  EXPECT_EQ(answered["status"], 200);
  EXPECT_EQ(answered["headers"], 0);  // nothing of the main window's exchange crosses but the answer
  ASSERT_EQ(sim->requests(QStringLiteral("/v3/stock/quote")).size(), 1);
  const auto sent = sim->requests(QStringLiteral("/v3/stock/quote")).first();
  EXPECT_TRUE(sim::quoteTokenProblem(sent.header("token"), QStringLiteral("/v3/stock/quote"), sim->secrets().quotePassword)
                  .isEmpty());

  // Without "type": the empty answer and nothing sent.
  const int before = static_cast<int>(sim->requests().size());
  EXPECT_EQ(mainCall(first, "requestByType", Json{{"request", {{"path", "/v3/stock/quote"}}}}), "");
  QUrl foreign = sim->baseUrl(sim::Service::foreign);
  foreign.setPath(QStringLiteral("/x"));
  for (const QString& path : {QStringLiteral("//") + foreign.authority() + QStringLiteral("/x"), foreign.toString(),
                              QStringLiteral("/v3/../x")}) {
    const Json refused = probe(first, "request", Json{{"type", "hk"}, {"path", path.toStdString()}});
    EXPECT_EQ(refused["ok"], false) << path.toStdString();
  }
  EXPECT_EQ(probe(first, "request", Json{{"type", "nope"}, {"path", "/v3/stock/quote"}})["ok"], false);
  EXPECT_EQ(static_cast<int>(sim->requests().size()), before);
}

// Last: it kills a window.
TEST_F(QuoteRelayTest, AKilledWindowsObserversLeaveAndTheirSubscriptionsAreWithdrawn) {
  const qint64 doomed = windows[0];
  const qint64 other = windows[1];
  ASSERT_EQ(probe(doomed, "observe",
                  Json{{"name", "k"}, {"subscriptions", maps({stock(MessageReqCmd::subscribeSnapshot, {"00700.hk"})})}}),
            true);
  ASSERT_EQ(probe(other, "observe",
                  Json{{"name", "o"}, {"subscriptions", maps({stock(MessageReqCmd::subscribeSnapshot, {"00005.hk"})})}}),
            true);
  ASSERT_TRUE(holds(Market::hk, {"1 00700.hk timeMode=0", "1 00005.hk timeMode=0"}));
  const qint64 pid = launcher::MultiWindowPlugin::hub()->processId(doomed);
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  ASSERT_TRUE(test::waitUntil([] { return QuoteMWHelper::shared()->relayObserverCount() == 1; }, kStartTimeoutMs));
  ASSERT_TRUE(holds(Market::hk, {"1 00005.hk timeMode=0"}));
  windows[0] = 0;
}

}  // namespace
}  // namespace qorvi::quote
