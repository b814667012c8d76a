// The proxy in the main window's engine: start-up from the stored forms, the
// route every connection takes (through the simulator's CONNECT proxy), the
// password's place and its move out of the preferences, and what a share
// received from another window leaves stored.
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "proxy_test_support.h"

#include <QNetworkProxyFactory>
#include <QSslConfiguration>
#include <QWebSocket>

namespace {

using namespace qorvi;
using namespace qorvi::proxy;
using namespace qorvi::proxy::ptest;
using app_core::request::NetworkEngine;
using app_core::request::RequestOptions;

// A secret service that has no entries and refuses to keep any.
class WriteRefusingStore final : public secure::SecureStore {
public:
  QCoro::Task<secure::ReadResult> read(QString) override { co_return std::optional<QString>(); }
  QCoro::Task<secure::Status> write(QString, QString) override {
    ++writes;
    co_return secure::Error{secure::Error::Code::AccessDenied, QStringLiteral("refused")};
  }
  QCoro::Task<secure::Status> remove(QString) override { co_return secure::Status(); }
  int writes = 0;
};

class ProxyToolTest : public ProxyEngineFixture {
protected:
  void TearDown() override {
    ProxyTool::shared().updateProxyOn(false);
    run(ProxyTool::shared().persisted());
    ProxyEngineFixture::TearDown();
  }

  void store(const Json& record, std::optional<QString> password) {
    ASSERT_TRUE(prefs()->setString(ProxyTool::kStorageKey, json::toQString(record)));
    if (password) ASSERT_TRUE(run(secrets->write(ProxyTool::kPasswordKey, *password)));
  }

  // A record of a proxy nobody connects to here.
  [[nodiscard]] static ProxySettingsModel viaProxyless() {
    ProxySettingsModel m;
    m.type = ProxyType::http;
    m.address = QStringLiteral("proxy.lan");
    m.port = QStringLiteral("3128");
    m.username = QStringLiteral("desk");
    m.password = QStringLiteral("s3cret");
    return m;
  }

  [[nodiscard]] std::optional<Json> storedRecord() const {
    const QString text = prefs()->getString(ProxyTool::kStorageKey).value_or(QStringLiteral("<absent>"));
    if (text.isEmpty()) return Json();
    return json::parse(text.toUtf8());
  }
};

TEST_F(ProxyToolTest, NothingStoredStartsDirectWithTheBrowserProxyOff) {
  run(ProxyTool::initProxy());
  EXPECT_FALSE(ProxyTool::shared().isOn());
  EXPECT_EQ(ProxyTool::shared().settings(), ProxySettingsModel());
  EXPECT_EQ(ProxyTool::shared().currentRoute().type(), QNetworkProxy::NoProxy);
  ASSERT_EQ(browser.calls.size(), 1u);
  EXPECT_EQ(browser.calls[0], (host::json{{"enable", false}}));
  EXPECT_TRUE(SocksProxy::isInstalled());
}

TEST_F(ProxyToolTest, AnAutoConnectRecordRoutesEveryConnectionThroughTheProxy) {
  startNetwork();
  ProxySettingsModel record = viaProxy(QStringLiteral("trader"), QStringLiteral("pw"));
  record.autoConnect = true;
  connectProxy->setCredentials(record.username, record.password);
  store(record.toStoredJson(), record.password);
  int changes = 0;
  auto sub = AppUtils::instance().eventBus().on<events::ProxyChangeEvent>([&](const events::ProxyChangeEvent&) { ++changes; });

  run(ProxyTool::initProxy());
  EXPECT_TRUE(ProxyTool::shared().isOn());
  EXPECT_EQ(ProxyTool::shared().settings(), record);
  EXPECT_EQ(SocksProxy::recordedProxy(), record.proxyUrl());
  // The browser hears the record twice, "enable" first.
  ASSERT_EQ(browser.calls.size(), 2u);
  host::json expected = host::json{{"enable", true}};
  const Json config = record.toConfig();
  for (auto it = config.begin(); it != config.end(); ++it) expected[it.key()] = it.value();
  for (const host::json& call : browser.calls) EXPECT_EQ(call, expected);
  ASSERT_TRUE(test::waitUntil([&] { return changes == 1; }));

  // The engine's client tunnels, and the broker sees the request.
  const auto answer = send();
  ASSERT_TRUE(answer) << answer.error().message.toStdString();
  EXPECT_EQ(connectProxy->tunnels(apiTarget()), 1);
  EXPECT_EQ(sim->hits(QStringLiteral("/route/test")), 1);

  // So does a market socket.
  QWebSocket socket;
  socket.setSslConfiguration(sim->clientSslConfiguration());
  bool connected = false;
  QObject::connect(&socket, &QWebSocket::connected, [&] { connected = true; });
  QUrl market = sim->socketUrl(sim::Market::hk);
  market.setHost(QString::fromLatin1(sim::kProxiedHost));
  socket.open(market);
  ASSERT_TRUE(test::waitUntil([&] { return connected; }));
  EXPECT_EQ(connectProxy->tunnels(QStringLiteral("%1:%2").arg(market.host()).arg(market.port())), 1);
  socket.close();

  // Off: the next connection goes direct, so the client looks the name up
  // itself (only the proxy knows it) and the proxy sees nothing new.
  ProxyTool::shared().onDataShared(Json{{"isOn", false}, {"ProxySettingsModel", record.toJson()}});
  ASSERT_TRUE(test::waitUntil([&] { return changes == 2; }));
  EXPECT_EQ(browser.calls.back(), (host::json{{"enable", false}}));
  EXPECT_EQ(QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(proxied(sim::Service::api, "/"))).value(0).type(),
            QNetworkProxy::NoProxy);
  const int before = connectProxy->tunnelCount();
  const auto direct = send();
  ASSERT_FALSE(direct);
  EXPECT_EQ(connectProxy->tunnelCount(), before);
  EXPECT_EQ(sim->hits(QStringLiteral("/route/test")), 1);
}

TEST_F(ProxyToolTest, CredentialsWithColonsAndAtsAuthenticateAndAWrongPasswordIsRefused) {
  startNetwork();
  const QString user = QStringLiteral("desk@hk:01");
  const QString password = QStringLiteral("p:a@ss@:");
  connectProxy->setCredentials(user, password);
  run(ProxyTool::initProxy());
  ProxyTool::shared().onDataShared(Json{{"isOn", true}, {"ProxySettingsModel", viaProxy(user, password).toJson()}});
  const auto good = send();
  ASSERT_TRUE(good) << good.error().message.toStdString();
  EXPECT_EQ(connectProxy->tunnels(apiTarget()), 1);

  // Another user, so no credential the client cached can stand in.
  connectProxy->setCredentials(QStringLiteral("other"), password);
  ProxyTool::shared().onDataShared(
      Json{{"isOn", true}, {"ProxySettingsModel", viaProxy(QStringLiteral("other"), QStringLiteral("wrong")).toJson()}});
  const int refusedBefore = connectProxy->authFailures();
  const auto refused = send();
  EXPECT_FALSE(refused);
  EXPECT_GT(connectProxy->authFailures(), refusedBefore);
  EXPECT_EQ(connectProxy->tunnels(apiTarget()), 1);
}

TEST_F(ProxyToolTest, ASharedStateIsStoredOnlyWithAutoConnectAndThePasswordOnlyInTheSecureStore) {
  ProxySettingsModel record = viaProxyless();
  record.autoConnect = true;
  ProxyTool::shared().onDataShared(Json{{"isOn", true}, {"ProxySettingsModel", record.toJson()}});
  run(ProxyTool::shared().persisted());
  const std::optional<Json> stored = storedRecord();
  ASSERT_TRUE(stored && stored->is_object());
  EXPECT_EQ(*stored, record.toStoredJson());
  EXPECT_FALSE(stored->contains("password"));
  EXPECT_EQ(secrets->entries().value(ProxyTool::kPasswordKey), record.password);

  // Started again from what was stored: the same record, password included.
  ProxyTool::shared().setSettings({});
  run(ProxyTool::initProxy());
  EXPECT_EQ(ProxyTool::shared().settings(), record);
  EXPECT_TRUE(ProxyTool::shared().isOn());

  // On without auto-connect lasts until quit: the stored form is cleared.
  record.autoConnect = false;
  ProxyTool::shared().onDataShared(Json{{"isOn", true}, {"ProxySettingsModel", record.toJson()}});
  run(ProxyTool::shared().persisted());
  EXPECT_EQ(prefs()->getString(ProxyTool::kStorageKey), QString());
  EXPECT_FALSE(secrets->entries().contains(ProxyTool::kPasswordKey));
  EXPECT_TRUE(ProxyTool::shared().isOn());

  // Off with auto-connect still stores (the record is kept for next time).
  record.autoConnect = true;
  ProxyTool::shared().onDataShared(Json{{"isOn", false}, {"ProxySettingsModel", record.toJson()}});
  run(ProxyTool::shared().persisted());
  EXPECT_EQ(storedRecord(), record.toStoredJson());
}

TEST_F(ProxyToolTest, AnOldPlainPasswordMovesToTheSecureStoreOnlyOnceItIsSafeThere) {
  ProxySettingsModel record = viaProxyless();
  record.autoConnect = true;
  store(record.toJson(), std::nullopt);  // older versions kept the password here

  // No secret service: the plain value is used and kept for the next start.
  secrets->setFailure(secure::Error{secure::Error::Code::NoService, QStringLiteral("no service")});
  run(ProxyTool::initProxy());
  EXPECT_EQ(ProxyTool::shared().settings().password, record.password);
  EXPECT_EQ((*storedRecord())["password"], record.password.toStdString());

  // The service reads but refuses the write: still kept where it was.
  secrets->setFailure(std::nullopt);
  auto refusing = std::make_shared<WriteRefusingStore>();
  secure::SecureStoreHolder::instance().setStoreForTesting(refusing);
  ProxyTool::shared().setSettings({});
  run(ProxyTool::initProxy());
  EXPECT_EQ(ProxyTool::shared().settings().password, record.password);
  EXPECT_EQ((*storedRecord())["password"], record.password.toStdString());
  EXPECT_EQ(refusing->writes, 1);
  secure::SecureStoreHolder::instance().setStoreForTesting(secrets);

  // Next start with the service: moved, then removed from the preferences.
  secrets->setFailure(std::nullopt);
  ProxyTool::shared().setSettings({});
  run(ProxyTool::initProxy());
  EXPECT_EQ(ProxyTool::shared().settings().password, record.password);
  EXPECT_EQ(secrets->entries().value(ProxyTool::kPasswordKey), record.password);
  EXPECT_EQ(*storedRecord(), record.toStoredJson());

  // A secure entry wins over a stale plain member, which then goes.
  ASSERT_TRUE(run(secrets->write(ProxyTool::kPasswordKey, QStringLiteral("newer"))));
  store(record.toJson(), std::nullopt);
  run(ProxyTool::initProxy());
  EXPECT_EQ(ProxyTool::shared().settings().password, "newer");
  EXPECT_FALSE(storedRecord()->contains("password"));
}

TEST_F(ProxyToolTest, AStoredTextThatIsNotAMapIsIgnored) {
  ASSERT_TRUE(prefs()->setString(ProxyTool::kStorageKey, QStringLiteral("[1, 2")));
  run(ProxyTool::initProxy());
  EXPECT_FALSE(ProxyTool::shared().isOn());
  EXPECT_EQ(ProxyTool::shared().settings(), ProxySettingsModel());
}

}  // namespace
