#include "app/module/main/pages/desktop_main_layout/settings/settings_page_registry.h"

#include "app/widgets/status/status_placeholder.h"

#include <array>

namespace qorvi::module::main {

namespace {

std::array<SettingsPageRegistry::Factory, kSettingCategoryCount>& factories() {
  static std::array<SettingsPageRegistry::Factory, kSettingCategoryCount> table;
  return table;
}

}  // namespace

void SettingsPageRegistry::registerPage(SettingCategory category, Factory factory) {
  factories().at(static_cast<std::size_t>(indexOf(category))) = std::move(factory);
}

bool SettingsPageRegistry::has(SettingCategory category) {
  return static_cast<bool>(factories().at(static_cast<std::size_t>(indexOf(category))));
}

QWidget* SettingsPageRegistry::build(SettingCategory category, QWidget* parent) {
  const Factory& factory = factories().at(static_cast<std::size_t>(indexOf(category)));
  if (factory) {
    if (QWidget* page = factory(parent)) return page;
  }
  return new ui::StatusPlaceholder(ui::StatusPlaceholderType::comingSoon, parent);
}

}  // namespace qorvi::module::main
