// Real pages (QtWebEngine, offscreen) under the broker's own host names,
// mapped to the simulator by the browser's resolver rules (the test's
// QTWEBENGINE_CHROMIUM_FLAGS): which pages may call the bridge (sub-domains,
// letter case, a trailing dot, the main window's ".hk"), a listed page that
// goes elsewhere losing it, a page naming the channel's own callbacks, the
// site data gone at sign-out, and the downloads a page starts.
#include "app/config/deployment_settings.h"
#include "app/core/engine_host.h"
#include "app/core/utils/app_utils.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/models/user.h"
#include "app/providers/user_manager.h"
#include "app/root/web/web_view_binding.h"
#include "async/blocking_wait.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "simulator/simulator.h"
#include "support/test_support.h"
#include "support/web_page_test.h"
#include "webview/cef_web_view_controller.h"
#include "webview/web_view_domain_white_list_manager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;
using DS = config::DeploymentSettings;

const bool kSchemesPageRules = test::prepareWebPages();

bool waitUntilPageRules(const std::function<bool()>& done, int ms = 30000) { return test::waitForPage(done, ms); }

QString titleStartingWithPageRules(const QString& prefix) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle().startsWith(prefix)) return w->windowTitle();
  }
  return {};
}

const QString kNoPermission = QStringLiteral(R"("{\"status\":1,\"message\":\"no permission\"}")");

// Calls "count" once and shows the answer in its title.
constexpr char kCallerPage[] = R"HTML(<title>wait</title><script>
pc_bridge.registerCallback('a', function (r) { document.title = 'R:' + JSON.stringify(r); });
pc_bridge.sendMessage('count', 'a', '[]');
</script>)HTML";

// Names each of the channel's own callbacks as a bridge method.
constexpr char kCallbacksPage[] = R"HTML(<title>wait</title><script>
var names = ['onDispose', 'onStartLoad', 'onEndLoad', 'onLinkClicked', 'cursorChange', 'onBridgeCall',
             'onDownloadRequested'];
var answers = {}, left = names.length;
names.forEach(function (n) {
  pc_bridge.registerCallback(n, function (r) {
    answers[n] = r;
    if (--left === 0) document.title = 'K:' + JSON.stringify(answers);
  });
  pc_bridge.sendMessage(n, n, '[]');
});
</script>)HTML";

// Keeps a value in every store a page has.
constexpr char kStoreWritePage[] = R"HTML(<title>wait</title><script>
localStorage.setItem('k', 'v');
sessionStorage.setItem('k', 'v');
document.cookie = 'c=v; Secure; SameSite=Lax; Max-Age=3600';
var open = indexedDB.open('db', 1);
open.onupgradeneeded = function () { open.result.createObjectStore('s'); };
open.onsuccess = function () {
  var tx = open.result.transaction('s', 'readwrite');
  tx.objectStore('s').put('v', 'k');
  tx.oncomplete = function () { document.title = 'W:done'; };
};
</script>)HTML";

// Reads back what the writing page kept.
constexpr char kStoreReadPage[] = R"HTML(<title>wait</title><script>
var out = {local: localStorage.getItem('k'), session: sessionStorage.getItem('k'), cookie: document.cookie};
function show() { document.title = 'S:' + JSON.stringify(out); }
var open = indexedDB.open('db', 1);
open.onupgradeneeded = function () { open.result.createObjectStore('s'); };
open.onerror = function () { out.idb = 'error'; show(); };
open.onsuccess = function () {
  var got = open.result.transaction('s', 'readonly').objectStore('s').get('k');
  got.onsuccess = function () { out.idb = got.result === undefined ? null : got.result; show(); };
};
</script>)HTML";

// Starts a download of its own.
constexpr char kDownloadPage[] = R"HTML(<title>wait</title>
<a id="d" download="../../.hidden report.pdf" href="/wv/file.pdf">report</a><script>
document.getElementById('d').click();
document.title = 'D:clicked';
</script>)HTML";

class PageRules : public testing::Test {
protected:
  static void SetUpTestSuite() {
    broker = new sim::Simulator();
    ASSERT_TRUE(broker->start()) << broker->errorString().toStdString();
    const auto html = [](const char* body) {
      return [body](const sim::RecordedRequest&) {
        return sim::HttpReply::raw(200, QByteArray(body), "text/html; charset=utf-8");
      };
    };
    broker->route(sim::Service::web, QStringLiteral("/wv/caller"), html(kCallerPage));
    broker->route(sim::Service::web, QStringLiteral("/wv/callbacks"), html(kCallbacksPage));
    broker->route(sim::Service::web, QStringLiteral("/wv/store-write"), html(kStoreWritePage));
    broker->route(sim::Service::web, QStringLiteral("/wv/store-read"), html(kStoreReadPage));
    broker->route(sim::Service::web, QStringLiteral("/wv/download"), html(kDownloadPage));
    broker->route(sim::Service::web, QStringLiteral("/wv/file.pdf"), [](const sim::RecordedRequest&) {
      return sim::HttpReply::raw(200, "%PDF-1.4 report", "application/pdf");
    });
    broker->route(sim::Service::web, QStringLiteral("/wv/leave"), [](const sim::RecordedRequest&) {
      const QString away = at(QStringLiteral("evil-qorvigroup.test"), QStringLiteral("/wv/caller"));
      return sim::HttpReply::raw(200, QStringLiteral("<title>wait</title><script>location.href = '%1';</script>")
                                          .arg(away).toUtf8(), "text/html; charset=utf-8");
    });
    broker->route(sim::Service::web, QStringLiteral("/wv/redirect"), [](const sim::RecordedRequest&) {
      return sim::HttpReply::raw(302).withHeader(
          "Location", at(QStringLiteral("evil-qorvigroup.test"), QStringLiteral("/wv/caller")).toUtf8());
    });

    // The broker's domains are the test names the resolver maps to the simulator.
    Json settings = broker->localSettings();
    settings["hosts"]["appDomain"] = "qorviapp.test";
    settings["hosts"]["groupDomain"] = "qorvigroup.test";
    auto loaded = DS::fromJsonText(qorvi::json::toBytes(settings), broker->stateDir(), QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    DS::setShared(loaded.settings);

    view = new QWidget();
    hostSide = new host::HostMessenger(view);
    registry = new host::PluginRegistry(hostSide->pluginSide(), view);
    appSide = new host::EngineMessenger(hostSide->abi());
    core::EngineHost::attach(hostSide->abi());
    launcher::WebviewCefPlugin::registerWithRegistrar(registry->registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
    host::setDefaultMessenger(appSide);
    webViewRootContext() = view;
    JsHandlers::resetForTest();
    WebViewDomainWhiteListManager::resetForTest();
    // The main window's browser start, as the terminal runs it.
    bindMainWindowWebViews();
  }

  void TearDown() override {
    async::blockingWait(closeAllWebViewWindows());
    for (const auto& c : registeredWebViewControllers()) async::blockingWait(c->dispose());
    waitUntilPageRules([] { return registeredWebViewControllers().isEmpty(); }, 5000);
  }

  static QString at(const QString& hostName, const QString& path) {
    return QStringLiteral("https://%1:%2%3").arg(hostName).arg(broker->port(sim::Service::web)).arg(path);
  }

  // A window browser on `url` whose "count" handler counts its runs.
  std::shared_ptr<CefWebViewController> open(const QString& url, CefWebViewOptions options = {}) {
    auto c = CefWebViewController::create(url, std::move(options));
    c->addJavaScripHandler(QStringLiteral("count"), [this](QWidget*, std::shared_ptr<CefWebViewController>, Json) -> QCoro::Task<Json> {
      co_return Json(++runs);
    });
    async::blockingWait(c->createWindow({.size = QSizeF(300, 200), .title = QStringLiteral("p"), .windowTag = url}));
    return c;
  }

  // The title the page at `url` ends with, starting with `prefix`.
  QString titleOf(const QString& url, const QString& prefix) {
    auto c = open(url);
    QString title;
    EXPECT_TRUE(waitUntilPageRules([&] { return !(title = titleStartingWithPageRules(prefix)).isEmpty(); })) << url.toStdString();
    async::blockingWait(c->dispose());
    waitUntilPageRules([&] { return titleStartingWithPageRules(prefix).isEmpty(); }, 5000);
    return title;
  }

  static void mainWindowList(bool mainWindow) {
    WebViewDomainWhiteListManager::resetForTest();
    for (const QString& domain : webViewWhiteDomains(DS::shared(), mainWindow, true)) {
      WebViewDomainWhiteListManager::addWhiteDomain(domain);
    }
  }

  int runs = 0;
  static inline sim::Simulator* broker = nullptr;
  static inline QWidget* view = nullptr;
  // The engine's messengers and plug-in registry, as the launcher makes them; they live as long as the process.
  static inline host::HostMessenger* hostSide = nullptr;
  static inline host::PluginRegistry* registry = nullptr;
  static inline host::EngineMessenger* appSide = nullptr;
};

TEST_F(PageRules, TheWhiteListHoldsForRealPagesUnderTheirOwnNames) {
  const struct {
    const char* host;
    bool mainWindow;
    bool listed;
  } rows[] = {
      {"m.qorvigroup.test", true, true},          {"QORVIGROUP.TEST.", true, true},
      {"www.qorviapp.test", false, true},         {"qorvigroup.test.hk", true, true},
      {"qorvigroup.test.hk", false, false},       {"evil-qorvigroup.test", true, false},
      {"evilqorvigroup.test", true, false},       {"qorvigroup.test.evil.test", true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.host);
    mainWindowList(row.mainWindow);
    runs = 0;
    const QString title = titleOf(at(QString::fromLatin1(row.host), QStringLiteral("/wv/caller")), QStringLiteral("R:"));
    if (row.listed) {
      EXPECT_EQ(title, QStringLiteral("R:1"));
      EXPECT_EQ(runs, 1);
    } else {
      EXPECT_EQ(title, QStringLiteral("R:") + kNoPermission);
      EXPECT_EQ(runs, 0);
    }
  }
  mainWindowList(true);
}

TEST_F(PageRules, AListedPageThatGoesToAnUnlistedOneLosesTheBridge) {
  mainWindowList(true);
  for (const char* path : {"/wv/leave", "/wv/redirect"}) {
    SCOPED_TRACE(path);
    runs = 0;
    EXPECT_EQ(titleOf(at(QStringLiteral("m.qorvigroup.test"), QString::fromLatin1(path)), QStringLiteral("R:")),
              QStringLiteral("R:") + kNoPermission);
    EXPECT_EQ(runs, 0);
  }
}

TEST_F(PageRules, APageNamingTheChannelsOwnCallbacksReachesNone) {
  mainWindowList(true);
  for (const char* hostName : {"m.qorvigroup.test", "evil-qorvigroup.test"}) {
    SCOPED_TRACE(hostName);
    int disposed = 0;
    const QString url = at(QString::fromLatin1(hostName), QStringLiteral("/wv/callbacks"));
    auto c = open(url, {.onDispose = [&disposed] { ++disposed; }});
    QString title;
    ASSERT_TRUE(waitUntilPageRules([&] { return !(title = titleStartingWithPageRules(QStringLiteral("K:"))).isEmpty(); }));
    const Json answers = Json::parse(title.mid(2).toStdString());
    ASSERT_EQ(answers.size(), 7u) << title.toStdString();
    for (const auto& [name, answer] : answers.items()) {
      EXPECT_EQ(answer, R"({"status":1,"message":"no permission"})") << name;
    }
    EXPECT_EQ(disposed, 0);
    EXPECT_EQ(registeredWebViewController(c->textureId()), c);
    // The terminal still owns the window: closing all web windows closes it.
    async::blockingWait(closeAllWebViewWindows());
    EXPECT_TRUE(waitUntilPageRules([&] { return disposed == 1; }));
    EXPECT_TRUE(waitUntilPageRules([] { return titleStartingWithPageRules(QStringLiteral("K:")).isEmpty(); }));
    EXPECT_EQ(registeredWebViewController(c->textureId()), nullptr);
  }
}

TEST_F(PageRules, SigningOutLeavesNothingAPageKeptForTheNextUser) {
  mainWindowList(true);
  auto& users = providers::UserManager::shared();
  providers::User user;
  user.uid = QStringLiteral("u1");
  users.setUser(user);
  users.updateSession(QStringLiteral("user-session-1"), QStringLiteral("open-1"), std::nullopt);
  ASSERT_TRUE(users.isLogin());

  int writerDisposed = 0;
  auto writer = open(at(QStringLiteral("m.qorvigroup.test"), QStringLiteral("/wv/store-write")),
                     {.onDispose = [&writerDisposed] { ++writerDisposed; }});
  ASSERT_TRUE(waitUntilPageRules([] { return !titleStartingWithPageRules(QStringLiteral("W:")).isEmpty(); }));
  const QString reader = at(QStringLiteral("m.qorvigroup.test"), QStringLiteral("/wv/store-read"));
  const Json before = Json::parse(titleOf(reader, QStringLiteral("S:")).mid(2).toStdString());
  ASSERT_EQ(before["local"], "v") << before.dump();
  ASSERT_EQ(before["idb"], "v") << before.dump();
  ASSERT_EQ(before["cookie"], "c=v") << before.dump();

  users.cleanSession();
  // A page still open is closed with the data it saw.
  EXPECT_TRUE(waitUntilPageRules([&] { return writerDisposed == 1; }));
  const Json after = Json::parse(titleOf(reader, QStringLiteral("S:")).mid(2).toStdString());
  EXPECT_EQ(after, Json::parse(R"({"local": null, "session": null, "cookie": "", "idb": null})")) << after.dump();
}

TEST_F(PageRules, OnlyAListedPagesOwnDownloadAsksWhereToSave) {
  mainWindowList(true);
  test::TempDir out;
  QStringList asked;
  AppUtilsHost appHost;
  appHost.savePath = [&](QString name, QString suffix) -> QCoro::Task<std::optional<QString>> {
    asked << name + u'|' + suffix;
    co_return out.file(name);
  };
  AppUtils::setHost(appHost);

  for (const char* hostName : {"evil-qorvigroup.test", "m.qorvigroup.test"}) {
    SCOPED_TRACE(hostName);
    auto c = open(at(QString::fromLatin1(hostName), QStringLiteral("/wv/download")));
    ASSERT_TRUE(waitUntilPageRules([] { return !titleStartingWithPageRules(QStringLiteral("D:")).isEmpty(); }));
    test::waitForPage([] { return false; }, 1500);
    async::blockingWait(c->dispose());
    waitUntilPageRules([] { return titleStartingWithPageRules(QStringLiteral("D:")).isEmpty(); }, 5000);
  }
  ASSERT_EQ(asked.size(), 1) << asked.join(u' ').toStdString();
  const QString name = asked.first().section(u'|', 0, 0);
  EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.')) << name.toStdString();
  EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf"))) << name.toStdString();
  EXPECT_EQ(asked.first().section(u'|', 1), QStringLiteral("pdf"));
  ASSERT_TRUE(waitUntilPageRules([&] { return QFile::exists(out.file(name)); }, 10000));
  QFile saved(out.file(name));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), QByteArray("%PDF-1.4 report"));
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{name});
  AppUtils::setHost({});
}

}  // namespace
