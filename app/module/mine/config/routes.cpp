#include "app/module/mine/config/routes.h"

#include "app/module/mine/pages/developer/developer_page.h"
#include "app/module/mine/pages/theme_setting/theme_setting.h"

namespace qorvi::module::mine {

RouterList::RouterList() {
  controller::PageOptions theme;
  theme.description = QStringLiteral("主题设置");
  themedSetting = define(
      QStringLiteral("/themed-setting"),
      [](QWidget* parent, const controller::RouteArguments&) { return new ThemeSetting(parent); }, std::move(theme));
  controller::PageOptions developer;
  developer.description = QStringLiteral("开发者选项");
  controller::ExtData data;
  data.setDevelopment(true);
  developer.extData = data;
  define(
      QStringLiteral("/developer"),
      [](QWidget* parent, const controller::RouteArguments&) { return new DeveloperPage(parent); },
      std::move(developer));
}

}  // namespace qorvi::module::mine
