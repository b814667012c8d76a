#include "app/module/main/pages/desktop_main_layout/window_kinds/hot_key_description_window.h"

#include "app/core/window/window_manager.h"

namespace qorvi::module::main {

window::WindowOptions HotKeyDescriptionWindow::windowOptions() {
  window::WindowOptions options;
  options.size = kSize;
  options.minimumSize = kSize;
  options.center = true;
  return options;
}

QCoro::Task<void> HotKeyDescriptionWindow::show() {
  QCoro::Task<qint64> opening =
      window::WindowManager::instance().openWindow(kType, Json::object(), windowOptions());
  co_await std::move(opening);
}

}  // namespace qorvi::module::main
