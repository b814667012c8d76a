#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/fixed_window_options.h"
#include "app/core/window/window_manager.h"

namespace qorvi::module::main {

window::WindowOptions SettingsWindow::windowOptions() {
  return window::fixedWindowOptions(kSize);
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
