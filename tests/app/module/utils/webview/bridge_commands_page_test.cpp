// Real pages (QtWebEngine, offscreen) calling the bridge commands: a page of
// the white-listed host runs a table of [command, params, expected] rows; a
// page of another host asks for the sessions and records and must learn
// nothing of them, in its answers or its document.
#include "app/core/engine_host.h"
#include "app/module/utils/webview/bridge/handlers/bridge_handlers.h"
#include "app/module/utils/webview/bridge/handlers/device_permissions.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/account_manager.h"
#include "app/providers/models/account.h"
#include "app/providers/models/user.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "launcher/plugins/url_launcher_plugin.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "simulator/simulator.h"
#include "webview/cef_web_view_controller.h"
#include "webview/web_view_domain_white_list_manager.h"
#include "support/web_page_host.h"
#include "support/web_page_test.h"
#include "support/test_support.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;

const bool kSchemes = [] {
  // A fake camera and microphone, so that only the permission decides.
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --use-fake-device-for-media-stream");
  return test::prepareWebPages();
}();

bool waitUntil(const std::function<bool()>& done, int ms = 30000) { return test::waitForPage(done, ms); }

QString titleStartingWith(const QString& prefix) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle().startsWith(prefix)) return w->windowTitle();
  }
  return {};
}

// Each row's answer (a map arrives as its JSON text) must hold every entry
// of the expected value; the page reports the rows that did not, and every
// answer.
constexpr char kTablePage[] = R"HTML(<title>wait</title><script>
var rows = [
  ['theme_mode', [], {status: 1, message: '获取主题成功'}],
  ['lang_mode', [], {status: 1, message: '获取语言成功', data: {lang: 'zhCN'}}],
  ['raise_color_reverse', [], {status: 1, message: '当前颜色为：绿涨红跌', colorReverse: false}],
  ['userSession', [], 'user-session-7781'],
  ['tradeSession', [], 'trade-session-3307'],
  ['userInfo', [], {uid: 'u1'}],
  ['tradeInfo', [], {accountNo: 'A100'}],
  ['login', [], {status: 1, message: '登录成功'}],
  ['trade_login', [], {status: 1, message: '登录状态获取完成'}],
  ['toast_message', ['hello'], {status: 1, message: '弹窗成功'}],
  ['log', ['from the page'], null],
  ['popToRoot', [], null],
  ['open_url', ['file:///etc/passwd'], {status: 0, message: '无法加载链接：file:///etc/passwd'}],
  ['open_url', ['javascript:alert(1)'], {status: 0}],
  ['open_url', ['https://qorvigroup.test/x'], {status: 1, message: 'Success'}],
  ['preview_pdf', ['a.pdf'], {status: 0}],
  ['preview_excel', ['a.xlsx', 'qorvitrade://open'], {status: 0}],
  ['open_webview', ['qorvitrade://x', 'tag'], {status: 0}],
  ['closeWebviewByTag', [], {status: 0}],
  ['updateAccountCurrency', [], {status: 0}],
  ['push', [{route: 'quotes/page'}, 1], null],
  ['request_permission', ['microphone'], {status: 0, message: '申请原生权限失败'}],
  ['request_permission', ['photos'], {status: 1, data: {permissionName: 'photos', permissionStatus: true}}],
  ['is_favorite', ['00700.HK'], {message: 'Not Implemented'}],
  ['postWebViewMessageEvent', ['{"type":"other"}'], {status: 1}]
];
function holds(expected, got) {
  if (expected === null || typeof expected !== 'object') return expected === got;
  if (got === null || typeof got !== 'object') return false;
  return Object.keys(expected).every(function (k) { return holds(expected[k], got[k]); });
}
var failed = [], answers = [], left = rows.length;
rows.forEach(function (row, i) {
  var id = 'r' + i;
  pc_bridge.registerCallback(id, function (a) {
    var got = a;
    if (typeof a === 'string') { try { got = JSON.parse(a); } catch (e) { got = a; } }
    answers.push([row[0], a]);
    if (!holds(row[2], got)) failed.push([row[0], row[1], a]);
    if (--left === 0) document.title = 'T:' + JSON.stringify({failed: failed, answers: answers});
  });
  pc_bridge.sendMessage(row[0], id, JSON.stringify(row[1]));
});
</script>)HTML";

// Another site asks for everything a signed-in page could read and writes
// what it heard into its document.
constexpr char kOtherSitePage[] = R"HTML(<title>wait</title><body><pre id="heard"></pre><script>
var names = ['userSession', 'userInfo', 'tradeSession', 'tradeInfo', 'deviceInfo', 'open_url'];
var heard = {}, left = names.length;
names.forEach(function (n) {
  pc_bridge.registerCallback(n, function (a) {
    heard[n] = a;
    document.getElementById('heard').textContent = JSON.stringify(heard);
    if (--left === 0) document.title = 'E:' + document.documentElement.outerHTML;
  });
  pc_bridge.sendMessage(n, n, n === 'open_url' ? '["https://qorvigroup.test/"]' : '[]');
});
</script></body>)HTML";

// A page's own camera request: refused until the page was granted the camera
// through the bridge, and only the video.
constexpr char kCameraPage[] = R"HTML(<title>wait</title><script>
function ask(kind) {
  return navigator.mediaDevices.getUserMedia(kind).then(function () { return 'granted'; },
                                                        function (e) { return e.name; });
}
ask({video: true}).then(function (before) {
  pc_bridge.registerCallback('p', function () {
    ask({video: true}).then(function (after) {
      ask({audio: true}).then(function (audio) {
        document.title = 'C:' + JSON.stringify([before, after, audio]);
      });
    });
  });
  pc_bridge.sendMessage('request_permission', 'p', '["camera"]');
});
</script>)HTML";

TEST(BridgeCommandsPage, AWhiteListedPageRunsTheTableAnotherSiteHearsNothingAndTheCameraNeedsTheGrant) {
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  const auto html = [](const char* body) {
    return [body](const sim::RecordedRequest&) {
      return sim::HttpReply::raw(200, QByteArray(body), "text/html; charset=utf-8");
    };
  };
  simulator.route(sim::Service::web, QStringLiteral("/wv/table"), html(kTablePage));
  simulator.route(sim::Service::web, QStringLiteral("/wv/other"), html(kOtherSitePage));
  simulator.route(sim::Service::web, QStringLiteral("/wv/camera"), html(kCameraPage));

  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
  core::EngineHost::attach(host.abi());
  launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
  QList<QUrl> opened;
  launcher::UrlLauncherPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("UrlLauncherPlugin")),
                                                     [&](const QUrl& url) {
                                                       opened << url;
                                                       return true;
                                                     });
  test::trustSimulatorPages(view, app, simulator);
  JsHandlers::resetForTest();
  registerAppBridgeHandlers();

  auto& users = providers::UserManager::shared();
  users.updateSession(QStringLiteral("user-session-7781"), QStringLiteral("open-1"), QStringLiteral("user-key-5512"));
  providers::User user;
  user.uid = QStringLiteral("u1");
  user.userSession = QStringLiteral("user-session-7781");
  user.secretKey = QStringLiteral("user-key-5512");
  users.setUser(user);
  auto account = std::make_shared<providers::Account>();
  account->accountNo = QStringLiteral("A100");
  account->tradeSession = QStringLiteral("trade-session-3307");
  account->token = QStringLiteral("bio-token-4410");
  account->secretKey = QStringLiteral("trade-key-6620");
  account->lastLoginTime = qorvi::test::now();
  auto& accounts = providers::AccountManager::shared();
  accounts.updateAccountList({account});
  accounts.updateCurrentAccount(accounts.getAccount(QStringLiteral("A100")));

  const auto open = [](const QString& url) {
    auto c = CefWebViewController::create(url);
    applyJsHandlers(c);
    async::blockingWait(c->createWindow({.size = QSizeF(300, 300), .title = QStringLiteral("p"), .windowTag = QStringLiteral("p")}));
    return c;
  };

  // The white-listed host.
  QUrl base = simulator.baseUrl(sim::Service::web);
  auto table = open(base.toString() + QStringLiteral("/wv/table"));
  QString title;
  ASSERT_TRUE(waitUntil([&] { return !(title = titleStartingWith(QStringLiteral("T:"))).isEmpty(); }));
  const Json result = Json::parse(title.mid(2).toStdString());
  EXPECT_TRUE(result["failed"].empty()) << result["failed"].dump();
  const std::string answers = result["answers"].dump();
  for (const char* secret : {"user-key-5512", "bio-token-4410", "trade-key-6620", "secretKey"}) {
    EXPECT_EQ(answers.find(secret), std::string::npos) << secret;
  }
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].toString(), "https://qorvigroup.test/x");

  // The same simulator under a name the white list does not hold.
  QUrl other = base;
  other.setHost(QStringLiteral("localhost"));
  auto evil = open(other.toString() + QStringLiteral("/wv/other"));
  ASSERT_TRUE(waitUntil([&] { return !(title = titleStartingWith(QStringLiteral("E:"))).isEmpty(); }));
  EXPECT_EQ(title.count(QStringLiteral("no permission")), 6) << title.toStdString();
  for (const char* secret : {"user-session-7781", "trade-session-3307", "user-key-5512", "u1", "A100"}) {
    EXPECT_FALSE(title.contains(QLatin1String(secret))) << secret;
  }
  EXPECT_EQ(opened.size(), 1);

  // The camera: only after the bridge granted it, and only the video.
  DevicePermissions::setVideoDeviceProbe([] { return true; });
  auto camera = open(base.toString() + QStringLiteral("/wv/camera"));
  ASSERT_TRUE(waitUntil([&] { return !(title = titleStartingWith(QStringLiteral("C:"))).isEmpty(); }));
  const Json outcome = Json::parse(title.mid(2).toStdString());
  EXPECT_EQ(outcome[0], "NotAllowedError") << title.toStdString();
  EXPECT_EQ(outcome[1], "granted") << title.toStdString();
  EXPECT_EQ(outcome[2], "NotAllowedError") << title.toStdString();
  DevicePermissions::setVideoDeviceProbe(nullptr);

  async::blockingWait(camera->dispose());
  async::blockingWait(table->dispose());
  async::blockingWait(evil->dispose());
  waitUntil([] { return registeredWebViewControllers().isEmpty(); });
  users.cleanSession();
  users.setUser(std::nullopt);
  accounts.resetForTesting();
  JsHandlers::resetForTest();
  WebViewDomainWhiteListManager::resetForTest();
  resetWebViewEngineForTest();
  host::setDefaultMessenger(nullptr);
}


}  // namespace
