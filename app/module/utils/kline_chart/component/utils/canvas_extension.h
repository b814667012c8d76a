// Drawing helpers of the chart: the dashed cross lines (4 on, 2 off), a text
// boxed in a rectangle, and the latest-price label's outlined rounded box.
#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QPainter;

namespace qorvi::kline {

class RenderCacheManager;

class CanvasExtension {
public:
  // Dashes of 4 with gaps of 2 from `from` towards `to`, the last one cut at
  // `to`. Nothing for a point or a length that is not finite. A horizontal
  // or vertical line comes from the manager's kept strips when it has one.
  static void drawDashLine(QPainter& painter, QPointF from, QPointF to, const QPen& pen,
                           RenderCacheManager* manager = nullptr);

  // The line through `points` as separate segments in `pen` (square caps,
  // which close the joins). The raster engine strokes plain segments on its
  // fast path; a joined polyline goes through the general stroker, many
  // times slower for the long series of a chart.
  static void drawPolyline(QPainter& painter, const QPolygonF& points, QPen pen);

  // 12 high in the desktop font with a line height of its size: centred in
  // `rect`, or `padding` inside its left or right edge; centred vertically.
  static void drawText(QPainter& painter, const QString& text, const QColor& color, const QRectF& rect,
                       Qt::Alignment alignment, double padding);

  // Filled, then outlined with one unit of the latest-price colour; nothing
  // when a coordinate or the radius is NaN.
  static void drawBorderRRect(QPainter& painter, const QRectF& rect, double radius, const QColor& fill);
};

}  // namespace qorvi::kline
