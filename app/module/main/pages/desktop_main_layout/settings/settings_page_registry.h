// Which page each settings category shows. The shell registers its own
// pages at start-up and the composition root the pages of other features
// (proxy, account, watchlist, ...); a category without a page shows the
// "coming soon" placeholder.
#pragma once

#include "app/module/main/pages/desktop_main_layout/settings/setting_category.h"

#include <functional>

class QWidget;

namespace qorvi::module::main {

class SettingsPageRegistry final {
public:
  using Factory = std::function<QWidget*(QWidget* parent)>;

  SettingsPageRegistry() = delete;

  // A category registered again gets the new factory; an empty one removes it.
  static void registerPage(SettingCategory category, Factory factory);
  [[nodiscard]] static bool has(SettingCategory category);
  // A new page of the category (the placeholder when none is registered).
  [[nodiscard]] static QWidget* build(SettingCategory category, QWidget* parent);
};

}  // namespace qorvi::module::main
