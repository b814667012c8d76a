#include "launcher/plugins/cef_initial.h"

#include "launcher/plugins/webview_cef_plugin.h"
#include "launcher/qorvi_application.h"

#include <QWebEngineProfile>

namespace qorvi::launcher {

namespace {
struct RuntimeValues {
  QStringList arguments;
  QString jsBridgeVersion;
  bool started = false;
  bool runtimeStarted = false;
};

RuntimeValues& values() {
  static RuntimeValues v;
  return v;
}
}  // namespace

QApplication* CefInitial::application(int& argc, char** argv) {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    return existing;
  }
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  WebviewCefPlugin::registerSchemes();
  // Deliberately leaked: the application object lives as long as the process.
  return new QorviApplication(argc, argv);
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

void CefInitial::startRuntime() {
  RuntimeValues& v = values();
  if (v.runtimeStarted) return;
  v.runtimeStarted = true;
  // The default profile starts the browser runtime in this process; renderers
  // start only when a page loads.
  QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
  const QString agent = profile->httpUserAgent();
  if (!v.jsBridgeVersion.isEmpty() && !agent.endsWith(v.jsBridgeVersion)) {
    profile->setHttpUserAgent(agent + QLatin1Char(' ') + v.jsBridgeVersion);
  }
}

bool CefInitial::runtimeStarted() { return values().runtimeStarted; }

const QStringList& CefInitial::arguments() { return values().arguments; }

const QString& CefInitial::jsBridgeVersion() { return values().jsBridgeVersion; }

bool CefInitial::started() { return values().started; }

}  // namespace qorvi::launcher
