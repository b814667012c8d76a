// A trigger that opens the desktop context menu under itself on a primary
// click: left edges aligned below the trigger, or ending at its top edge /
// right edge when the menu does not fit below / to the right.
#pragma once

#include "app/widgets/menu/dt_menu_item.h"
#include "app/widgets/mouse/mouse_region.h"

#include <vector>

namespace qorvi::menu {

enum class MenuDialogTrigger { tap };

struct MenuDialogContainerOptions {
  MenuDialogTrigger trigger = MenuDialogTrigger::tap;
  // 0: the widest entry.
  qreal itemWidth = 0;
  bool itemSelectable = true;
};

class MenuDialogContainer final : public ui::MouseRegion {
  Q_OBJECT

public:
  // Takes `child` (the trigger's look) into itself.
  MenuDialogContainer(QWidget* child, std::vector<DTMenuItem> items, MenuDialogContainerOptions options, QWidget* parent = nullptr);

  void setItems(std::vector<DTMenuItem> items) { _items = std::move(items); }
  [[nodiscard]] const std::vector<DTMenuItem>& items() const { return _items; }

  // Opens the menu as a primary click does.
  void open();

protected:
  // A secondary click does nothing here.
  void tap() override { open(); }

private:
  std::vector<DTMenuItem> _items;
  MenuDialogContainerOptions _options;
};

}  // namespace qorvi::menu
