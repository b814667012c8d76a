// The market socket against the simulator, its timers on a fake clock: the
// heartbeat, the first frame, silence, the reconnect ladder, close codes, the
// lifecycle and the network.
#include "app/config/deployment_settings.h"
#include "app/quote/models/request/quote_requests.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine_p.h"
#include "app_lifecycle/app_lifecycle.h"
#include "clock/fake_clock.h"
#include "native_bridge/connectivity_platform.h"
#include "native_bridge/reachbility_manager.h"
#include "simulator/simulator_fixture.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::quote {
namespace {

using namespace std::chrono_literals;
using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;
using config::DeploymentSettings;
using native_bridge::ConnectivityType;
using native_bridge::ReachabilityReport;
using SWebSocketChannel = ChannelConnectionState;
using sim::Market;

class FakeConnectivityWebSocketChannel final : public native_bridge::ConnectivityPlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<ReachabilityReport>> checkConnectivity() override { co_return current; }
  streams::Stream<native_bridge::PlatformResult<ReachabilityReport>> onConnectivityChanged() override {
    return changes.stream();
  }
  void report(ReachabilityReport r) {
    current = r;
    changes.add(r);
  }

  native_bridge::PlatformResult<ReachabilityReport> current = ReachabilityReport{ConnectivityType::wifi};
  streams::PublishSubject<native_bridge::PlatformResult<ReachabilityReport>> changes;
};

class WebSocketChannelTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    auto loaded = DeploymentSettings::fromJsonText(json::toBytes(sim->localSettings()), sim->stateDir(),
                                                   QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    DeploymentSettings::setShared(loaded.settings);
    QuoteService::shared().resetForTesting();
    QuoteService::shared().initialize(
        Env::prod, ConnectHeaders{{QStringLiteral("X-Device-Code"), QStringLiteral("device-7")},
                                  {QStringLiteral("X-ENV-Type"), QStringLiteral("prod")}});
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
    app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
    app_core::QORVLog::logger().setOutput([this](app_core::LogLevel, const QString& line) { logs << line; });
  }

  void TearDown() override {
    channel.reset();
    qorvi::test::drainEvents();
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
    app_core::QORVLog::logger().reset();
    QuoteService::shared().resetForTesting();
    DeploymentSettings::setShared(DeploymentSettings::defaults());
    SimulatorFixture::TearDown();
  }

  void makeChannel() {
    WebSocketChannel::Callbacks callbacks;
    callbacks.onOpen = [this] { ++opens; };
    callbacks.onMessage = [this](const QByteArray& frame) { frames.push_back(frame); };
    callbacks.onError = [this](const QString& message) { errors << message; };
    callbacks.onStateChanged = [this](SWebSocketChannel state) { states.push_back(state); };
    channel = std::make_unique<WebSocketChannel>(getSocketUrl(Env::prod, MarketType::hk), callbacks,
                                                 WebSocketChannel::Services{&fake, nullptr, &reachability});
    qorvi::test::drainEvents();  // the first network reading
  }

  // Connects and waits for the heartbeat's answer.
  void connectAndWait() {
    channel->startConnect();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
  }

  [[nodiscard]] qint64 reconnectDelay() const {
    EXPECT_TRUE(channel->reconnectPending());
    return fake.nextDue().value_or(-1) - fake.monotonicMs();
  }

  [[nodiscard]] int handshakes() const { return static_cast<int>(sim->handshakes(Market::hk).size()); }

  [[nodiscard]] QList<sim::SocketRequest> heartbeats() const {
    QList<sim::SocketRequest> out;
    for (const auto& r : sim->socketRequests(Market::hk)) {
      if (r.command == 0) out << r;
    }
    return out;
  }

  clock::FakeClock fake;
  clock::ScopedDefaultClock scopedClock{fake};
  std::shared_ptr<FakeConnectivityWebSocketChannel> platform = std::make_shared<FakeConnectivityWebSocketChannel>();
  native_bridge::ReachbilityManager reachability{platform};
  std::unique_ptr<WebSocketChannel> channel;
  int opens = 0;
  std::vector<QByteArray> frames;
  QStringList errors;
  std::vector<SWebSocketChannel> states;
  QStringList logs;
};

TEST_F(WebSocketChannelTest, HeartbeatGoesOutBeforeAnyFrameAndTheFirstFrameConnects) {
  sim->setSilent(Market::hk, true);
  makeChannel();
  channel->startConnect();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return heartbeats().size() == 1; }));
  EXPECT_EQ(channel->state(), SWebSocketChannel::connecting);
  EXPECT_EQ(opens, 0);

  const sim::SocketHandshake handshake = sim->handshakes(Market::hk).front();
  EXPECT_EQ(handshake.path, QStringLiteral("/websocket"));
  EXPECT_EQ(handshake.header("X-Device-Code"), QByteArray("device-7"));
  EXPECT_EQ(handshake.header("X-ENV-Type"), QByteArray("prod"));
  const Json hb = heartbeats().front().json.value_or(Json());
  EXPECT_EQ(hb["heartBeat"], "heartBeat");
  EXPECT_EQ(hb["version"], "1.0.0");

  // A text frame is a sign of life only.
  sim->push(Market::hk, sim::SocketFrame::text(QStringLiteral(R"({"code":"0"})")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(states, (std::vector<SWebSocketChannel>{SWebSocketChannel::connecting, SWebSocketChannel::connected}));

  sim->push(Market::hk, sim::SocketFrame::bytes(sim::protocolOnlyFrame("1001")));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return frames.size() == 1; }));
  EXPECT_EQ(frames.front(), sim::protocolOnlyFrame("1001"));
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(logs.contains(QStringLiteral("[VERBOSE] Connection enabled: ") + channel->url()) ||
              logs.filter(QStringLiteral("Connection enabled: ")).size() == 1);
}

TEST_F(WebSocketChannelTest, FramesSentWhileConnectingGoOutInOrderOnceTheHandshakeCompletes) {
  sim->setSilent(Market::hk, true);
  makeChannel();
  channel->startConnect();
  const SnapshotSubscribe a(true, MarketType::hk, {"00700.hk"});
  const SnapshotSubscribe b(true, MarketType::hk, {"00005.hk"});
  channel->sendMessage(a.toJsonString());
  channel->sendMessage(b.toJsonString());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->socketRequests(Market::hk).size() == 3; }));
  const auto requests = sim->socketRequests(Market::hk);
  EXPECT_EQ(requests[0].command, 0);
  EXPECT_EQ(requests[1].text, a.toJsonString());
  EXPECT_EQ(requests[2].text, b.toJsonString());
}

TEST_F(WebSocketChannelTest, WithoutAnyFrameTheSecondTickReconnects) {
  sim->setSilent(Market::hk, true);
  makeChannel();
  channel->startConnect();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return heartbeats().size() == 1; }));
  fake.advance(20000ms);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return heartbeats().size() == 2; }));
  EXPECT_EQ(handshakes(), 1);
  fake.advance(19999ms);
  qorvi::test::drainEvents();
  EXPECT_EQ(handshakes(), 1);
  fake.advance(1ms);  // 40 s after the first check
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return handshakes() == 2; }));
  EXPECT_EQ(channel->reconnectAttempts(), 0);
  // The replaced socket was closed as the client's own decision.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !sim->socketCloses(Market::hk).isEmpty(); }));
  EXPECT_EQ(sim->socketCloses(Market::hk).front().code, std::optional<quint16>(4000));
}

TEST_F(WebSocketChannelTest, RefusedConnectsClimbTheLadderAndAFrameResetsIt) {
  sim->refuseHandshakes(Market::hk, 125);
  makeChannel();
  channel->startConnect();
  for (int attempt = 1; attempt <= 125; ++attempt) {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->reconnectAttempts() == attempt; })) << attempt;
    EXPECT_EQ(sim->refusedHandshakes(Market::hk), attempt);
    EXPECT_EQ(reconnectDelay(), attempt < 120 ? 2000 : 4000) << attempt;
    fake.advance(std::chrono::milliseconds(reconnectDelay()));
  }
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
  EXPECT_EQ(channel->reconnectAttempts(), 0);
  EXPECT_EQ(errors.size(), 125);  // one per failure, no double counting

  sim->dropSockets(Market::hk);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->reconnectAttempts() == 1; }));
  EXPECT_EQ(reconnectDelay(), 2000);
}

TEST_F(WebSocketChannelTest, ServerCloseWith4000WaitsForTheKeepAlive) {
  makeChannel();
  connectAndWait();  // last frame at 0
  sim->closeSockets(Market::hk, 4000, QStringLiteral("bye"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::closed; }));
  EXPECT_FALSE(channel->reconnectPending());
  EXPECT_TRUE(channel->keepAliveRunning());
  fake.advance(20000ms);
  qorvi::test::drainEvents();
  EXPECT_EQ(handshakes(), 1);
  EXPECT_TRUE(logs.filter(QStringLiteral("Connection closed, cannot send message")).size() == 1);
  fake.advance(20000ms);  // 40 s after the last frame
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
  EXPECT_EQ(handshakes(), 2);
  EXPECT_EQ(logs.filter(QStringLiteral("The connection has been closed: 4000 bye")).size(), 1);
}

TEST_F(WebSocketChannelTest, AnyOtherEndReconnectsAfterTwoSeconds) {
  const std::vector<std::pair<const char*, std::function<void(sim::Simulator&)>>> ends = {
      {"close 1011", [](sim::Simulator& s) { s.closeSockets(Market::hk, 1011); }},
      {"close 1001", [](sim::Simulator& s) { s.closeSockets(Market::hk, 1001); }},
      {"drop", [](sim::Simulator& s) { s.dropSockets(Market::hk); }},
  };
  makeChannel();
  for (const auto& [name, end] : ends) {
    SCOPED_TRACE(name);
    connectAndWait();
    const int before = handshakes();
    const std::size_t errorsBefore = static_cast<std::size_t>(errors.size());
    end(*sim);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->reconnectAttempts() == 1; }));
    EXPECT_EQ(reconnectDelay(), 2000);
    EXPECT_LE(static_cast<std::size_t>(errors.size()), errorsBefore + 1);
    fake.advance(1999ms);
    qorvi::test::drainEvents();
    EXPECT_EQ(handshakes(), before);
    fake.advance(1ms);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
    EXPECT_EQ(handshakes(), before + 1);
    EXPECT_EQ(channel->reconnectAttempts(), 0);
  }
}

TEST_F(WebSocketChannelTest, ReplacingALiveSocketClosesItWith4000) {
  makeChannel();
  connectAndWait();
  channel->startConnect();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !sim->socketCloses(Market::hk).isEmpty(); }));
  EXPECT_EQ(sim->socketCloses(Market::hk).front().code, std::optional<quint16>(4000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
  EXPECT_EQ(sim->connectionCount(Market::hk), 1);
}

TEST_F(WebSocketChannelTest, OnlyPausedOrDetachedCloseTheSocket) {
  makeChannel();
  connectAndWait();
  for (const auto state : {AppLifecycleState::inactive, AppLifecycleState::hidden}) {
    AppLifecycle::shared().setState(state);
    qorvi::test::drainEvents();
    EXPECT_EQ(channel->state(), SWebSocketChannel::connected);
  }
  // Errors while another window has the focus still reconnect.
  sim->dropSockets(Market::hk);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->reconnectPending(); }));
  fake.advance(2000ms);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
  const int connected = handshakes();

  AppLifecycle::shared().setState(AppLifecycleState::paused);
  EXPECT_EQ(channel->state(), SWebSocketChannel::closed);
  EXPECT_FALSE(channel->keepAliveRunning());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->socketCloses(Market::hk).size() == 2; }));
  EXPECT_EQ(sim->socketCloses(Market::hk).back().code, std::optional<quint16>(4000));
  fake.advance(60000ms);
  qorvi::test::drainEvents();
  EXPECT_EQ(handshakes(), connected);

  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
  EXPECT_EQ(handshakes(), connected + 1);
  // Resumed again while connected keeps the socket.
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  qorvi::test::drainEvents();
  EXPECT_EQ(handshakes(), connected + 1);
  EXPECT_EQ(logs.filter(QStringLiteral("App status changes: AppLifecycleState.paused")).size(), 1);
}

// The system's CAs are read on a pool thread at start: a connect asked for
// meanwhile opens once they are there, without the window waiting for them,
// and what was sent in between goes out after the heartbeat, in order; a
// socket closed meanwhile never opens.
TEST_F(WebSocketChannelTest, AConnectAskedWhileTheSystemCasAreReadOpensOnceTheyAreThere) {
  sim->setSilent(Market::hk, true);
  makeChannel();
  app_core::request::detail::holdCaWaitersForTesting(true);
  channel->startConnect();
  const SnapshotSubscribe a(true, MarketType::hk, {"00700.hk"});
  channel->sendMessage(a.toJsonString());
  qorvi::test::drainEvents();
  EXPECT_EQ(channel->state(), SWebSocketChannel::connecting);
  EXPECT_EQ(handshakes(), 0);

  app_core::request::detail::holdCaWaitersForTesting(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->socketRequests(Market::hk).size() == 2; }));
  EXPECT_EQ(sim->socketRequests(Market::hk)[0].command, 0);
  EXPECT_EQ(sim->socketRequests(Market::hk)[1].text, a.toJsonString());
  EXPECT_EQ(handshakes(), 1);

  app_core::request::detail::holdCaWaitersForTesting(true);
  channel->startConnect();
  AppLifecycle::shared().setState(AppLifecycleState::paused);
  EXPECT_EQ(channel->state(), SWebSocketChannel::closed);
  app_core::request::detail::holdCaWaitersForTesting(false);
  qorvi::test::drainEvents(10);
  EXPECT_EQ(handshakes(), 1);
}

// A reconnect armed before the application paused waits for it to resume,
// whichever way the pending connect was armed (a lost connection, or an
// offline re-check).
TEST_F(WebSocketChannelTest, APendingReconnectWaitsWhilePausedOrDetached) {
  makeChannel();
  for (const auto state : {AppLifecycleState::paused, AppLifecycleState::detached}) {
    for (const bool offline : {false, true}) {
      SCOPED_TRACE(testing::Message() << app_lifecycle::textForm(state).toStdString() << (offline ? " offline" : ""));
      connectAndWait();
      if (offline) platform->report({ConnectivityType::none});
      sim->dropSockets(Market::hk);
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->reconnectPending(); }));
      const int before = handshakes();
      if (offline) platform->current = ReachabilityReport{ConnectivityType::wifi};  // back, unannounced
      AppLifecycle::shared().setState(state);
      fake.advance(2000ms);
      qorvi::test::drainEvents();
      fake.advance(60000ms);
      qorvi::test::drainEvents();
      EXPECT_EQ(handshakes(), before);
      EXPECT_NE(channel->state(), SWebSocketChannel::connected);

      AppLifecycle::shared().setState(AppLifecycleState::resumed);
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
      EXPECT_EQ(handshakes(), before + 1);
    }
  }
}

TEST_F(WebSocketChannelTest, OfflineRefusesAndAnyNetworkKindConnects) {
  makeChannel();
  connectAndWait();
  platform->report({ConnectivityType::none});
  sim->dropSockets(Market::hk);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::closed; }));
  EXPECT_EQ(channel->reconnectAttempts(), 0);
  fake.advance(10000ms);  // re-checks find the network still down
  qorvi::test::drainEvents();
  EXPECT_EQ(handshakes(), 1);

  platform->report({ConnectivityType::ethernet});
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
  EXPECT_EQ(handshakes(), 2);
  EXPECT_EQ(logs.filter(QStringLiteral("NetworkStatus did changed: [ethernet]")).size(), 1);
}

TEST_F(WebSocketChannelTest, AMissedRecoveryEventIsCaughtByTheNextCheck) {
  makeChannel();
  connectAndWait();
  platform->report({ConnectivityType::none});
  sim->dropSockets(Market::hk);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::closed; }));
  platform->current = ReachabilityReport{ConnectivityType::vpn};  // no change event
  fake.advance(2000ms);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
  EXPECT_EQ(handshakes(), 2);
}

TEST_F(WebSocketChannelTest, SendingBeforeTheFirstConnectDoesNothing) {
  makeChannel();
  logs.clear();
  channel->sendMessage(HeartBeatReq().toJsonString());
  qorvi::test::drainEvents();
  EXPECT_EQ(channel->state(), SWebSocketChannel::none);
  EXPECT_TRUE(logs.isEmpty()) << logs.join(u'\n').toStdString();
  EXPECT_EQ(handshakes(), 0);
}

TEST_F(WebSocketChannelTest, AThrowingOwnerDoesNotStopTheReconnect) {
  makeChannel();
  channel.reset();
  WebSocketChannel::Callbacks callbacks;
  callbacks.onError = [](const QString&) { throw std::runtime_error("statistics not ready"); };
  channel = std::make_unique<WebSocketChannel>(getSocketUrl(Env::prod, MarketType::hk), callbacks,
                                               WebSocketChannel::Services{&fake, nullptr, &reachability});
  sim->refuseHandshakes(Market::hk, 1);
  channel->startConnect();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->reconnectPending(); }));
  EXPECT_EQ(channel->state(), SWebSocketChannel::closed);
  fake.advance(2000ms);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
}

TEST_F(WebSocketChannelTest, NeitherThePasswordNorATokenIsLogged) {
  makeChannel();
  connectAndWait();
  channel->sendMessage(SnapshotSubscribe(true, MarketType::hk, {"00700.hk"}).toJsonString());
  channel->sendMessage(KlineSubscribe(true, MarketType::hk, {"00700.hk"}).toJsonString());
  sim->push(Market::hk, sim::SocketFrame::bytes(sim::protocolOnlyFrame("1001")));
  fake.advance(20000ms);
  sim->dropSockets(Market::hk);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->reconnectPending(); }));
  fake.advance(2000ms);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return channel->state() == SWebSocketChannel::connected; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return handshakes() == 2 && !heartbeats().isEmpty() &&
                                            heartbeats().back().connection != heartbeats().front().connection; }));

  const QString password = sim->secrets().quotePassword;
  const QRegularExpression token(QStringLiteral("&[0-9a-f]{32}&"));
  ASSERT_GE(logs.filter(QStringLiteral("Sending a message: ")).size(), 4);
  for (const QString& line : logs) {
    EXPECT_FALSE(line.contains(password)) << line.toStdString();
    EXPECT_FALSE(token.match(line).hasMatch()) << line.toStdString();
  }
  // The requests themselves did carry their tokens.
  EXPECT_TRUE(token.match(sim->socketRequests(Market::hk).back().text).hasMatch());
}

TEST(SocketUrlTest, EnvironmentPicksTheTierAndMainlandSharesOneHost) {
  Json doc = {{"marketData",
               {{"test", {{"sockets", {{"hk", "hk.test:9001"}, {"us", "us.test"}, {"hs", "hs.test"}}}}},
                {"prod", {{"sockets", {{"hk", "hk.prod"}, {"us", "us.prod"}, {"hs", "hs.prod:443"}}}}}}}};
  auto loaded = DeploymentSettings::fromJsonText(json::toBytes(doc), QString(), QStringLiteral("test"));
  ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
  DeploymentSettings::setShared(loaded.settings);
  EXPECT_EQ(getSocketUrl(Env::uat, MarketType::hk), QStringLiteral("wss://hk.test:9001/websocket"));
  EXPECT_EQ(getSocketUrl(Env::dev, MarketType::hk), getSocketUrl(Env::uat, MarketType::hk));
  EXPECT_EQ(getSocketUrl(Env::prod, MarketType::sz), QStringLiteral("wss://hs.prod:443/websocket"));
  EXPECT_EQ(getSocketUrl(Env::prod, MarketType::sh), getSocketUrl(Env::prod, MarketType::sz));
  EXPECT_EQ(getSocketUrl(Env::sit, MarketType::us), QStringLiteral("wss://us.test/websocket"));
  EXPECT_EQ(getSocketUrl(Env::prod, MarketType::unknown), QString());
  DeploymentSettings::setShared(DeploymentSettings::defaults());
}

}  // namespace
}  // namespace qorvi::quote
