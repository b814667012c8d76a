#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/window_manager.h"

namespace qorvi::module::main {

window::WindowOptions SettingsWindow::windowOptions() {
  window::WindowOptions options;
  options.size = kSize;
  options.minimumSize = kSize;
  options.maximumSize = kSize;
  options.resizable = false;
  options.fullScreenable = false;
  options.center = true;
  return options;
}

QCoro::Task<void> SettingsWindow::show(int index) {
  Json arguments = Json::object();
  arguments[kInitialIndex] = index;
  QCoro::Task<qint64> opening = window::WindowManager::instance().openWindow(kType, arguments, windowOptions());
  co_await std::move(opening);
}

SettingCategory SettingsWindow::initialCategory(const Json& arguments) {
  return settingCategoryAt(core::asInt(arguments, kInitialIndex, 0));
}

}  // namespace qorvi::module::main
