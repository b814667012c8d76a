// The embedded-browser plug-in's engine side: the channel "webview_cef" of each
// engine, and the binding of a sub-window's browser to that window's id.
#pragma once

#include <QList>
#include <QtGlobal>

namespace qorvi::host {
class PluginRegistrar;
}

namespace qorvi::launcher {

class WebviewCefPlugin final {
public:
  // The main window's registration.
  static void registerWithRegistrar(host::PluginRegistrar* registrar);
  // A sub-window's registration: its browser is bound to `windowId`.
  static void registerBySubWindow(host::PluginRegistrar* registrar, qint64 windowId);
  // Releases the binding of a sub-window that is gone (closed or crashed):
  // its browsers close and its per-window browser storage is removed. Answers
  // whether there was anything to release; a second call for the same id does
  // nothing.
  static bool unregisterBySubWindow(qint64 windowId);

  // Window ids whose binding this process holds.
  [[nodiscard]] static QList<qint64> boundWindowIds();
  // Where a sub-window's browser keeps its data.
  [[nodiscard]] static QString storagePathFor(qint64 windowId);
};

}  // namespace qorvi::launcher
