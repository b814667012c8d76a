#include "app/module/utils/news/dash_rect_painter.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace qorvi::module::news {

DashRectPainter::DashRectPainter(qreal strokeWidth, QColor colour, qreal gap, DashSides sides)
    : _strokeWidth(strokeWidth), _colour(std::move(colour)), _gap(gap), _sides(sides) {}

void DashRectPainter::paint(QPainter& painter, QSizeF size) const {
  const qreal w = size.width();
  const qreal h = size.height();
  painter.save();
  QPen pen(_colour, _strokeWidth);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  if (_sides.top) painter.drawPath(getDashedPath({0, 0}, {w, 0}, _gap));
  if (_sides.right) painter.drawPath(getDashedPath({w, 0}, {w, h}, _gap));
  if (_sides.bottom) painter.drawPath(getDashedPath({0, h}, {w, h}, _gap));
  // The left side ends a hair to the right, so its slope is finite.
  if (_sides.left) painter.drawPath(getDashedPath({0, 0}, {0.001, h}, _gap));
  painter.restore();
}

QPainterPath DashRectPainter::getDashedPath(QPointF start, QPointF end, qreal gap) {
  QPainterPath path(start);
  const qreal dx = end.x() - start.x();
  const qreal dy = end.y() - start.y();
  // A point, or a gap that would never advance: nothing to draw.
  if ((dx == 0 && dy == 0) || !(gap > 0)) return path;
  const qreal angle = std::atan(dy / dx);
  const QPointF step(std::abs(std::cos(angle) * gap), std::abs(std::sin(angle) * gap));
  QPointF at = start;
  bool draw = true;
  while (at.x() <= end.x() && at.y() <= end.y()) {
    if (draw) {
      path.lineTo(at);
    } else {
      path.moveTo(at);
    }
    draw = !draw;
    at += step;
  }
  return path;
}

void CustomDashedRect::paint(QPainter& painter, const QRectF& box) const {
  painter.save();
  painter.translate(box.topLeft());
  DashRectPainter(strokeWidth, colour, gap, sides).paint(painter, box.size());
  painter.restore();
}

}  // namespace qorvi::module::news
