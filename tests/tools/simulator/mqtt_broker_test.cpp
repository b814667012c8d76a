#include "simulator/mqtt_broker.h"
#include "simulator/notification_pushes.h"

#include "support/test_support.h"

#include <QDeadlineTimer>
#include <gtest/gtest.h>
#include <mosquitto.h>

using qorvi::sim::MqttBroker;

namespace {

// A plain MQTT 3.1 client as the terminal uses, driven synchronously.
class Client final {
public:
  Client() {
    mosquitto_lib_init();
    _m = mosquitto_new(nullptr, true, this);
    int v = MQTT_PROTOCOL_V31;
    mosquitto_opts_set(_m, MOSQ_OPT_PROTOCOL_VERSION, &v);
    mosquitto_connect_callback_set(_m, [](mosquitto*, void* self, int rc) { static_cast<Client*>(self)->connack = rc; });
    mosquitto_subscribe_callback_set(_m, [](mosquitto*, void* self, int, int count, const int* granted) {
      static_cast<Client*>(self)->granted = count > 0 ? granted[0] : -1;
    });
    mosquitto_message_callback_set(_m, [](mosquitto*, void* self, const mosquitto_message* msg) {
      static_cast<Client*>(self)->messages.append(
          {QString::fromUtf8(msg->topic), QByteArray(static_cast<const char*>(msg->payload), msg->payloadlen)});
    });
  }
  ~Client() {
    mosquitto_disconnect(_m);
    mosquitto_destroy(_m);
  }

  int connect(quint16 port, const char* user, const char* password) {
    mosquitto_username_pw_set(_m, user, password);
    if (mosquitto_connect(_m, "127.0.0.1", port, 10) != MOSQ_ERR_SUCCESS) {
      return -2;
    }
    loopUntil([this] { return connack >= 0; });
    return connack;
  }
  int subscribe(const char* topic) {
    granted = -1;
    mosquitto_subscribe(_m, nullptr, topic, 2);
    loopUntil([this] { return granted >= 0; });
    return granted;
  }
  bool loopUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
      if (mosquitto_loop(_m, 20, 1) != MOSQ_ERR_SUCCESS) {
        return done();
      }
    }
    return done();
  }

  int connack = -1;
  int granted = -1;
  QList<QPair<QString, QByteArray>> messages;

private:
  mosquitto* _m = nullptr;
};

class MqttBrokerTest : public ::testing::Test {
protected:
  void SetUp() override {
    QString error;
    ASSERT_TRUE(broker.start(&error)) << error.toStdString();
  }
  qorvi::test::TempDir dir;
  MqttBroker broker{dir.path()};
};

}  // namespace

TEST_F(MqttBrokerTest, AdmitsOnlyKnownAccounts) {
  EXPECT_NE(Client().connect(broker.port(), nullptr, nullptr), 0);
  EXPECT_NE(Client().connect(broker.port(), "13800000000", "session-1"), 0);
  ASSERT_TRUE(broker.addUser(QStringLiteral("13800000000"), QStringLiteral("session-1")));
  EXPECT_EQ(Client().connect(broker.port(), "13800000000", "session-1"), 0);
  EXPECT_NE(Client().connect(broker.port(), "13800000000", "session-2"), 0);
}

TEST_F(MqttBrokerTest, DeliversPushesOnThePushTopicsOnly) {
  ASSERT_TRUE(broker.addUser(QStringLiteral("device-abc"), QStringLiteral("pw")));
  Client client;
  ASSERT_EQ(client.connect(broker.port(), "device-abc", "pw"), 0);
  EXPECT_EQ(client.subscribe("/rirozivir/notifications/users/s1"), 2);
  client.subscribe("/elsewhere/#");  // granted, but the ACL lets nothing through

  QString error;
  const QByteArray payload = R"({"title":"成交通知"})";
  ASSERT_TRUE(broker.publish(QStringLiteral("/elsewhere/x"), "hidden", 2, false, &error)) << error.toStdString();
  ASSERT_TRUE(broker.publish(QStringLiteral("/rirozivir/notifications/users/s1"), payload, 2, false, &error))
      << error.toStdString();
  ASSERT_TRUE(client.loopUntil([&] { return !client.messages.isEmpty(); }));
  ASSERT_EQ(client.messages.size(), 1);
  EXPECT_EQ(client.messages.front().first, QStringLiteral("/rirozivir/notifications/users/s1"));
  EXPECT_EQ(client.messages.front().second, payload);
}

TEST_F(MqttBrokerTest, NoticesReachTheirFourTopics) {
  ASSERT_TRUE(broker.addUser(QStringLiteral("device-abc"), QStringLiteral("pw")));
  Client client;
  ASSERT_EQ(client.connect(broker.port(), "device-abc", "pw"), 0);
  ASSERT_EQ(client.subscribe("/rirozivir/notifications/#"), 2);
  using namespace qorvi::sim;
  using qorvi::Json;
  ASSERT_TRUE(pushToUser(broker, QStringLiteral("open-1"), notice(QStringLiteral("NOTIFICATION"), QStringLiteral("a1"),
                                                                  Json{{"title", "入金"}})));
  ASSERT_TRUE(pushToGroup(broker, QStringLiteral("language_zh_hk"),
                          notice(QStringLiteral("system_notification"), QStringLiteral("s1"))));
  ASSERT_TRUE(pushAnnouncement(broker, notice(QStringLiteral("popularized_notification"), QStringLiteral("p1"))));
  ASSERT_TRUE(pushRevocation(broker, {QStringLiteral("s1"), QStringLiteral("a1")}));
  ASSERT_TRUE(client.loopUntil([&] { return client.messages.size() == 4; }));
  QStringList topics;
  for (const auto& m : client.messages) topics << m.first;
  EXPECT_EQ(topics, (QStringList{"/rirozivir/notifications/users/open-1", "/rirozivir/notifications/tags/language_zh_hk",
                                 "/rirozivir/notifications/announces", "/rirozivir/notifications/revoke/tags"}));
  const Json user = Json::parse(client.messages[0].second.toStdString());
  EXPECT_EQ(user["type"], "NOTIFICATION");
  EXPECT_EQ(user["id"], "a1");
  EXPECT_EQ(user["title"], "入金");
  EXPECT_TRUE(user["time"].is_number_integer());
  EXPECT_EQ(Json::parse(client.messages[3].second.toStdString()), (Json{{"ids", {"s1", "a1"}}}));
}

TEST_F(MqttBrokerTest, StopEndsTheBroker) {
  const quint16 port = broker.port();
  broker.stop();
  EXPECT_FALSE(broker.isRunning());
  EXPECT_NE(Client().connect(port, "qorvi-simulator", "x"), 0);
}
