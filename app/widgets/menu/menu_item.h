// Rows of the drop-down choice lists: a title and an action, and the
// checkable row that also knows whether it is the current choice.
#pragma once

#include <QString>
#include <functional>

namespace qorvi::menu {

struct MenuItem {
  QString title;
  std::function<void()> onTap;
};

struct CheckableMenuItem : MenuItem {
  bool selected = false;
};

}  // namespace qorvi::menu
