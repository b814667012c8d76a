// The proxy across windows: the main window runs in this process over the
// launcher's multi-window plug-in; the sub-window is a real `qorvi
// multi_window` child running the scripted "proxy_probe" window.
#include "app/core/window/main_engine_fixture.h"
#include "app/core/window/window_manager.h"
#include "proxy_test_support.h"

namespace {

using namespace qorvi;
using namespace qorvi::proxy;
using namespace qorvi::proxy::ptest;
using namespace qorvi::window;
using qorvi::window::wtest::await;

constexpr int kStartTimeoutMs = 60000;

class ProxyWindowsTest : public ProxyEngineFixture {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_APP_LIBRARY", test::builtFile(QStringLiteral(QORVI_PROXY_PROBE_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(test::builtFile(QStringLiteral(QORVI_BINARY)));
  }
  static void TearDownTestSuite() { await(WindowManager::closeAllSubWindow()); }

  void SetUp() override {
    ProxyEngineFixture::SetUp();
    startNetwork();
    run(ProxyTool::initProxy());
    if (window == 0) {
      WindowManager& manager = WindowManager::instance();
      window = await(manager.createWindow(Json{{"type", "proxy_probe"}}, WindowOptions{}));
      ASSERT_TRUE(test::waitUntil([&] { return manager.readySubWindowIds().contains(window); }, kStartTimeoutMs));
    }
  }
  void TearDown() override {
    share(false, ProxySettingsModel());
    ASSERT_TRUE(test::waitUntil([&] { return !probe("state")["isOn"].get<bool>(); }));
    run(ProxyTool::shared().persisted());
    ProxyEngineFixture::TearDown();
  }

  Json probe(const char* name, Json data = nullptr) {
    return await(WindowManager::instance().invokeMethod(
        WMethod{QString::fromLatin1(name), QStringLiteral("proxyProbe"), std::move(data)}, window));
  }
  // As the main window's own settings page would: the state goes to every window.
  static void share(bool on, const ProxySettingsModel& record) {
    ProxyTool::shared().setSettings(record);
    ProxyTool::shared().updateProxyOn(on);
  }
  bool fetchInChild() {
    const QUrl url = proxied(sim::Service::api, QStringLiteral("/common/echo"));
    const Json answer = probe("fetch", Json{{"url", json::str(url.toString())},
                                            {"ca", json::str(QString::fromUtf8(sim->caCertificate().toPem()))}});
    return answer["ok"].get<bool>();
  }
  bool fetchInMain() { return static_cast<bool>(send(QStringLiteral("/common/echo"))); }

  static inline qint64 window = 0;
};

TEST_F(ProxyWindowsTest, OnEveryWindowTunnelsItsOwnRequestsAndOffGoesDirect) {
  share(true, viaProxy());
  ASSERT_TRUE(test::waitUntil([&] { return probe("state")["isOn"].get<bool>(); }));
  EXPECT_EQ(probe("state")["port"], json::str(QString::number(connectProxy->port())));

  ASSERT_TRUE(fetchInMain());
  EXPECT_EQ(connectProxy->tunnels(apiTarget()), 1);
  ASSERT_TRUE(fetchInChild());
  EXPECT_EQ(connectProxy->tunnels(apiTarget()), 2);
  EXPECT_EQ(sim->hits(QStringLiteral("/common/echo")), 2);

  // Off: each window goes direct, looking up a name only the proxy knows.
  share(false, viaProxy());
  ASSERT_TRUE(test::waitUntil([&] { return !probe("state")["route"].get<bool>(); }));
  EXPECT_FALSE(fetchInMain());
  EXPECT_FALSE(fetchInChild());
  EXPECT_EQ(connectProxy->tunnelCount(), 2);
  EXPECT_EQ(sim->hits(QStringLiteral("/common/echo")), 2);
}

TEST_F(ProxyWindowsTest, AStateSharedByAChildIsStoredByTheMainWindowOnlyWithAutoConnect) {
  ProxySettingsModel record = viaProxy(QStringLiteral("desk"), QStringLiteral("pa:ss@1"));
  probe("confirm", Json{{"record", record.toJson()}, {"on", true}});
  ASSERT_TRUE(test::waitUntil([&] { return ProxyTool::shared().isOn(); }));
  run(ProxyTool::shared().persisted());
  EXPECT_EQ(ProxyTool::shared().settings(), record);
  EXPECT_EQ(prefs()->getString(ProxyTool::kStorageKey).value_or(QStringLiteral("<absent>")), QString());
  EXPECT_FALSE(secrets->entries().contains(ProxyTool::kPasswordKey));

  record.autoConnect = true;
  probe("confirm", Json{{"record", record.toJson()}, {"on", true}});
  ASSERT_TRUE(test::waitUntil([&] { return ProxyTool::shared().settings().autoConnect; }));
  run(ProxyTool::shared().persisted());
  const auto stored = json::parse(prefs()->getString(ProxyTool::kStorageKey).value_or(QString()).toUtf8());
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, record.toStoredJson());
  EXPECT_EQ(secrets->entries().value(ProxyTool::kPasswordKey), record.password);
}

}  // namespace
