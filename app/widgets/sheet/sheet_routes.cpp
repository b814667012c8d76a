#include "app/widgets/sheet/sheet_routes.h"

#include "app/widgets/sheet/sliding_panel.h"

namespace qorvi::ui {

navigator::RoutePtr sheetRoute(const QString& name, std::function<SlidingPanel*(QWidget* parent)> build) {
  return navigator::Route::dialog(
      {name}, [build = std::move(build)](QWidget* parent, const navigator::RouteSettings&) -> QWidget* {
        return build(parent);
      },
      {.barrierDismissible = false});
}

}  // namespace qorvi::ui
