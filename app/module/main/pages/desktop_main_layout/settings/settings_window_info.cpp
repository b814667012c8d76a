#include "app/module/main/pages/desktop_main_layout/settings/settings_window_info.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/common_event_handler.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_container.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "state/provider_scope.h"

#include <vector>

namespace qorvi::module::main {

namespace {

std::vector<SettingsWindowInfo::Provider>& extraProviders() {
  static std::vector<SettingsWindowInfo::Provider> list;
  return list;
}

}  // namespace

void SettingsWindowInfo::addProvider(Provider provider) {
  if (provider) extraProviders().push_back(std::move(provider));
}

SettingsWindowInfo::SettingsWindowInfo(SettingCategory initialCategory)
    : _initialCategory(initialCategory),
      _groups{{window::ChangeNotifierWMethod::kGroup, std::make_shared<window::ChangeNotifierWMethod>()}},
      _eventHandler(std::make_shared<window::CommonEventHandler>()) {}

QString SettingsWindowInfo::type() const { return SettingsWindow::kType; }

QString SettingsWindowInfo::title(const QWidget* context) const { return l10n::L10n::of(context).setting_title(); }

window::MethodGroupTable SettingsWindowInfo::methodGroups() { return _groups; }

std::shared_ptr<window::WEventHandler> SettingsWindowInfo::eventHandler() { return _eventHandler; }

void SettingsWindowInfo::provide(state::ProviderScope& scope) {
  scope.provide<providers::UserManager>(&providers::UserManager::shared());
  scope.provide<providers::AccountManager>(&providers::AccountManager::shared());
  for (const Provider& provider : extraProviders()) provider(scope);
}

QWidget* SettingsWindowInfo::windowEntry(QWidget* parent) { return new SettingsContainer(_initialCategory, parent); }

std::shared_ptr<window::WindowInfo> settingsWindowInfoCreator(const Json& arguments) {
  return std::make_shared<SettingsWindowInfo>(SettingsWindow::initialCategory(arguments));
}

}  // namespace qorvi::module::main
