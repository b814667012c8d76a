#include "app/module/watchlist/pages/widgets/list_row_pointer.h"

#include "app/widgets/reorderable_list/qorv_sliver_reorderable_list.h"

#include <QMouseEvent>

namespace qorvi::module::watchlist {

void ListRowPointer::handle(const ui::QorvSliverReorderableList& list, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      const auto* e = static_cast<QMouseEvent*>(event);
      if (!list.isDragging()) hover(list.hitTest(e->position()).row);
      break;
    }
    case QEvent::Leave:
      hover(-1);
      break;
    case QEvent::MouseButtonPress: {
      const auto* e = static_cast<QMouseEvent*>(event);
      _pressed = e->button() == Qt::LeftButton ? list.hitTest(e->position()).row : -1;
      hover(_pressed);
      break;
    }
    case QEvent::MouseButtonRelease: {
      const auto* e = static_cast<QMouseEvent*>(event);
      const int row = list.hitTest(e->position()).row;
      if (e->button() == Qt::LeftButton && !list.isDragging() && row >= 0 && row == _pressed) {
        _tap(row, e->position() - list.itemRect(row).topLeft());
      }
      _pressed = -1;
      break;
    }
    default:
      break;
  }
}

}  // namespace qorvi::module::watchlist
