#include "app/module/main/pages/desktop_main_layout/settings/setting_category.h"

#include <array>

namespace qorvi::module::main {

SettingCategory settingCategoryAt(qint64 index) {
  if (index < 0 || index >= kSettingCategoryCount) return SettingCategory::userInfo;
  return static_cast<SettingCategory>(index);
}

int indexOf(SettingCategory category) { return static_cast<int>(category); }

QString settingCategoryName(SettingCategory category) {
  static const std::array<QString, kSettingCategoryCount> names = {
      QStringLiteral("userInfo"), QStringLiteral("general"),   QStringLiteral("watchlist"), QStringLiteral("proxy"),
      QStringLiteral("hotkeys"),  QStringLiteral("contactus"), QStringLiteral("aboutus")};
  return names.at(static_cast<std::size_t>(indexOf(category)));
}

}  // namespace qorvi::module::main
