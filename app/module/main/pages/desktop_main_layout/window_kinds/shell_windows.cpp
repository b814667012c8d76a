#include "app/module/main/pages/desktop_main_layout/window_kinds/shell_windows.h"

#include "app/core/window/window_manager.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_description_info.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_window_info.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/hot_key_description_window.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_method_group.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"

namespace qorvi::module::main {

void registerShellWindows() {
  window::WindowManager& manager = window::WindowManager::instance();
  manager.registerWindow(SettingsWindow::kType, &settingsWindowInfoCreator);
  manager.registerWindow(HotKeyDescriptionWindow::kType, &hotKeyDescriptionInfoCreator);
  SettingMethodGroup::registerInMainWindow();
}

}  // namespace qorvi::module::main
