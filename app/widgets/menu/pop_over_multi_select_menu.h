// A choice list that drops down below its trigger through an anchored
// popover: one row per item, the selected ones checked; a click on a row
// closes the panel and then runs the row's action.
#pragma once

#include "app/widgets/menu/menu_item.h"

#include <QSizeF>
#include <QWidget>
#include <chrono>
#include <vector>

namespace qorvi::overlay {
class OverlayPopover;
}

namespace qorvi::menu {

// (Spelt as the screens know it.)
class PopOverMultiSeletctMenu final : public QWidget {
  Q_OBJECT

public:
  // Takes `child` (the trigger's look) into itself; the panel is
  // `panelSize`, its rows scroll when they do not fit.
  PopOverMultiSeletctMenu(QWidget* child, std::vector<CheckableMenuItem> items, QSizeF panelSize,
                          std::chrono::milliseconds animationDuration = std::chrono::milliseconds(0),
                          QWidget* parent = nullptr);

  void setItems(std::vector<CheckableMenuItem> items) { _items = std::move(items); }
  // For the next opening.
  void setPanelSize(QSizeF size) { _panelSize = size; }
  [[nodiscard]] QSizeF panelSize() const { return _panelSize; }
  [[nodiscard]] const std::vector<CheckableMenuItem>& items() const { return _items; }
  [[nodiscard]] overlay::OverlayPopover* trigger() const { return _trigger; }

  // The panel the trigger opens, as a child of `parent`; `close` runs the
  // popover's closing sequence.
  [[nodiscard]] QWidget* buildPanel(QWidget* parent, const std::function<void()>& close) const;

private:
  std::vector<CheckableMenuItem> _items;
  QSizeF _panelSize;
  overlay::OverlayPopover* _trigger = nullptr;
};

}  // namespace qorvi::menu
