// The pointer over the rows of a watchlist editor's reorderable list: hover
// follows it unless a drag runs, and a tap is a left press and release on one
// row outside a drag, reported with the position inside that row.
#pragma once

#include <QPointF>
#include <functional>

class QEvent;

namespace qorvi::ui {
class QorvSliverReorderableList;
}

namespace qorvi::module::watchlist {

class ListRowPointer final {
public:
  using Hover = std::function<void(int row)>;
  using Tap = std::function<void(int row, QPointF inRow)>;

  ListRowPointer(Hover hover, Tap tap) : _hover(std::move(hover)), _tap(std::move(tap)) {}

  // Follows one event of the list's viewport; the caller still sees it.
  void handle(const ui::QorvSliverReorderableList& list, QEvent* event);

private:
  void hover(int row) const {
    if (_hover) _hover(row);
  }

  Hover _hover;
  Tap _tap;
  int _pressed = -1;
};

}  // namespace qorvi::module::watchlist
