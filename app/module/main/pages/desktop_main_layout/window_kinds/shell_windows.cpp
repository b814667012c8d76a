#include "app/module/main/pages/desktop_main_layout/window_kinds/shell_windows.h"

#include "app/core/window/main_window_method_group.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_description_info.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_window_info.h"
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_keys_content.h"
#include "app/module/main/pages/desktop_main_layout/settings/contact_us_content.h"
#include "app/module/main/pages/desktop_main_layout/settings/general_content.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_page_registry.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_window_info.h"
#include "app/module/main/pages/desktop_main_layout/settings/user_info_content.h"
#include "app/module/main/pages/desktop_main_layout/settings/version_info_content.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/hot_key_description_window.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_method_group.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/module/main/pages/function/my_statement/my_statement_page.h"
#include "app/module/main/pages/function/rollover_record/rollover_record_page.h"
#include "app/module/main/upgrade/upgrade_window.h"
#include "app/module/utils/function/capital_flow_window.h"
#include "app/module/utils/function/my_statement.h"
#include "app/module/utils/function/rollover_record.h"
#include "app/providers/dynamic_config/config_new/contact_us_info_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "state/provider_scope.h"

namespace qorvi::module::main {

void registerShellWindows() {
  window::WindowManager& manager = window::WindowManager::instance();
  manager.registerWindow(SettingsWindow::kType, &settingsWindowInfoCreator);
  manager.registerWindow(HotKeyDescriptionWindow::kType, &hotKeyDescriptionInfoCreator);
  function::CapitalFlowWindowInfo::registerWindow();
  // The native record pages; nothing in the system opens them.
  manager.registerWindow(RolloverRecordWindowInfo::kType, &rolloverRecordWindowInfoCreator);
  manager.registerWindow(MyStatementWindowInfo::kType, &myStatementWindowInfoCreator);
  SettingMethodGroup::registerInMainWindow();
  // The native record pages of other windows query through the main window.
  function::RolloverRecordMethodGroup::registerInMainWindow();
  function::MyStatementMethodGroup::registerInMainWindow();
  upgrade::registerUpgrade();
  upgrade::registerUpgradeInMainWindow();
  // The fast-trade, grey-market and modify windows; "FastTrade" in the main window.
  registerFastTradeWindows();
  SettingsPageRegistry::registerPage(SettingCategory::general, [](QWidget* parent) { return new GeneralContent(parent); });
  SettingsPageRegistry::registerPage(SettingCategory::hotkeys, [](QWidget* parent) { return new HotKeysContent(parent); });
  SettingsPageRegistry::registerPage(SettingCategory::userInfo, [](QWidget* parent) { return new UserInfoContent(parent); });
  SettingsPageRegistry::registerPage(SettingCategory::contactus,
                                     [](QWidget* parent) { return new ContactUsContent(parent); });
  SettingsPageRegistry::registerPage(SettingCategory::aboutus,
                                     [](QWidget* parent) { return new VersionInfoContent(parent); });
  // Once per process: the start-up may run again in tests.
  static const bool contactOffered = [] {
    SettingsWindowInfo::addProvider([](state::ProviderScope& scope) {
      scope.provide<providers::ContactUsInfoManager>(&providers::ContactUsInfoManager::shared());
    });
    return true;
  }();
  (void)contactOffered;
  // A sub-window switches the main window's side-bar page by its key: the
  // text of whatever it sends (a key outside the side bar's is kept as sent).
  window::MainWindowMethodGroup::registerMethod(QStringLiteral("change_tab"), [](qint64, Json data) -> QCoro::Task<Json> {
    const QString key = data.is_string() ? json::qstr(data) : QString::fromStdString(data.dump());
    main_layout::MainLayoutNavigator::shared().setActiveBarKey(key);
    co_return Json(nullptr);
  });
}

}  // namespace qorvi::module::main
