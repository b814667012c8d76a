// The browser plug-in with real pages (offscreen), driven by App's controller:
// windows, injected documents, load and close notifications, what a page may
// not load.
#include "async/blocking_wait.h"
#include "async/delay.h"
#include "launcher/plugins/webview_certificates.h"
#include "simulator/browser_trust.h"
#include "simulator/simulator.h"
#include "simulator/test_pki.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "webview/cef_web_view.h"
#include "webview/cef_web_view_controller.h"
#include "webview/web_view_domain_white_list_manager.h"
#include "support/web_page_test.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTcpServer>
#include <QTest>
#include <QWebEngineView>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;

// The scheme and shared contexts must exist before the application object.
const bool kSchemes = test::prepareWebPages();

bool waitUntil(const std::function<bool()>& done, int ms = 20000) { return test::waitForPage(done, ms); }

QWidget* windowTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == title) return w;
  }
  return nullptr;
}

struct Counts {
  int loadEnd = 0;
  int disposed = 0;
};

class WebviewPlugin : public ::testing::Test {
protected:
  void SetUp() override {
    resetWebViewEngineForTest();
    launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
    host::setDefaultMessenger(&app);
  }
  void TearDown() override {
    resetWebViewEngineForTest();
    host::setDefaultMessenger(nullptr);
  }

  std::shared_ptr<CefWebViewController> injected(const QString& html, Counts& counts, QString after = {}) {
    return CefWebViewController::inject(html, {.afterLoadingScripts = std::move(after),
                                               .onDispose = [&counts] { ++counts.disposed; },
                                               .onLoadEnd = [&counts] { ++counts.loadEnd; }});
  }

  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
};

TEST_F(WebviewPlugin, WindowsTakeTheirSizeAndTitleRules) {
  Counts fixed, follows;
  auto a = injected(QStringLiteral("<title>Page A</title><p>a</p>"), fixed);
  async::blockingWait(a->createWindow({.size = QSizeF(375, 700), .title = QStringLiteral("Fixed"),
                                       .windowTag = QStringLiteral("a"), .canChangeTitle = false,
                                       .canMaximize = false, .canResize = false,
                                       .position = QPoint(212, 57)}));
  auto b = injected(QStringLiteral("<title>Page B</title>"), follows, QStringLiteral("document.title = 'After B';"));
  async::blockingWait(b->createWindow({.size = QSizeF(640.7, 480.2), .title = QStringLiteral("Given"),
                                       .windowTag = QStringLiteral("b")}));
  EXPECT_GE(a->textureId(), 1);
  EXPECT_GT(b->textureId(), a->textureId());
  ASSERT_TRUE(waitUntil([&] { return fixed.loadEnd > 0 && follows.loadEnd > 0; }));

  QWidget* fixedWindow = windowTitled(QStringLiteral("Fixed"));
  ASSERT_NE(fixedWindow, nullptr);
  EXPECT_EQ(fixedWindow->size(), QSize(375, 700));
  // Placed where App asked (centred on the window it came from).
  EXPECT_EQ(fixedWindow->pos(), QPoint(212, 57));
  EXPECT_EQ(fixedWindow->minimumSize(), fixedWindow->maximumSize());
  EXPECT_FALSE(fixedWindow->windowFlags() & Qt::WindowMaximizeButtonHint);
  // The title follows the page only when allowed; after-load scripts ran.
  ASSERT_TRUE(waitUntil([] { return windowTitled(QStringLiteral("After B")) != nullptr; }));
  QWidget* following = windowTitled(QStringLiteral("After B"));
  EXPECT_EQ(following->size(), QSize(640, 480));
  EXPECT_NE(following->minimumSize(), following->maximumSize());

  // Closed by the user: "onDispose" once, the registry forgets it.
  following->close();
  ASSERT_TRUE(waitUntil([&] { return follows.disposed == 1; }));
  EXPECT_EQ(registeredWebViewController(b->textureId()), nullptr);
  // Closed by App: the same, once, even when asked twice.
  async::blockingWait(closeAllWebViewWindows());
  async::blockingWait(a->dispose());
  ASSERT_TRUE(waitUntil([&] { return fixed.disposed == 1; }));
  QTest::qWait(100);
  EXPECT_EQ(fixed.disposed, 1);
  EXPECT_EQ(follows.disposed, 1);
  EXPECT_TRUE(registeredWebViewControllers().isEmpty());
  EXPECT_EQ(windowTitled(QStringLiteral("Fixed")), nullptr);
}

// The application's proxy factory belongs to App (it answers from the proxy
// settings in every window). "setProxy" must leave it in place: replacing the
// application proxy made Qt delete the factory under App.
class FixedRoute final : public QNetworkProxyFactory {
public:
  explicit FixedRoute(bool* alive) : _alive(alive) { *_alive = true; }
  ~FixedRoute() override { *_alive = false; }
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery&) override {
    return {QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.qorvigroup.test"), 8080)};
  }

private:
  bool* _alive;
};

TEST_F(WebviewPlugin, SetProxyLeavesTheApplicationsProxyFactoryInPlace) {
  bool alive = false;
  QNetworkProxyFactory::setApplicationProxyFactory(new FixedRoute(&alive));
  const host::MethodReply on = async::blockingWait(
      host::MethodChannel(app, QStringLiteral("webview_cef"))
          .invoke(QStringLiteral("setProxy"), {{"enable", true}, {"type", "HTTP"}, {"address", "proxy.qorvigroup.test"},
                                               {"port", 8080}, {"username", "u"}, {"password", "p"}}));
  EXPECT_TRUE(on.isSuccess());
  const host::MethodReply off = async::blockingWait(
      host::MethodChannel(app, QStringLiteral("webview_cef")).invoke(QStringLiteral("setProxy"), {{"enable", false}}));
  EXPECT_TRUE(off.isSuccess());
  const host::MethodReply bad = async::blockingWait(host::MethodChannel(app, QStringLiteral("webview_cef"))
                                                        .invoke(QStringLiteral("setProxy"),
                                                                {{"enable", true}, {"type", "ftp"}, {"address", "x"}, {"port", 1}}));
  EXPECT_FALSE(bad.isSuccess());
  EXPECT_TRUE(alive);
  EXPECT_EQ(QNetworkProxy::applicationProxy().hostName(), QStringLiteral("proxy.qorvigroup.test"));
  QNetworkProxyFactory::setApplicationProxyFactory(nullptr);
  EXPECT_FALSE(alive);
}

TEST_F(WebviewPlugin, PagesCannotNavigateToLocalOrScriptAddresses) {
  Counts counts;
  auto c = injected(QStringLiteral("<title>Start</title>"), counts);
  async::blockingWait(c->createWindow({.size = QSizeF(300, 300), .title = QStringLiteral("w"),
                                       .windowTag = QStringLiteral("nav")}));
  ASSERT_TRUE(waitUntil([] { return windowTitled(QStringLiteral("Start")) != nullptr; }));
  EXPECT_THROW(async::blockingWait(c->loadUrl(QStringLiteral("file:///etc/hostname"))), CefChannelError);
  for (const char* target : {"data:text/html,<title>Data</title>", "file:///etc/hostname", "qrc:/x.html",
                             "qorvi-inject://browser-999/"}) {
    async::blockingWait(c->executeJavaScript(QStringLiteral("location.href = '%1';").arg(QLatin1String(target))));
  }
  QTest::qWait(500);
  EXPECT_NE(windowTitled(QStringLiteral("Start")), nullptr);
  EXPECT_EQ(windowTitled(QStringLiteral("Data")), nullptr);
  async::blockingWait(c->dispose());
  ASSERT_TRUE(waitUntil([&] { return counts.disposed == 1; }));
}

TEST_F(WebviewPlugin, AnInjectedPageAskedToStayNeverLeavesItsDocument) {
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  simulator.route(sim::Service::plain, QStringLiteral("/away"), [](const sim::RecordedRequest&) {
    return sim::HttpReply::raw(200, "<title>Away</title>", "text/html; charset=utf-8");
  });
  const QString away = simulator.baseUrl(sim::Service::plain).toString() + QStringLiteral("/away");
  Counts free;
  Counts kept;
  auto roaming = injected(QStringLiteral("<title>Roaming</title>"), free);
  auto staying = CefWebViewController::inject(QStringLiteral("<title>Staying</title>"),
                                              {.stayOnInjectedDocument = true, .onDispose = [&kept] { ++kept.disposed; }});
  async::blockingWait(roaming->createWindow({.size = QSizeF(300, 300), .title = QStringLiteral("r"),
                                             .windowTag = QStringLiteral("roam")}));
  async::blockingWait(staying->createWindow({.size = QSizeF(300, 300), .title = QStringLiteral("s"),
                                             .windowTag = QStringLiteral("stay")}));
  ASSERT_TRUE(waitUntil([] { return windowTitled(QStringLiteral("Staying")) && windowTitled(QStringLiteral("Roaming")); }));
  for (const auto& c : {roaming, staying}) {
    async::blockingWait(c->executeJavaScript(QStringLiteral("location.href = '%1';").arg(away)));
  }
  ASSERT_TRUE(waitUntil([] { return windowTitled(QStringLiteral("Away")) != nullptr; }));
  async::blockingWait(staying->loadUrl(away));
  QTest::qWait(500);
  EXPECT_NE(windowTitled(QStringLiteral("Staying")), nullptr);
  EXPECT_EQ(simulator.hits(QStringLiteral("/away")), 1);
  async::blockingWait(roaming->dispose());
  async::blockingWait(staying->dispose());
  ASSERT_TRUE(waitUntil([&] { return free.disposed == 1 && kept.disposed == 1; }));
}

TEST_F(WebviewPlugin, AnInScreenBrowserLivesInItsView) {
  Counts counts;
  QWidget screen;
  screen.resize(400, 300);
  view.setParent(nullptr);
  auto c = injected(QStringLiteral("<title>Inside</title>"), counts);
  // The engine's view holds App's screens; the browser goes into the named view.
  auto* shown = new CefWebView(c, &view);
  view.resize(400, 300);
  view.show();
  async::blockingWait(c->initialize());
  ASSERT_TRUE(waitUntil([&] { return shown->findChild<QWebEngineView*>() != nullptr; }));
  ASSERT_TRUE(waitUntil([&] { return counts.loadEnd > 0; }));
  EXPECT_EQ(shown->findChild<QWebEngineView*>()->title(), QStringLiteral("Inside"));
  async::blockingWait(closeAllWebViewWindows());
  EXPECT_FALSE(c->isDisposed());
  async::blockingWait(c->dispose());
  ASSERT_TRUE(waitUntil([&] { return counts.disposed == 1; }));
  ASSERT_TRUE(waitUntil([&] { return shown->findChild<QWebEngineView*>() == nullptr; }));
}

}  // namespace

namespace {

using namespace qorvi;
using namespace qorvi::webview;

class WebviewBridge : public WebviewPlugin {
protected:
  void SetUp() override {
    WebviewPlugin::SetUp();
    webViewRootContext() = &view;
  }
  void handlers(CefWebViewController& c) {
    c.addJavaScripHandler(QStringLiteral("text"), [this](QWidget*, std::shared_ptr<CefWebViewController>, Json) -> QCoro::Task<Json> {
      ++runs;
      co_return Json("hello");
    });
    c.addJavaScripHandler(QStringLiteral("map"), [this](QWidget*, std::shared_ptr<CefWebViewController>, Json) -> QCoro::Task<Json> {
      ++runs;
      co_return Json{{"a", 1}};
    });
    c.addJavaScripHandler(QStringLiteral("echo"), [this](QWidget*, std::shared_ptr<CefWebViewController>, Json p) -> QCoro::Task<Json> {
      ++runs;
      co_return p;
    });
    c.addJavaScripHandler(QStringLiteral("slow"), [this](QWidget*, std::shared_ptr<CefWebViewController>, Json) -> QCoro::Task<Json> {
      ++runs;
      co_await async::delay(std::chrono::milliseconds(300));
      co_return Json("stale");
    });
  }
  int runs = 0;
};

TEST_F(WebviewBridge, APageCallsThroughPcBridgeAndGetsEachAnswerKind) {
  Counts counts;
  auto c = injected(QStringLiteral(R"HTML(<title>wait</title><script>
var out = [], calls = [['text','[]'], ['map','[1]'], ['missing','[]'], ['text','{}'], ['echo', null], ['echo', '[2,"x"]']];
var left = calls.length;
calls.forEach(function (c, i) {
  pc_bridge.registerCallback('cb' + i, function (a) { out[i] = a; if (--left === 0) document.title = 'R:' + JSON.stringify(out); });
  pc_bridge.sendMessage(c[0], 'cb' + i, c[1]);
});
</script>)HTML"), counts);
  handlers(*c);
  async::blockingWait(c->createWindow({.size = QSizeF(300, 200), .title = QStringLiteral("w"), .windowTag = QStringLiteral("bridge")}));
  QWidget* done = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->windowTitle().startsWith(QLatin1String("R:"))) done = w;
    }
    return done != nullptr;
  }));
  EXPECT_EQ(done->windowTitle(),
            QStringLiteral(R"(R:["hello","{\"a\":1}","{\"status\":1,\"message\":\"Not Implemented\"}",null,"[]","[2,\"x\"]"])"));
  EXPECT_EQ(runs, 4);  // "{}" ran nothing
  async::blockingWait(c->dispose());
  ASSERT_TRUE(waitUntil([&] { return counts.disposed == 1; }));
}

TEST_F(WebviewBridge, AnAnswerForADocumentThatWentNeverReachesTheNextOne) {
  Counts counts;
  auto c = injected(QStringLiteral(R"HTML(<title>first</title><script>
pc_bridge.registerCallback('x', function (a) { document.title = 'LEAK:' + a; });
if (window.name !== 'second') {
  window.name = 'second';
  pc_bridge.sendMessage('slow', 'x', '[]');
  setTimeout(function () { location.reload(); }, 20);
} else {
  setTimeout(function () { if (document.title.indexOf('LEAK') < 0) document.title = 'clean'; }, 1200);
}
</script>)HTML"), counts);
  handlers(*c);
  async::blockingWait(c->createWindow({.size = QSizeF(300, 200), .title = QStringLiteral("w"), .windowTag = QStringLiteral("stale")}));
  ASSERT_TRUE(waitUntil([&] {
    return windowTitled(QStringLiteral("clean")) != nullptr || windowTitled(QStringLiteral("LEAK:stale")) != nullptr;
  }));
  EXPECT_NE(windowTitled(QStringLiteral("clean")), nullptr);
  EXPECT_EQ(runs, 1);
  async::blockingWait(c->dispose());
}

}  // namespace

namespace {

using namespace qorvi;
using namespace qorvi::webview;

TEST(WebviewCertificates, AChainVerifiesOnlyForItsHostsAgainstTheGivenCas) {
  QString error;
  const std::optional<sim::TestPki> pki = sim::TestPki::generate(&error);
  const std::optional<sim::TestPki> other = sim::TestPki::generate(&error);
  ASSERT_TRUE(pki && other) << error.toStdString();
  const QList<QSslCertificate> chain = QSslCertificate::fromData(pki->serverCertPem, QSsl::Pem);
  ASSERT_FALSE(chain.isEmpty());
  const QList<QSslCertificate> cas = {pki->caCertificate()};
  EXPECT_TRUE(launcher::chainVerifiesForHost(chain, QStringLiteral("127.0.0.1"), cas));
  EXPECT_TRUE(launcher::chainVerifiesForHost(chain, QStringLiteral("LOCALHOST"), cas));
  EXPECT_TRUE(launcher::chainVerifiesForHost(chain, QStringLiteral("localhost."), cas));
  EXPECT_TRUE(launcher::chainVerifiesForHost(chain, QStringLiteral("m.qorvigroup.test"), cas));
  EXPECT_FALSE(launcher::chainVerifiesForHost(chain, QStringLiteral("localhost.."), cas));
  EXPECT_FALSE(launcher::chainVerifiesForHost(chain, QStringLiteral("evil.example"), cas));
  EXPECT_FALSE(launcher::chainVerifiesForHost(chain, QStringLiteral("127.0.0.2"), cas));
  EXPECT_FALSE(launcher::chainVerifiesForHost(chain, QStringLiteral("localhost"), {other->caCertificate()}));
  EXPECT_FALSE(launcher::chainVerifiesForHost(chain, QStringLiteral("localhost"), {}));
  EXPECT_FALSE(launcher::chainVerifiesForHost({}, QStringLiteral("localhost"), cas));
}

TEST_F(WebviewPlugin, APageLoadsOverTlsOnlyWhenItsCaIsTheDeployments) {
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  simulator.route(sim::Service::web, QStringLiteral("/wv/page"), [](const sim::RecordedRequest&) {
    return sim::HttpReply::raw(200, "<title>Served</title>", "text/html; charset=utf-8");
  });
  const QString page = simulator.baseUrl(sim::Service::web).toString() + QStringLiteral("/wv/page");
  auto open = [&](const QString& tag) {
    auto c = CefWebViewController::create(page);
    async::blockingWait(c->createWindow({.size = QSizeF(200, 200), .title = tag, .windowTag = tag}));
    waitUntil([] { return windowTitled(QStringLiteral("Served")) != nullptr; }, 2500);
    return c;
  };
  // No trusted CA yet: the load is refused, the server never sees the page request.
  auto refused = open(QStringLiteral("untrusted"));
  EXPECT_EQ(windowTitled(QStringLiteral("Served")), nullptr);
  EXPECT_EQ(simulator.hits(QStringLiteral("/wv/page")), 0);
  async::blockingWait(refused->dispose());

  sendWebViewChannelMessage(QStringLiteral("setTrustedCertificates"),
                            Json::array({QString::fromLatin1(simulator.caCertificate().toPem()).toStdString()}));
  auto trusted = open(QStringLiteral("trusted"));
  EXPECT_TRUE(waitUntil([] { return windowTitled(QStringLiteral("Served")) != nullptr; }));
  async::blockingWait(trusted->dispose());
}

// A CA in the browser's own trust store (the home's NSS database, where the
// demo and the real-window tests put the simulator's) is trusted with no
// certificate error to override: the page and its picture from another
// host load while the plug-in is given no CA at all.
TEST_F(WebviewPlugin, ACaInTheBrowsersStoreNeedsNoOverride) {
  const QString home = qEnvironmentVariable("HOME");
  if (home.isEmpty() || home != qEnvironmentVariable("QORVI_TEST_HOME")) {
    GTEST_SKIP() << "writes the browser trust store of the test's own home only";
  }
  QByteArray png;
  {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
  }
  // The page on 127.0.0.1, its picture on localhost (the same server, another host).
  const auto serve = [&png](sim::Simulator& s) {
    const QString picture = s.baseUrl(sim::Service::foreign).toString() + QStringLiteral("/wv/picture.png");
    s.route(sim::Service::web, QStringLiteral("/wv/pictured"), [picture](const sim::RecordedRequest&) {
      const QString html = QStringLiteral("<title>waiting</title><img src=\"%1\" onload=\"document.title='loaded'\" "
                                          "onerror=\"document.title='failed'\">").arg(picture);
      return sim::HttpReply::raw(200, html.toUtf8(), "text/html; charset=utf-8");
    });
    s.route(QStringLiteral("/wv/picture.png"), [png](const sim::RecordedRequest&) {
      return sim::HttpReply::raw(200, png, "image/png");
    });
    return s.baseUrl(sim::Service::web).toString() + QStringLiteral("/wv/pictured");
  };
  const auto outcome = [](const QString& page, const QString& tag, int waitMs = 20000) {
    auto c = CefWebViewController::create(page);
    async::blockingWait(c->createWindow({.size = QSizeF(200, 200), .title = tag, .windowTag = tag}));
    waitUntil([] { return windowTitled(QStringLiteral("loaded")) || windowTitled(QStringLiteral("failed")); }, waitMs);
    const QString title = windowTitled(QStringLiteral("loaded")) ? QStringLiteral("loaded")
                          : windowTitled(QStringLiteral("failed")) ? QStringLiteral("failed")
                                                                   : QStringLiteral("none");
    async::blockingWait(c->dispose());
    waitUntil([] { return !windowTitled(QStringLiteral("loaded")) && !windowTitled(QStringLiteral("failed")); });
    return title;
  };

  sendWebViewChannelMessage(QStringLiteral("setTrustedCertificates"), Json::array());
  sim::Simulator unknown;
  ASSERT_TRUE(unknown.start()) << unknown.errorString().toStdString();
  EXPECT_EQ(outcome(serve(unknown), QStringLiteral("unknown"), 2500), QStringLiteral("none"));
  EXPECT_EQ(unknown.hits(QStringLiteral("/wv/pictured")), 0);

  sim::Simulator stored;
  ASSERT_TRUE(stored.start()) << stored.errorString().toStdString();
  const QString second = serve(stored);
  QString error;
  ASSERT_TRUE(sim::trustCaInBrowserStore(home, stored.caCertificatePath(), QStringLiteral("qorvi test CA"), &error))
      << error.toStdString();
  EXPECT_EQ(outcome(second, QStringLiteral("stored")), QStringLiteral("loaded"));
  EXPECT_EQ(stored.hits(QStringLiteral("/wv/picture.png")), 1);
}

// A load that fails shows the page's error view, in the texts App gave,
// never the server's raw error body; the next good load shows its page.
TEST_F(WebviewPlugin, AFailedLoadShowsTheErrorViewNotTheRawBody) {
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  sendWebViewChannelMessage(QStringLiteral("setTrustedCertificates"),
                            Json::array({QString::fromLatin1(simulator.caCertificate().toPem()).toStdString()}));
  sendWebViewChannelMessage(QStringLiteral("setLoadErrorTexts"),
                            Json{{"title", "頁面加載異常"}, {"codeLabel", "錯誤碼"}, {"hint", "請稍後重試"}});
  simulator.route(sim::Service::web, QStringLiteral("/wv/good"), [](const sim::RecordedRequest&) {
    return sim::HttpReply::raw(200, "<title>Good</title>", "text/html; charset=utf-8");
  });
  const QString base = simulator.baseUrl(sim::Service::web).toString();
  const auto textOf = [](QWebEngineView* view) {
    QString text;
    bool done = false;
    view->page()->toPlainText([&](const QString& t) {
      text = t;
      done = true;
    });
    waitUntil([&] { return done; });
    return text;
  };
  struct Case {
    const char* name;
    QString url;
    const char* code;
  };
  // The simulator answers an unknown path 404 with a JSON body; a port
  // nobody listens on any more refuses the connection.
  quint16 closedPort = 0;
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    closedPort = probe.serverPort();
  }
  for (const Case& c : {Case{"error status", base + QStringLiteral("/wv/missing"), "404"},
                        Case{"refused", QStringLiteral("https://127.0.0.1:%1/wv/none").arg(closedPort), "-102"}}) {
    SCOPED_TRACE(c.name);
    auto controller = CefWebViewController::create(c.url);
    async::blockingWait(controller->createWindow({.size = QSizeF(300, 300), .title = QStringLiteral("t"), .windowTag = c.name}));
    ASSERT_TRUE(waitUntil([] { return windowTitled(QStringLiteral("頁面加載異常")) != nullptr; }));
    auto* view = windowTitled(QStringLiteral("頁面加載異常"))->findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    const QString text = textOf(view);
    EXPECT_TRUE(text.contains(QStringLiteral("錯誤碼：") + QLatin1String(c.code))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("no such path"))) << text.toStdString();
    if (QLatin1String(c.code) == QLatin1String("404")) {
      EXPECT_TRUE(text.contains(QStringLiteral("請稍後重試"))) << text.toStdString();
      async::blockingWait(controller->loadUrl(base + QStringLiteral("/wv/good")));
      EXPECT_TRUE(waitUntil([] { return windowTitled(QStringLiteral("Good")) != nullptr; }));
    }
    async::blockingWait(controller->dispose());
    waitUntil([] { return windowTitled(QStringLiteral("頁面加載異常")) == nullptr; });
  }
}

// A served page outside the list is refused before any handler; an iframe of
// another origin inside a listed page has no bridge at all.
TEST_F(WebviewPlugin, OnlyListedTopDocumentsCall) {
  sim::Simulator simulator;
  ASSERT_TRUE(simulator.start()) << simulator.errorString().toStdString();
  const QString frame = simulator.baseUrl(sim::Service::foreign).toString() + QStringLiteral("/wv/frame");
  simulator.route(QStringLiteral("/wv/frame"), [](const sim::RecordedRequest&) {
    return sim::HttpReply::raw(200, "<script>parent.postMessage(typeof window.pc_bridge, '*');</script>",
                               "text/html; charset=utf-8");
  });
  simulator.route(sim::Service::web, QStringLiteral("/wv/caller"), [frame](const sim::RecordedRequest&) {
    return sim::HttpReply::raw(200, QStringLiteral(R"HTML(<title>c</title><script>
var seen = [];
function show() { if (seen.length >= 2) document.title = 'R:' + JSON.stringify(seen); }
window.addEventListener('message', function (e) { seen.push('frame:' + e.data); show(); });
pc_bridge.registerCallback('a', function (r) { seen.push(r); show(); });
pc_bridge.sendMessage('count', 'a', '[]');
</script><iframe src="%1"></iframe>)HTML").arg(frame).toUtf8(), "text/html; charset=utf-8");
  });
  webViewRootContext() = &view;
  sendWebViewChannelMessage(QStringLiteral("setTrustedCertificates"),
                            Json::array({QString::fromLatin1(simulator.caCertificate().toPem()).toStdString()}));
  int runs = 0;
  auto load = [&](const QString& tag) {
    auto c = CefWebViewController::create(simulator.baseUrl(sim::Service::web).toString() + QStringLiteral("/wv/caller"));
    c->addJavaScripHandler(QStringLiteral("count"), [&runs](QWidget*, std::shared_ptr<CefWebViewController>, Json) -> QCoro::Task<Json> {
      co_return Json(++runs);
    });
    async::blockingWait(c->createWindow({.size = QSizeF(200, 200), .title = tag, .windowTag = tag}));
    QWidget* w = nullptr;
    EXPECT_TRUE(waitUntil([&] {
      for (QWidget* t : QApplication::topLevelWidgets()) {
        if (t->isVisible() && t->windowTitle().startsWith(QLatin1String("R:"))) w = t;
      }
      return w != nullptr;
    }));
    const QString title = w ? w->windowTitle() : QString();
    async::blockingWait(c->dispose());
    waitUntil([&] { return registeredWebViewControllers().isEmpty(); });
    return title;
  };
  // 127.0.0.1 is not listed.
  WebViewDomainWhiteListManager::resetForTest();
  WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("qorvigroup.test"));
  const QString refused = load(QStringLiteral("refused"));
  EXPECT_TRUE(refused.contains(QStringLiteral(R"("{\"status\":1,\"message\":\"no permission\"}")"))) << refused.toStdString();
  EXPECT_TRUE(refused.contains(QStringLiteral(R"("frame:undefined")"))) << refused.toStdString();
  EXPECT_EQ(runs, 0);

  WebViewDomainWhiteListManager::addWhiteDomain(QStringLiteral("127.0.0.1"));
  const QString allowed = load(QStringLiteral("allowed"));
  EXPECT_TRUE(allowed.contains(QStringLiteral("R:[1,")) || allowed.contains(QStringLiteral(",1]"))) << allowed.toStdString();
  EXPECT_TRUE(allowed.contains(QStringLiteral(R"("frame:undefined")"))) << allowed.toStdString();
  EXPECT_EQ(runs, 1);
  WebViewDomainWhiteListManager::resetForTest();
}

}  // namespace
