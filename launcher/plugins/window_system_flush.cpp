#include "launcher/plugins/window_system_flush.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace qorvi::launcher {

void flushWindowSystemBeforeEachWait() {
  auto* app = qGuiApp;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (app == nullptr || dispatcher == nullptr || dispatcher->property("qorviFlushesWindowSystem").toBool()) return;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  dispatcher->setProperty("qorviFlushesWindowSystem", true);
  // The connection lives as long as the application object; an empty buffer
  // costs nothing.
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, app,
                   [connection = x11->connection()] { xcb_flush(connection); });
}

}  // namespace qorvi::launcher
