// A desktop web window on a real page (QtWebEngine, offscreen): the page's
// root element follows the terminal's state, reported back through the
// page's own title, which the window follows.
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "app/providers/account_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "webview/cef_web_view_controller.h"

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;

const bool kSchemes = [] {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  launcher::WebviewCefPlugin::registerSchemes();
  return true;
}();

bool waitUntil(const std::function<bool()>& done, int ms = 30000) {
  for (int i = 0; i < ms / 20 && !done(); ++i) QTest::qWait(20);
  return done();
}

QString shownTitles() {
  QStringList titles;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible()) titles << w->windowTitle();
  }
  return titles.join(QStringLiteral(" ; "));
}

// The page writes its root's state into its title, and counts the account
// events and focus-manager installs it saw.
constexpr char kPage[] = R"(<!doctype html><html><head><title>start</title></head><body><input id="i">
<script>
var accounts = 0;
window.addEventListener('onInAppWebViewAccountChange', function () { accounts += 1; });
setInterval(function () {
  var r = document.documentElement;
  document.title = [r.getAttribute('data-env'), r.getAttribute('lang'), r.getAttribute('data-theme'),
                    r.getAttribute('data-raiseFallReverse'), 'accounts=' + accounts,
                    'focus=' + (window.__qorvFocusManagerInjected === true)].join('|');
}, 30);
</script></body></html>)";

// A one-page plain HTTP server on loopback.
class PageServer final : public QTcpServer {
public:
  PageServer() {
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [s] {
          if (!s->readAll().contains("\r\n\r\n")) return;
          const QByteArray body(kPage);
          s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
                   QByteArray::number(body.size()) + "\r\n\r\n" + body);
          s->disconnectFromHost();
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
    listen(QHostAddress::LocalHost);
  }
};

TEST(WebViewPage, TheRootFollowsTheTerminalWithoutAReload) {
  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
  launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
  host::setDefaultMessenger(&app);
  webViewRootContext() = &view;
  PageServer server;
  ASSERT_TRUE(server.isListening());

  int closed = 0;
  auto window = DesktopWebViewWindow::create(
      QSizeF(400, 300), QStringLiteral("http://127.0.0.1:%1/page").arg(server.serverPort()), QStringLiteral("page"),
      {.canChangeTitle = true, .onClose = [&] { ++closed; }});
  async::blockingWait(window->open());
  ASSERT_TRUE(waitUntil([] { return shownTitles().contains(QStringLiteral("VIZOZE_APP|zhCN|light|false|accounts=0|focus=true")); }))
      << shownTitles().toStdString();

  theme::AppTheme::instance().setThemeType(theme::darkTheme());
  ASSERT_TRUE(waitUntil([] { return shownTitles().contains(QStringLiteral("|dark|false|")); })) << shownTitles().toStdString();
  providers::AccountManager::shared().notifyListeners();
  ASSERT_TRUE(waitUntil([] { return shownTitles().contains(QStringLiteral("accounts=1")); })) << shownTitles().toStdString();

  async::blockingWait(window->close());
  ASSERT_TRUE(waitUntil([&] { return closed == 1; }));
  EXPECT_TRUE(registeredWebViewControllers().isEmpty());
  EXPECT_EQ(CefLeakProbe::windows, 0);
  EXPECT_EQ(CefLeakProbe::controllers, 0);
  EXPECT_EQ(CefLeakProbe::listeners, 0);
  resetWebViewEngineForTest();
  host::setDefaultMessenger(nullptr);
}

}  // namespace
