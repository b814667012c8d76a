#include "app/core/window/window_info.h"

#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_manager.h"

namespace qorvi::window {

QString WindowInfo::title(const QWidget* /*context*/) const { return {}; }

Json WindowInfo::identify() const { return nullptr; }

MethodGroupTable WindowInfo::methodGroups() { return {}; }

std::shared_ptr<WEventHandler> WindowInfo::eventHandler() { return nullptr; }

void WindowInfo::provide(state::ProviderScope& /*scope*/) {}

QCoro::Task<void> WindowInfo::initBeforeRunApp() { co_return; }

QWidget* WindowInfo::windowEntry(QWidget* /*parent*/) { return nullptr; }

QIcon WindowInfo::titleIcon(const QWidget* /*context*/) const { return {}; }

QString WindowInfo::nativeTitle(const QWidget* context) const { return title(context); }

QWidget* WindowInfo::titleRowWidget(QWidget* /*parent*/) { return nullptr; }

void WindowInfo::setupWindow() {
  WindowManager& manager = WindowManager::instance();
  manager.installReceiver();
  // The main window announces itself too; the call reaches its own receiver.
  MainWindowMethods::cacheWindowType(manager.currentWindowId(), type(), identify());
}

}  // namespace qorvi::window
