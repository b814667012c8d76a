#include "app/module/utils/kline_chart/component/utils/canvas_extension.h"

#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/module/utils/kline_chart/component/utils/kline_text_utils.h"

#include <QLineF>
#include <QPainter>
#include <QVarLengthArray>
#include <cmath>

namespace qorvi::kline {

namespace {

constexpr double kDash = 4;
constexpr double kDashStep = 6;

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

}  // namespace

void CanvasExtension::drawDashLine(QPainter& painter, QPointF from, QPointF to, const QPen& pen) {
  if (!finite(from) || !finite(to)) return;
  const QPointF delta = to - from;
  const double length = std::hypot(delta.x(), delta.y());
  // A line at infinity would never leave the loop.
  if (!std::isfinite(length) || length <= 0) return;
  const QPointF unit = delta / length;
  QVarLengthArray<QLineF, 256> dashes;
  for (double a = 0; a < length; a += kDashStep) {
    const double end = a + std::min(kDash, length - a);
    dashes.append(QLineF(from + unit * a, from + unit * end));
    if (end >= length) break;
  }
  painter.setPen(pen);
  painter.drawLines(dashes.data(), int(dashes.size()));
}

void CanvasExtension::drawPolyline(QPainter& painter, const QPolygonF& points, QPen pen) {
  if (points.size() < 2) return;
  QVarLengthArray<QLineF, 512> segments;
  segments.reserve(points.size() - 1);
  for (qsizetype i = 1; i < points.size(); ++i) segments.append(QLineF(points[i - 1], points[i]));
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawLines(segments.data(), int(segments.size()));
}

void CanvasExtension::drawText(QPainter& painter, const QString& text, const QColor& color, const QRectF& rect,
                               Qt::Alignment alignment, double padding) {
  const TextPainter laid = TextPainter::layout(text, color, {.fontSize = 12, .lineHeight = 1.0});
  double x = rect.left() + padding;
  if (alignment & Qt::AlignHCenter) x = rect.center().x() - laid.width() / 2;
  if (alignment & Qt::AlignRight) x = rect.right() - laid.width() - padding;
  laid.paint(painter, QPointF(x, rect.center().y() - laid.height() / 2));
}

void CanvasExtension::drawBorderRRect(QPainter& painter, const QRectF& rect, double radius, const QColor& fill) {
  if (std::isnan(rect.x()) || std::isnan(rect.y()) || std::isnan(rect.width()) || std::isnan(rect.height()) ||
      std::isnan(radius)) {
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(rect, radius, radius);
  QPen outline(QColor::fromRgba(kline_colors::latestPriceLine));
  outline.setWidthF(1);
  painter.setPen(outline);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(rect, radius, radius);
}

}  // namespace qorvi::kline
