#include "app/widgets/painting/arrow.h"

#include <QPainter>
#include <QPainterPath>

namespace qorvi::painting {

void paintArrow(QPainter& p, const QRectF& box, bool up, const QColor& color) {
  QPainterPath path;
  if (up) {
    path.moveTo(box.center().x(), box.top());
    path.lineTo(box.right(), box.bottom());
    path.lineTo(box.left(), box.bottom());
  } else {
    path.moveTo(box.left(), box.top());
    path.lineTo(box.right(), box.top());
    path.lineTo(box.center().x(), box.bottom());
  }
  path.closeSubpath();
  p.fillPath(path, color);
}

}  // namespace qorvi::painting
