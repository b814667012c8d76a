#include "launcher/app_delegate.h"

#include "launcher/main_window.h"

namespace qorvi::launcher {

AppDelegate::AppDelegate(QObject* parent) : QObject(parent) {}

bool AppDelegate::applicationShouldHandleReopen(bool /*hasVisibleWindows*/) {
  auto* window = qobject_cast<MainWindow*>(_mainWindow.data());
  if (window != nullptr && !window->isMinimized() && !window->isVisible()) {
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->show();
    window->raise();
    window->setAttribute(Qt::WA_ShowWithoutActivating, false);
  }
  return true;
}

}  // namespace qorvi::launcher
