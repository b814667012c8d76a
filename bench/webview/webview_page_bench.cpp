// Real pages (QtWebEngine, offscreen): bridge calls from a page, what the
// browser runtime costs a sub-window at start, and how fast open pages follow
// a theme switch.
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
#include <QWebChannel>
#include <QWebEnginePage>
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

// One engine for the page benchmarks: the browser plug-in behind App's messenger.
struct Engine {
  QWidget root;
  host::HostMessenger host{&root};
  host::PluginRegistry registry{host.pluginSide(), &root};
  host::EngineMessenger app{host.abi()};
  Engine() {
    launcher::WebviewCefPlugin::registerWithRegistrar(registry.registrarForPlugin(QStringLiteral("WebviewCefPlugin")));
    host::setDefaultMessenger(&app);
    webViewRootContext() = &root;
  }
  ~Engine() {
    spinUntil([] { return registeredWebViewControllers().isEmpty(); }, 5000);
    resetWebViewEngineForTest();
    host::setDefaultMessenger(nullptr);
  }
};

QString titleStartingWith(const QString& prefix) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowTitle().startsWith(prefix)) return w->windowTitle();
  }
  return {};
}

// Runs `html` as an injected page with an echo handler until its title
// starts with `prefix`; returns that title (empty on a timeout).
QString runBridgePage(const QString& html, const QString& prefix) {
  Engine engine;
  auto c = CefWebViewController::inject(html);
  c->addJavaScripHandler(QStringLiteral("echo"),
                         [](QWidget*, std::shared_ptr<CefWebViewController>, Json p) -> QCoro::Task<Json> { co_return p; });
  async::blockingWait(c->createWindow({.size = QSizeF(300, 200), .title = QStringLiteral("w"), .windowTag = QStringLiteral("bridge")}));
  spinUntil([&] { return !titleStartingWith(prefix).isEmpty(); }, 60000);
  const QString title = titleStartingWith(prefix);
  async::blockingWait(c->dispose());
  return title;
}

// Page sendMessage -> handler -> callback, 2,000 sequential calls of a
// trivial handler, timed in the page.
void BM_BridgeRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    const QString title = runBridgePage(QStringLiteral(R"HTML(<title>wait</title><script>
var N = 2000, times = [], start = 0;
pc_bridge.registerCallback('rt', function () {
  times.push(performance.now() - start);
  if (times.length < N) { go(); return; }
  var total = times.reduce(function (a, b) { return a + b; }, 0);
  times.sort(function (a, b) { return a - b; });
  document.title = 'RT:' + times[Math.floor(N * 0.5)] + ':' + times[Math.floor(N * 0.99)] + ':' + total;
});
function go() { start = performance.now(); pc_bridge.sendMessage('echo', 'rt', '[1]'); }
setTimeout(go, 0);
</script>)HTML"), QStringLiteral("RT:"));
    const QStringList parts = title.split(QLatin1Char(':'));
    if (parts.size() != 4) {
      state.SkipWithError("the page never finished its calls");
      break;
    }
    state.SetIterationTime(parts[3].toDouble() / 1e3);
    state.counters["p50_ms"] = parts[1].toDouble();
    state.counters["p99_ms"] = parts[2].toDouble();
    state.counters["calls"] = 2000;
  }
}

// 500 calls issued in one task: every one answered, each to its own callback.
void BM_BridgeBurst(benchmark::State& state) {
  for (auto _ : state) {
    const QString title = runBridgePage(QStringLiteral(R"HTML(<title>wait</title><script>
var N = 500, answered = 0, wrong = 0, start = 0;
function done() { document.title = 'B:' + answered + ':' + wrong + ':' + (performance.now() - start); }
setTimeout(function () {
  start = performance.now();
  for (var i = 0; i < N; ++i) {
    (function (i) {
      pc_bridge.registerCallback('b' + i, function (a) {
        if (a !== '[' + i + ']') ++wrong;
        if (++answered === N) done();
      });
    })(i);
    pc_bridge.sendMessage('echo', 'b' + i, '[' + i + ']');
  }
}, 0);
</script>)HTML"), QStringLiteral("B:"));
    const QStringList parts = title.split(QLatin1Char(':'));
    if (parts.size() != 4 || parts[1] != QLatin1String("500") || parts[2] != QLatin1String("0")) {
      state.SkipWithError("a call went unanswered or reached another's callback");
      break;
    }
    const double seconds = parts[3].toDouble() / 1e3;
    state.SetIterationTime(seconds);
    state.counters["calls_per_s"] = 500 / seconds;
  }
}

// The bare transport under the bridge: a QWebChannel echo object, no white
// list, registry, wrapper or report; the round trip's baseline.
class Echo final : public QObject {
  Q_OBJECT
public Q_SLOTS:
  QString echo(const QString& value) { return value; }
};

void BM_BareWebChannelRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    QWebEnginePage page;
    QWebChannel channel;
    Echo echo;
    channel.registerObject(QStringLiteral("echo"), &echo);
    page.setWebChannel(&channel);
    QString title;
    QObject::connect(&page, &QWebEnginePage::titleChanged, [&](const QString& t) { title = t; });
    page.setHtml(QStringLiteral(R"HTML(<title>wait</title><script src="qrc:///qtwebchannel/qwebchannel.js"></script><script>
new QWebChannel(qt.webChannelTransport, function (channel) {
  var N = 2000, times = [], start = 0, echo = channel.objects.echo;
  function go() {
    start = performance.now();
    echo.echo('[1]', function () {
      times.push(performance.now() - start);
      if (times.length < N) { go(); return; }
      var total = times.reduce(function (a, b) { return a + b; }, 0);
      times.sort(function (a, b) { return a - b; });
      document.title = 'RT:' + times[Math.floor(N * 0.5)] + ':' + times[Math.floor(N * 0.99)] + ':' + total;
    });
  }
  go();
});
</script>)HTML"), QUrl(QStringLiteral("https://qorvigroup.test/")));
    spinUntil([&] { return title.startsWith(QLatin1String("RT:")); }, 60000);
    const QStringList parts = title.split(QLatin1Char(':'));
    if (parts.size() != 4) {
      state.SkipWithError("the page never finished its calls");
      break;
    }
    state.SetIterationTime(parts[3].toDouble() / 1e3);
    state.counters["p50_ms"] = parts[1].toDouble();
    state.counters["p99_ms"] = parts[2].toDouble();
    state.counters["calls"] = 2000;
  }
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
  Engine engine;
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
}
BENCHMARK(BM_ThemeSwitchTenWindows)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// After the start benchmarks, which need a process with no page yet.
BENCHMARK(BM_BridgeRoundTrip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeBurst)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWebChannelRoundTrip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

#include "webview_page_bench.moc"
