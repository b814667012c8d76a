#include "app/module/utils/message_center_window.h"

#include "app/core/window/window_manager.h"

namespace qorvi::module {

window::WindowOptions MessageCenterWindow::windowOptions() {
  window::WindowOptions options;
  options.size = kSize;
  options.minimumSize = kSize;
  options.maximumSize = kSize;
  options.resizable = false;
  options.fullScreenable = false;
  options.center = true;
  return options;
}

QCoro::Task<void> MessageCenterWindow::show() {
  QCoro::Task<qint64> opening = window::WindowManager::instance().openWindow(kType, Json::object(), windowOptions());
  co_await std::move(opening);
}

}  // namespace qorvi::module
