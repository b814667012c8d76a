// Real pages (QtWebEngine, offscreen): what the browser runtime costs a
// sub-window at start, and how fast open pages follow a theme switch.
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "launcher/plugins/cef_initial.h"
#include "launcher/plugins/webview_cef_plugin.h"
#include "plugin_host/default_messenger.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/host_messenger.h"
#include "plugin_host/plugin_registry.h"
#include "webview/cef_web_view_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using namespace qorvi;
using namespace qorvi::webview;

// Before the application object exists: the engine's schemes and shared GL
// contexts, and no sandbox (benchmarks may run as root in CI).
const bool kSchemes = [] {
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  launcher::WebviewCefPlugin::registerSchemes();
  return true;
}();

bool spinUntil(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

// The page puts its root's theme into its title the moment it changes.
constexpr char kPage[] = R"(<!doctype html><html><head><title>start</title></head><body>
<script>
function show() { document.title = 'theme=' + document.documentElement.getAttribute('data-theme'); }
new MutationObserver(show).observe(document.documentElement, {attributes: true});
show();
</script></body></html>)";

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

int windowsShowing(const QString& title) {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle() == title) ++n;
  }
  return n;
}

// What a sub-window pays at start: runCef alone (the runtime waits for the
// first browser), then the default profile's first touch, which starts the
// browser runtime. Only the first touch in a process counts, so each runs once
// and before any page.
void BM_SubWindowStartWithoutProfileTouch(benchmark::State& state) {
  char arg0[] = "qorvi";
  char* argv[] = {arg0, nullptr};
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    launcher::CefInitial::runCef(1, argv, QStringLiteral("JSBridge/1"));
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_SubWindowStartWithoutProfileTouch)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SubWindowStartProfileTouch(benchmark::State& state) {
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    launcher::CefInitial::startRuntime();
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_SubWindowStartProfileTouch)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// From the theme notification until the last of 10 open windows shows its
// page's new root theme: one script per page, no reload.
void BM_ThemeSwitchTenWindows(benchmark::State& state) {
  QWidget root;
  host::HostMessenger host{&root};
  host::PluginRegistry registry{host.pluginSide(), &root};
  host::EngineMessenger app{host.abi()};
  launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
  host::setDefaultMessenger(&app);
  webViewRootContext() = &root;
  PageServer server;
  constexpr int kWindows = 10;
  std::vector<std::shared_ptr<DesktopWebViewWindow>> windows;
  for (int i = 0; i < kWindows; ++i) {
    windows.push_back(DesktopWebViewWindow::create(
        QSizeF(300, 200), QStringLiteral("http://127.0.0.1:%1/p%2").arg(server.serverPort()).arg(i),
        QStringLiteral("theme%1").arg(i), {.canChangeTitle = true}));
    async::blockingWait(windows.back()->open());
  }
  theme::AppTheme::instance().setThemeType(theme::lightTheme());
  if (!spinUntil([] { return windowsShowing(QStringLiteral("theme=light")) == kWindows; })) {
    state.SkipWithError("the pages never showed their first theme");
  }
  bool dark = false;
  for (auto _ : state) {
    dark = !dark;
    const QString want = dark ? QStringLiteral("theme=dark") : QStringLiteral("theme=light");
    QElapsedTimer t;
    t.start();
    theme::AppTheme::instance().setThemeType(dark ? theme::darkTheme() : theme::lightTheme());
    if (!spinUntil([&] { return windowsShowing(want) == kWindows; }, 10000)) {
      state.SkipWithError("a page missed the theme switch");
      break;
    }
    state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
  }
  for (auto& w : windows) async::blockingWait(w->close());
  spinUntil([] { return registeredWebViewControllers().isEmpty(); }, 5000);
  resetWebViewEngineForTest();
  host::setDefaultMessenger(nullptr);
}
BENCHMARK(BM_ThemeSwitchTenWindows)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
