#include "launcher/plugins/connectivity_plugin.h"

#include "plugin_fixture.h"

#include <gtest/gtest.h>

using namespace qorvi::launcher;
using namespace qorvi::launcher::test;
using R = QNetworkInformation::Reachability;
using M = QNetworkInformation::TransportMedium;

namespace {

class FakeSource final : public ConnectivitySource {
public:
  [[nodiscard]] QStringList kinds() const override { return current; }
  void set(QStringList k) {
    current = std::move(k);
    Q_EMIT changed();
  }
  QStringList current{QStringLiteral("wifi")};
};

TEST(ConnectivityKinds, UnknownIsReadAsOnlineOverAWiredLink) {
  const struct {
    std::optional<R> reachability;
    M medium;
    QStringList kinds;
  } cases[] = {
      {R::Disconnected, M::WiFi, {"none"}},
      {R::Online, M::WiFi, {"wifi"}},
      {R::Online, M::Ethernet, {"ethernet"}},
      {R::Site, M::Cellular, {"mobile"}},
      {R::Local, M::Bluetooth, {"bluetooth"}},
      // App counts only Wi-Fi and Ethernet as connected: what the system
      // cannot tell must not read as offline.
      {R::Online, M::Unknown, {"ethernet"}},
      {R::Unknown, M::Unknown, {"ethernet"}},
      {std::nullopt, M::Unknown, {"ethernet"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SystemConnectivitySource::kindsFor(c.reachability, c.medium), c.kinds)
        << int(c.reachability.value_or(R(-1))) << " " << int(c.medium);
  }
}

TEST(ConnectivityPluginTest, CheckAnswersTheKindsAndChangesAreSentOnce) {
  Engine engine;
  auto source = std::make_unique<FakeSource>();
  FakeSource* fake = source.get();
  engine.add<ConnectivityPlugin>("ConnectivityPlugin", std::move(source));

  std::vector<json> received;
  engine.app.setMessageHandler(QStringLiteral("connectivity_status"),
                               [&](const QByteArray& message, qorvi::host::BinaryMessenger::Reply reply) {
                                 auto call = qorvi::host::codec::decodeCall(message);
                                 if (call && call->method == u"onChanged") {
                                   received.push_back(call->arguments);
                                 }
                                 reply(qorvi::host::codec::encodeReply(MethodReply::success(nullptr)));
                               });

  EXPECT_EQ(engine.call(QStringLiteral("connectivity"), QStringLiteral("check")).value, json::array({"wifi"}));

  fake->set({QStringLiteral("wifi"), QStringLiteral("vpn")});
  fake->set({QStringLiteral("wifi"), QStringLiteral("vpn")});
  fake->set({QStringLiteral("none")});
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], json::array({"wifi", "vpn"}));
  EXPECT_EQ(received[1], json::array({"none"}));
  EXPECT_EQ(engine.call(QStringLiteral("connectivity"), QStringLiteral("check")).value, json::array({"none"}));
}

TEST(ConnectivityPluginTest, TheSystemSourceAlwaysAnswersSomething) {
  Engine engine;
  engine.add<ConnectivityPlugin>("ConnectivityPlugin");
  const MethodReply reply = engine.call(QStringLiteral("connectivity"), QStringLiteral("check"));
  ASSERT_TRUE(reply.isSuccess());
  ASSERT_TRUE(reply.value.is_array());
  EXPECT_FALSE(reply.value.empty());
}

}  // namespace
