#include "push_fixture.h"

#include "app/core/utils/socket_status_detector.h"
#include "simulator/mqtt_broker.h"
#include "simulator/scripted_mqtt_peer.h"
#include "storage/preferences.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QUuid>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qorvi::core::ptest {
namespace {

using sim::MqttBroker;
using sim::ScriptedMqttPeer;
using test::waitUntil;

const QString kDeviceUser = QStringLiteral("device-0f1e2d3c");
const QString kDevicePassword = QStringLiteral("device-digest");
const QString kTopic = QStringLiteral("/rirozivir/notifications/announces");

class MosquittoChannelTest : public PushFixture {
protected:
  void SetUp() override {
    PushFixture::SetUp();
    _broker = std::make_unique<MqttBroker>(_dir.file(QStringLiteral("broker")));
    QString error;
    ASSERT_TRUE(_broker->start(&error)) << error.toStdString();
    ASSERT_TRUE(_broker->addUser(kDeviceUser, kDevicePassword, &error)) << error.toStdString();
    pointAt(_broker->port());
  }
  void TearDown() override {
    PushFixture::TearDown();
    _broker.reset();
  }
  void publish(const QString& topic, const QByteArray& payload) {
    QString error;
    ASSERT_TRUE(_broker->publish(topic, payload, 2, false, &error)) << error.toStdString();
  }

  std::unique_ptr<MqttBroker> _broker;
};

TEST_F(MosquittoChannelTest, ParkedTopicsAreSentAfterConnectingAndEveryCallbackHearsEachPushOnceInOrder) {
  QStringList heard;
  TopicHandler first = MessageService::instance().addSubscriber(kTopic, [&](const QString& t) { heard << "1:" + t; });
  TopicHandler second = MessageService::instance().addSubscriber(kTopic, [&](const QString& t) { heard << "2:" + t; });
  ASSERT_NE(channel(), nullptr);
  EXPECT_EQ(statusOf(kTopic), TopicStatus::beforeSubscribe);

  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil([] { return statusOf(kTopic) == TopicStatus::subscribed; }));
  EXPECT_TRUE(MqttStatusDetector::instance().value());

  publish(kTopic, "推送一");
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
  EXPECT_EQ(heard, (QStringList{"1:推送一", "2:推送一"}));

  // One callback left: the subscription stays.
  first.dispose();
  first.dispose();
  EXPECT_TRUE(channel()->hasSubscriber(kTopic));
  publish(kTopic, "two");
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 3; }));
  EXPECT_EQ(heard.last(), "2:two");

  // None left: unsubscribed, and a later push reaches nobody.
  second.dispose();
  EXPECT_FALSE(channel()->hasSubscriber(kTopic));
  EXPECT_FALSE(MessageService::instance().hasTopic(kTopic));
  publish(kTopic, "three");
  test::drainEvents(20);
  EXPECT_FALSE(waitUntil([&] { return heard.size() > 3; }, 400));
}

TEST_F(MosquittoChannelTest, TheSameCallbackTwiceGivesTwoHandlesAndOneEntry) {
  const MessageCallback cb = makeMessageCallback([](const QString&) {});
  TopicHandler a = MessageService::instance().addSubscriber(kTopic, cb);
  TopicHandler b = MessageService::instance().addSubscriber(kTopic, cb);
  EXPECT_EQ(MessageService::instance().callbackCount(kTopic), 1);
  a.dispose();
  EXPECT_FALSE(MessageService::instance().hasTopic(kTopic));
  b.dispose();          // already gone: nothing
  TopicHandler{}.dispose();  // never set: nothing
}

TEST_F(MosquittoChannelTest, TheSamePasswordTwiceConnectsOnce) {
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil(&PushFixture::connected));
  MqttChannel* before = channel();
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  test::drainEvents();
  EXPECT_EQ(channel(), before);
  EXPECT_EQ(channel()->attemptCount(), 1);
}

TEST_F(MosquittoChannelTest, ABrokerRestartOnTheSamePortGetsEveryTopicBackAndPushesArrive) {
  QStringList heard;
  const QString user = QStringLiteral("/rirozivir/notifications/users/abc");
  auto h1 = MessageService::instance().addSubscriber(kTopic, [&](const QString& t) { heard << t; });
  auto h2 = MessageService::instance().addSubscriber(user, [&](const QString& t) { heard << t; });
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil([&] { return statusOf(kTopic) == TopicStatus::subscribed && statusOf(user) == TopicStatus::subscribed; }));

  QString error;
  ASSERT_TRUE(_broker->restart(&error)) << error.toStdString();
  ASSERT_TRUE(waitUntil([] { return !MqttStatusDetector::instance().value(); }));
  ASSERT_TRUE(waitUntil([&] { return statusOf(kTopic) == TopicStatus::subscribed && statusOf(user) == TopicStatus::subscribed; },
                        15000));
  publish(user, "after restart");
  ASSERT_TRUE(waitUntil([&] { return heard.contains("after restart"); }));
  h1.dispose();
  h2.dispose();
}

TEST_F(MosquittoChannelTest, AClientDroppedByTheBrokerReconnectsAndSubscribesAgain) {
  QStringList heard;
  auto h = MessageService::instance().addSubscriber(kTopic, [&](const QString& t) { heard << t; });
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil([] { return statusOf(kTopic) == TopicStatus::subscribed; }));
  const int attempts = channel()->attemptCount();
  QString error;
  ASSERT_TRUE(_broker->dropClient(channel()->clientId(), &error)) << error.toStdString();
  ASSERT_TRUE(waitUntil([&] { return channel()->attemptCount() > attempts; }));
  ASSERT_TRUE(waitUntil([] { return statusOf(kTopic) == TopicStatus::subscribed && connected(); }, 8000));
  publish(kTopic, "back");
  ASSERT_TRUE(waitUntil([&] { return heard.contains("back"); }));
  h.dispose();
}

class ScriptedChannelTest : public PushFixture {
protected:
  void SetUp() override {
    PushFixture::SetUp();
    ASSERT_TRUE(_peer.listen());
    _peer.expectedPassword = kDevicePassword;
    pointAt(_peer.port());
  }
  ScriptedMqttPeer _peer;
};

TEST_F(ScriptedChannelTest, ConnectsAsMqtt31WithACleanSessionAndAStoredClientId) {
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil(&PushFixture::connected));
  ASSERT_EQ(_peer.connects().size(), 1);
  const auto& c = _peer.connects().first();
  EXPECT_EQ(c.protocolName, "MQIsdp");
  EXPECT_EQ(c.level, 3);
  EXPECT_TRUE(c.cleanSession);
  EXPECT_FALSE(c.hasWill);
  EXPECT_EQ(c.keepAlive, 10);
  EXPECT_EQ(c.user, kDeviceUser);
  EXPECT_TRUE(c.passwordMatched);
  auto prefs = AppStorage::instance().preferences().value();
  EXPECT_EQ(prefs->getString(MqttChannel::kClientIdKey).value_or(QString()), c.clientId);
  EXPECT_EQ(QUuid::fromString(c.clientId).version(), QUuid::Random);
}

TEST_F(ScriptedChannelTest, CredentialsGivenWhileTheDeviceConnectionIsStillConnectingWin) {
  _peer.connackDelayMs = -1;  // the device connection hangs before CONNACK
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil([&] { return _peer.connects().size() == 1; }));
  EXPECT_EQ(channel()->state(), MqttChannel::State::connecting);

  _peer.connackDelayMs = 0;
  _peer.expectedPassword = QStringLiteral("user-session");
  MessageService::instance().setUserInfo(QStringLiteral("13800000000"), QStringLiteral("other-session"));
  MessageService::instance().setUserInfo(QStringLiteral("13800000000"), QStringLiteral("user-session"));
  ASSERT_TRUE(waitUntil(&PushFixture::connected));
  EXPECT_EQ(_peer.connects().last().user, "13800000000");
  EXPECT_TRUE(_peer.connects().last().passwordMatched);
}

TEST_F(ScriptedChannelTest, ARefusedConnackIsNotTriedAgainUntilNewCredentials) {
  for (int code : {4, 5}) {
    SCOPED_TRACE(code);
    resetPush();
    _peer.connackCode = code;
    const int before = _peer.connects().size();
    MessageService::instance().setUserInfo(kDeviceUser, QStringLiteral("wrong-%1").arg(code));
    ASSERT_TRUE(waitUntil([&] { return channel() && channel()->isRefused(); }));
    EXPECT_FALSE(waitUntil([&] { return _peer.connects().size() > before + 1; }, 2500));
    EXPECT_FALSE(MqttStatusDetector::instance().value());
    channel()->retryNow();  // connectivity returning changes nothing either
    test::drainEvents();
    EXPECT_EQ(_peer.connects().size(), before + 1);
  }
  _peer.connackCode = 0;
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil(&PushFixture::connected));
}

TEST_F(ScriptedChannelTest, ARefusedSubscriptionIsSentAgainOnTheNextConnection) {
  _peer.refuseSubscriptions = true;
  auto h = MessageService::instance().addSubscriber(kTopic, [](const QString&) {});
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil([&] { return _peer.subscriptions().size() == 1; }));
  test::drainEvents(10);
  ASSERT_TRUE(waitUntil([] { return statusOf(kTopic) == TopicStatus::beforeSubscribe; }));
  _peer.refuseSubscriptions = false;
  _peer.dropClient();
  ASSERT_TRUE(waitUntil([] { return statusOf(kTopic) == TopicStatus::subscribed; }, 8000));
  EXPECT_EQ(_peer.subscriptions(), (QStringList{kTopic, kTopic}));
  h.dispose();
}

TEST_F(ScriptedChannelTest, ASubscriptionInFlightWhenTheConnectionDropsIsSentAgain) {
  _peer.answerSubscriptions = false;
  auto h = MessageService::instance().addSubscriber(kTopic, [](const QString&) {});
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil([&] { return _peer.subscriptions().size() == 1; }));
  EXPECT_EQ(statusOf(kTopic), TopicStatus::subscribing);
  _peer.answerSubscriptions = true;
  _peer.dropClient();
  ASSERT_TRUE(waitUntil([] { return statusOf(kTopic) == TopicStatus::subscribed; }, 8000));
  EXPECT_EQ(_peer.connectionCount(), 2);
  h.dispose();
}

TEST_F(ScriptedChannelTest, CloseWhileConnectedForgetsTheClientIdButNotOnANeverConnectedChannel) {
  // Never connected: close changes nothing.
  _peer.connackDelayMs = -1;
  MessageService::instance().setUserInfo(kDeviceUser, QStringLiteral("p1"));
  ASSERT_TRUE(waitUntil([&] { return _peer.connects().size() == 1; }));
  MqttChannel* hanging = channel();
  const QString id = _peer.connects().first().clientId;
  MqttChannel::close();
  EXPECT_EQ(channel(), hanging);
  _peer.connackDelayMs = 0;
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil(&PushFixture::connected));
  EXPECT_EQ(_peer.connects().last().clientId, id);

  // Connected: close lets the channel go; the next connection has a new identifier.
  auto h = MessageService::instance().addSubscriber(kTopic, [](const QString&) {});
  MqttChannel::close();
  EXPECT_EQ(channel(), nullptr);
  MessageService::instance().setUserInfo(kDeviceUser, QStringLiteral("p2"));
  ASSERT_TRUE(waitUntil([&] { return _peer.connects().size() == 3; }));
  EXPECT_NE(_peer.connects().last().clientId, id);
  h.dispose();
}

TEST_F(ScriptedChannelTest, APayloadThatIsNotUtf8IsDroppedAndReportedAndTheNextArrives) {
  QStringList reports;
  ErrorGuard::instance().setReporter([&](const ErrorReport& r) { reports << r.message(); });
  QStringList heard;
  auto h = MessageService::instance().addSubscriber(kTopic, [&](const QString& t) { heard << t; });
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil([] { return statusOf(kTopic) == TopicStatus::subscribed; }));
  _peer.publish(kTopic, QByteArray("\xff\xfe bad", 6));
  _peer.publish(QStringLiteral("/not/subscribed"), "stray");
  // Over the size limit: refused before it is decoded; at the limit: delivered.
  _peer.publish(kTopic, QByteArray(48 * 1024 * 1024, 'a'));
  _peer.publish(kTopic, QByteArray(MqttChannel::kMaxPayloadBytes, 'b'));
  _peer.publish(kTopic, "good");
  ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }, 20000));
  EXPECT_EQ(heard.first().size(), MqttChannel::kMaxPayloadBytes);
  EXPECT_EQ(heard.last(), "good");
  ASSERT_EQ(reports.size(), 2);
  EXPECT_TRUE(reports.first().contains("not UTF-8"));
  EXPECT_TRUE(reports.last().contains(QStringLiteral("50331648 bytes"))) << reports.last().toStdString();
  ErrorGuard::instance().clearReporter();
  h.dispose();
}

TEST_F(ScriptedChannelTest, ABrokerDownAtStartIsRetriedAndReachedAtOnceWhenConnectivityReturns) {
  // The port stays bound, not listening, while the broker is down: connects
  // are refused and no other test's server can take it meanwhile.
  const int held = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(held, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const quint16 port = ntohs(address.sin_port);
  pointAt(port);
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  // Between two attempts, so the next one is the retry's and not one under way.
  ASSERT_TRUE(waitUntil([] { return channel() && channel()->attemptCount() >= 2 && channel()->retryPending(); }, 8000));
  ScriptedMqttPeer late;
  late.expectedPassword = kDevicePassword;
  ::close(held);
  ASSERT_TRUE(late.listen(port));
  channel()->retryNow();
  ASSERT_TRUE(waitUntil(&PushFixture::connected, 1500));
  EXPECT_TRUE(late.connects().last().passwordMatched);
}

TEST_F(ScriptedChannelTest, AnUnresolvableHostIsLookedUpAsideAndRetried) {
  pointAt(_peer.port(), QStringLiteral("push.qorvi-test.invalid"));
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  EXPECT_EQ(channel()->state(), MqttChannel::State::connecting);  // not resolved inside the call
  ASSERT_TRUE(waitUntil([] { return channel() && channel()->attemptCount() >= 2; }, 6000));
  EXPECT_NE(channel()->state(), MqttChannel::State::connected);
}

// A quiet connection wakes the channel for its pings only: the first comes a
// keep-alive after connecting, and the connection stays up past it.
TEST_F(ScriptedChannelTest, AQuietConnectionIsCheckedOnlyWhenItsPingIsDue) {
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil(&PushFixture::connected));
  QElapsedTimer sinceConnected;
  sinceConnected.start();
  waitUntil([] { return false; }, 3000);  // quiet: nothing to check yet
  EXPECT_EQ(channel()->keepAliveChecks(), 0);
  EXPECT_EQ(_peer.pingCount(), 0);
  ASSERT_TRUE(waitUntil([&] { return _peer.pingCount() >= 1; }, 15000));
  const qint64 pingedAfter = sinceConnected.elapsed();
  EXPECT_GE(pingedAfter, (MqttChannel::kKeepAliveSeconds - 1) * 1000);
  EXPECT_LE(pingedAfter, (MqttChannel::kKeepAliveSeconds + 2) * 1000);
  waitUntil([] { return false; }, 500);
  EXPECT_LE(channel()->keepAliveChecks(), 2);
  EXPECT_TRUE(connected());
  EXPECT_EQ(_peer.connectionCount(), 1);
}

TEST_F(ScriptedChannelTest, ASilentPingEndsTheConnectionAndItReconnects) {
  _peer.answerPings = false;
  MessageService::instance().setUserInfo(kDeviceUser, kDevicePassword);
  ASSERT_TRUE(waitUntil(&PushFixture::connected));
  ASSERT_TRUE(waitUntil([&] { return _peer.pingCount() >= 1; }, 15000));
  ASSERT_TRUE(waitUntil([] { return !MqttStatusDetector::instance().value(); }, 15000));
  _peer.answerPings = true;
  ASSERT_TRUE(waitUntil([&] { return _peer.connectionCount() >= 2 && connected(); }, 8000));
}

}  // namespace
}  // namespace qorvi::core::ptest
