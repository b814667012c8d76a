#include "app/module/main/config/routes.h"

#include "app/module/main/pages/app_index.h"

namespace qorvi::module::main {

RouterList::RouterList() {
  controller::PageOptions options;
  options.description = QStringLiteral("首页");
  options.transitionType = navigator::TransitionType::none;
  home = define(
      QStringLiteral("/"), [](QWidget* parent, const controller::RouteArguments&) { return new AppIndex(parent); },
      std::move(options));
}

}  // namespace qorvi::module::main
