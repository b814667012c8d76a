#include "app/module/utils/base/message_center_window.h"

#include "app/core/window/fixed_window_options.h"
#include "app/core/window/window_manager.h"

namespace qorvi::module {

window::WindowOptions MessageCenterWindow::windowOptions() {
  return window::fixedWindowOptions(kSize);
}

QCoro::Task<void> MessageCenterWindow::show() {
  QCoro::Task<qint64> opening = window::WindowManager::instance().openWindow(kType, Json::object(), windowOptions());
  co_await std::move(opening);
}

}  // namespace qorvi::module
