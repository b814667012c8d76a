#include "launcher/plugins/cef_initial.h"

#include "launcher/plugins/webview_cef_plugin.h"
#include "launcher/qorvi_application.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#include <QSurfaceFormat>
#include <QWebEngineProfile>

// Qt's own hook for the context every GL context of the process shares with
// (private API, exported by QtGui; the browser runtime composites through it).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace qorvi::launcher {

namespace {
struct RuntimeValues {
  QStringList arguments;
  QString jsBridgeVersion;
  bool started = false;
  bool runtimeStarted = false;
  bool softwarePages = false;
};

RuntimeValues& values() {
  static RuntimeValues v;
  return v;
}

// Without a GPU the driver is Mesa's software rasteriser, which starts a
// thread per core and wakes every one of them for each composited frame of
// a window holding a page (any repaint of the window is one). Two threads
// keep a page's frames smooth; the rest only cost wake-ups and memory. Read
// when the driver first loads, so set before the first context; a value the
// user gave wins.
bool hasExtension(xcb_connection_t* connection, const char* name) {
  const xcb_query_extension_cookie_t cookie = xcb_query_extension(connection, std::strlen(name), name);
  xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
  const bool present = reply != nullptr && reply->present;
  std::free(reply);
  return present;
}

void limitSoftwareRasterThreads() {
  if (!qEnvironmentVariableIsSet("LP_NUM_THREADS")) qputenv("LP_NUM_THREADS", QByteArray::number(CefInitial::kSoftwareRasterThreads));
}
}  // namespace

QApplication* CefInitial::application(int& argc, char** argv) {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    return existing;
  }
  // The browser runtime's library makes, as the application object starts,
  // one GL context that all of the process's contexts share, unless there is
  // one: making it maps the GL driver and its shader compiler (tens of MB) in
  // every window process, most of which never show a page. The shared
  // context is set here but made with the first page (ensureShareContext).
  beforeApplication();
  // Deliberately leaked: the application object lives as long as the process.
  return new QorviApplication(argc, argv);
}

void CefInitial::beforeApplication() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
  if (QOpenGLContext::globalShareContext() == nullptr) qt_gl_set_global_share_context(new QOpenGLContext);
  chooseSoftwarePages();
  WebviewCefPlugin::registerSchemes();
}

void CefInitial::runCef(int argc, char** argv, const QString& jsBridgeVersion) {
  RuntimeValues& v = values();
  v.arguments.clear();
  for (int i = 0; i < argc; ++i) {
    v.arguments << QString::fromLocal8Bit(argv[i]);
  }
  v.jsBridgeVersion = jsBridgeVersion;
  v.started = true;
}

void CefInitial::ensureShareContext() {
  QOpenGLContext* context = QOpenGLContext::globalShareContext();
  if (context == nullptr) {
    context = new QOpenGLContext;
    qt_gl_set_global_share_context(context);
  }
  if (context->isValid()) return;
  limitSoftwareRasterThreads();
  // Before any page's widget makes its own context: those made later share
  // with it, as the browser runtime needs. Lives as long as the process.
  context->setScreen(QGuiApplication::primaryScreen());
  context->setFormat(QSurfaceFormat::defaultFormat());
  // Without GL the runtime composites in software; pages still show.
  if (context->create()) QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool CefInitial::softwareGlOnly() {
  if (qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") != 0) return true;
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith("xcb")) return false;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return false;
  // Asked before the application object exists (Qt Quick reads its backend
  // once), so on a connection of its own. Direct rendering on a GPU goes
  // through DRI3 or DRI2; an X server with neither (Xvfb, most remote
  // desktops) leaves GL to Mesa's rasteriser.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
    if (connection != nullptr) xcb_disconnect(connection);
    return false;
  }
  const bool software = !hasExtension(connection, "DRI3") && !hasExtension(connection, "DRI2");
  xcb_disconnect(connection);
  return software;
}

void CefInitial::chooseSoftwarePages() {
  RuntimeValues& v = values();
  if (!softwareGlOnly()) return;
  // GL in software costs a page's window a composited frame of the whole
  // window for any repaint in it, and maps the shader compiler (tens of MB):
  // pages composite with the raster engine instead, and the runtime draws
  // without a GPU. A user's own settings win.
  v.softwarePages = true;
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") && !qEnvironmentVariableIsSet("QSG_RHI_BACKEND")) {
    qputenv("QT_QUICK_BACKEND", "software");
  }
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (!flags.contains("-gpu")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
  // Nor is GL asked for at all: the runtime's start queries the display's GL
  // (threaded GL support), which loads Mesa's rasteriser and its shader
  // compiler into the process, about 20 MB that no page draws with.
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
}

void CefInitial::startRuntime() {
  RuntimeValues& v = values();
  if (v.runtimeStarted) return;
  v.runtimeStarted = true;
  // Where pages composite in software no GL context is made at all.
  if (!v.softwarePages) ensureShareContext();
  // The default profile starts the browser runtime in this process; renderers
  // start only when a page loads.
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  const QString agent = profile->httpUserAgent();
  if (!v.jsBridgeVersion.isEmpty() && !agent.endsWith(v.jsBridgeVersion)) {
    profile->setHttpUserAgent(agent + QLatin1Char(' ') + v.jsBridgeVersion);
  }
}

bool CefInitial::runtimeStarted() { return values().runtimeStarted; }

bool CefInitial::softwarePages() { return values().softwarePages; }

const QStringList& CefInitial::arguments() { return values().arguments; }

const QString& CefInitial::jsBridgeVersion() { return values().jsBridgeVersion; }

bool CefInitial::started() { return values().started; }

}  // namespace qorvi::launcher
