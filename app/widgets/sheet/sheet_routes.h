// The routes the sheets and drawers open as: dialog routes of the window's
// navigator whose widget fills the route and slides its panel in from the
// bottom or a side. The barrier never closes them by itself: the sheet's free
// area does (the share panel's does not).
#pragma once

#include "navigator/route.h"

#include <functional>

namespace qorvi::ui {

class SlidingPanel;

// `build` makes the sheet, drawer or share panel as a child of the route.
[[nodiscard]] navigator::RoutePtr sheetRoute(const QString& name, std::function<SlidingPanel*(QWidget* parent)> build);

}  // namespace qorvi::ui
