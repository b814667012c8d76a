// One row or tile of a list with the tables' mouse rules: a left click taps at
// once, a second one within 300 ms double-taps, and a right click opens the
// row's context menu at the pointer (over the blank part of the row too).
// Painted tables follow the same rules through table::GridView.
#pragma once

#include "app/widgets/menu/dt_menu_item.h"
#include "clock/clock.h"

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::ui {

class QuickTapContainer;

class RankMenuDialogContainer final : public QWidget {
  Q_OBJECT

public:
  // The menu's entries, asked for when it opens (so they reflect the row then).
  using MenuItems = std::function<std::vector<menu::DTMenuItem>()>;

  struct Options {
    MenuItems menuItems;
    std::function<void()> onTap;
    std::function<void()> onDoubleTap;
  };

  // Takes `child` into itself.
  RankMenuDialogContainer(QWidget* child, Options options, QWidget* parent = nullptr,
                          clock::Clock& clock = clock::defaultClock());
  // Fixed entries.
  [[nodiscard]] static MenuItems fixedItems(std::vector<menu::DTMenuItem> items);

  [[nodiscard]] QWidget* child() const;
  // Where the last right press was, in global coordinates; none before one.
  [[nodiscard]] std::optional<QPointF> secondaryPressPosition() const { return _secondaryPress; }

private:
  void openMenu();

  Options _options;
  QuickTapContainer* _taps;
  std::optional<QPointF> _secondaryPress;
};

}  // namespace qorvi::ui
