#include "app/module/mine/config/routes.h"

#include "app/module/mine/pages/developer/developer_page.h"

namespace qorvi::module::mine {

RouterList::RouterList() {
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
