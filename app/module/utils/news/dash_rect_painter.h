// Dashed edges of a box: the 7×24 time line is the dashed left edge of each
// flash-news entry (CustomDashedRect: the child inset 5 from the left, the
// dashes painted over the whole box).
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace qorvi::module::news {

struct DashSides {
  bool left = false;
  bool top = false;
  bool right = false;
  bool bottom = false;
};

class DashRectPainter {
public:
  DashRectPainter(qreal strokeWidth, QColor colour, qreal gap, DashSides sides);

  // Over a box of `size` at the painter's origin, sides in the order top,
  // right, bottom, left.
  void paint(QPainter& painter, QSizeF size) const;

  // Dashes `gap` long, `gap` apart, the first one step after `start`; the
  // pattern may stop short of `end`.
  [[nodiscard]] static QPainterPath getDashedPath(QPointF start, QPointF end, qreal gap);

private:
  qreal _strokeWidth;
  QColor _colour;
  qreal _gap;
  DashSides _sides;
};

struct CustomDashedRect {
  static constexpr qreal kChildInset = 5;

  QColor colour;
  qreal strokeWidth = 0.5;
  qreal gap = 2;
  DashSides sides{.left = true};

  [[nodiscard]] static QRectF childRect(const QRectF& box) { return box.adjusted(kChildInset, 0, 0, 0); }
  void paint(QPainter& painter, const QRectF& box) const;
};

}  // namespace qorvi::module::news
