// A desktop web window on a real page (QtWebEngine, offscreen): the page's
// root element follows the terminal's state, reported back through the
// page's own title, which the window follows.
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "app/providers/account_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "native_bridge/device_platform.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "webview/cef_web_view_controller.h"
#include "support/web_page_test.h"

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::webview;

const bool kSchemesWebViewPage = test::prepareWebPages();

bool waitUntilWebViewPage(const std::function<bool()>& done, int ms = 30000) { return test::waitForPage(done, ms); }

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

// The page shows the agent the browser gives it.
constexpr char kAgentPage[] = R"(<!doctype html><html><head><title>start</title></head><body>
<script>document.title = 'UA=' + navigator.userAgent;</script></body></html>)";

// A plain HTTP server on loopback: the agent page at "/agent", the root page
// anywhere else; it keeps every request's User-Agent header.
class PageServer final : public QTcpServer {
public:
  QList<QByteArray> agents;

  PageServer() {
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
          const QByteArray head = s->peek(65536);
          if (!head.contains("\r\n\r\n")) return;
          s->readAll();
          for (const QByteArray& line : head.left(head.indexOf("\r\n\r\n")).split('\n')) {
            if (line.toLower().startsWith("user-agent:")) agents << line.mid(11).trimmed();
          }
          const QByteArray body(head.startsWith("GET /agent ") ? kAgentPage : kPage);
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
  ASSERT_TRUE(waitUntilWebViewPage([] { return shownTitles().contains(QStringLiteral("VIZOZE_APP|zhCN|light|false|accounts=0|focus=true")); }))
      << shownTitles().toStdString();

  theme::AppTheme::instance().setThemeType(theme::darkTheme());
  ASSERT_TRUE(waitUntilWebViewPage([] { return shownTitles().contains(QStringLiteral("|dark|false|")); })) << shownTitles().toStdString();
  providers::AccountManager::shared().notifyListeners();
  ASSERT_TRUE(waitUntilWebViewPage([] { return shownTitles().contains(QStringLiteral("accounts=1")); })) << shownTitles().toStdString();

  async::blockingWait(window->close());
  ASSERT_TRUE(waitUntilWebViewPage([&] { return closed == 1; }));
  EXPECT_TRUE(registeredWebViewControllers().isEmpty());
  EXPECT_EQ(CefLeakProbe::windows, 0);
  EXPECT_EQ(CefLeakProbe::controllers, 0);
  EXPECT_EQ(CefLeakProbe::listeners, 0);
  resetWebViewEngineForTest();
  // The page's load asked the device platform, which was made on this test's
  // messenger: the next test makes its own.
  native_bridge::DevicePlatform::setInstance(nullptr);
  host::setDefaultMessenger(nullptr);
}

// With no device, user or account known, the page and the server both see
// the bare terminal agent.
TEST(WebViewPage, APageAndItsServerSeeTheTerminalsAgent) {
  QWidget view;
  host::HostMessenger host{&view};
  host::PluginRegistry registry{host.pluginSide(), &view};
  host::EngineMessenger app{host.abi()};
  launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
  host::setDefaultMessenger(&app);
  webViewRootContext() = &view;
  PageServer server;
  ASSERT_TRUE(server.isListening());

  auto window = DesktopWebViewWindow::create(
      QSizeF(400, 300), QStringLiteral("http://127.0.0.1:%1/agent").arg(server.serverPort()), QStringLiteral("agent"),
      {.canChangeTitle = true});
  async::blockingWait(window->open());
  ASSERT_TRUE(waitUntilWebViewPage([] { return shownTitles().contains(QStringLiteral("UA=")); })) << shownTitles().toStdString();
  EXPECT_EQ(shownTitles(), QStringLiteral("UA=DUDI_VIZOZE_APP/v1.2.0-11"));
  ASSERT_FALSE(server.agents.isEmpty());
  for (const QByteArray& agent : server.agents) EXPECT_EQ(agent, "DUDI_VIZOZE_APP/v1.2.0-11");

  async::blockingWait(window->close());
  ASSERT_TRUE(waitUntilWebViewPage([] { return registeredWebViewControllers().isEmpty(); }));
  resetWebViewEngineForTest();
  // The page's load asked the device platform, which was made on this test's
  // messenger: the next test makes its own.
  native_bridge::DevicePlatform::setInstance(nullptr);
  host::setDefaultMessenger(nullptr);
}

}  // namespace
