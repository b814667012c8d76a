// The browser plug-in with real pages (offscreen), driven by App's controller:
// windows, injected documents, load and close notifications, what a page may
// not load.
#include "async/blocking_wait.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "webview/cef_web_view.h"
#include "webview/cef_web_view_controller.h"

#include <QApplication>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;

// The scheme and shared contexts must exist before the application object.
const bool kSchemes = [] {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  launcher::WebviewCefPlugin::registerSchemes();
  return true;
}();

bool waitUntil(const std::function<bool()>& done, int ms = 20000) {
  for (int i = 0; i < ms / 20 && !done(); ++i) QTest::qWait(20);
  return done();
}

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
                                       .canMaximize = false, .canResize = false}));
  auto b = injected(QStringLiteral("<title>Page B</title>"), follows, QStringLiteral("document.title = 'After B';"));
  async::blockingWait(b->createWindow({.size = QSizeF(640.7, 480.2), .title = QStringLiteral("Given"),
                                       .windowTag = QStringLiteral("b")}));
  EXPECT_GE(a->textureId(), 1);
  EXPECT_GT(b->textureId(), a->textureId());
  ASSERT_TRUE(waitUntil([&] { return fixed.loadEnd > 0 && follows.loadEnd > 0; }));

  QWidget* fixedWindow = windowTitled(QStringLiteral("Fixed"));
  ASSERT_NE(fixedWindow, nullptr);
  EXPECT_EQ(fixedWindow->size(), QSize(375, 700));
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
