#include "launcher/plugins/webview_cef_plugin.h"

#include "launcher/plugins/cef_initial.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"

#include <QDir>
#include <QSet>
#include <QStandardPaths>

namespace qorvi::launcher {

namespace {

struct Bindings {
  // Ids bound in this process, and ids already released (never bound again:
  // ids are not reused in a run).
  QSet<qint64> bound;
  QSet<qint64> released;
};

Bindings& bindings() {
  static Bindings b;
  return b;
}

// The pages themselves arrive with the web container; until then the channel
// tells App which window it serves and what the runtime was started with.
void installChannel(host::PluginRegistrar* registrar, qint64 windowId) {
  auto channel = std::make_shared<host::MethodChannel>(registrar->messenger(), QStringLiteral("webview_cef"));
  channel->setMethodCallHandler([windowId](const host::MethodCall& call, const host::MethodResult& result) {
    if (call.method == QLatin1String("getBinding")) {
      host::json answer = host::json::object();
      answer["windowId"] = windowId;
      answer["jsBridgeVersion"] = CefInitial::jsBridgeVersion().toStdString();
      answer["started"] = CefInitial::started();
      host::json arguments = host::json::array();
      for (const QString& a : CefInitial::arguments()) {
        arguments.push_back(a.toStdString());
      }
      answer["arguments"] = std::move(arguments);
      result.success(answer);
    } else {
      result.notImplemented();
    }
  });
  registrar->keepAlive(channel);
}

}  // namespace

void WebviewCefPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) { installChannel(registrar, 0); }

void WebviewCefPlugin::registerBySubWindow(host::PluginRegistrar* registrar, qint64 windowId) {
  installChannel(registrar, windowId);
  bindings().bound.insert(windowId);
}

bool WebviewCefPlugin::unregisterBySubWindow(qint64 windowId) {
  Bindings& b = bindings();
  if (b.released.contains(windowId)) {
    return false;
  }
  b.released.insert(windowId);
  b.bound.remove(windowId);
  QDir(storagePathFor(windowId)).removeRecursively();
  return true;
}

QList<qint64> WebviewCefPlugin::boundWindowIds() {
  QList<qint64> ids = bindings().bound.values();
  std::sort(ids.begin(), ids.end());
  return ids;
}

QString WebviewCefPlugin::storagePathFor(qint64 windowId) {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/webview/window-") +
         QString::number(windowId);
}

}  // namespace qorvi::launcher
