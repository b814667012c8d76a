#include "app/widgets/mouse/mouse_cursor_state.h"

#include <QWidget>

namespace qorvi::ui {

QWidget* mouseCursor(QWidget* widget) {
  if (widget) widget->setCursor(Qt::PointingHandCursor);
  return widget;
}

}  // namespace qorvi::ui
