// The entries of the desktop context menu: main entries, which may carry a
// check mark, a small image, an action and a sub-panel of sub-entries, and the
// sub-entries themselves.
#pragma once

#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::menu {

// A small image before an entry's title (the market flags, for instance).
struct MenuIconConfig {
  QString path;
  qreal width = 15;

  // The image from the application's assets, `width` wide, its height
  // scaled to keep the proportions. Null when it cannot be read.
  [[nodiscard]] QPixmap createIcon(qreal devicePixelRatio = 1.0) const;
};

struct DTMenuSubItem {
  QString title;
  std::function<void()> onTap;
  bool isSelect = false;
  // A divider follows this sub-entry in a one-column sub-panel.
  bool dividerBottom = false;

  // Set by the menu: the parent's isSubItemSelectEnable, and the row width.
  bool checkColumn = false;
  qreal width = 0;
};

struct DTMenuItem {
  QString title;
  std::optional<MenuIconConfig> iconConfig;
  // Shows the check mark when the menu has a check column.
  bool isSelect = false;
  std::function<void()> onItemTap;
  // The menu closes after the action.
  bool willCloseDialog = false;
  std::optional<std::vector<DTMenuSubItem>> subItems;
  // The sub-panel has a check column.
  bool isSubItemSelectEnable = false;
  int subItemColumnCount = 1;

  // Set by the menu: its check column, the row width and the widest sub-entry.
  bool checkColumn = false;
  qreal width = 0;
  qreal subItemWidth = 0;

  [[nodiscard]] bool hasSubItems() const { return subItems && !subItems->empty(); }
  [[nodiscard]] int columns() const { return subItemColumnCount < 1 ? 1 : subItemColumnCount; }
};

}  // namespace qorvi::menu
