#include "app/module/utils/kline_chart/component/utils/canvas_extension.h"

#include "app/module/utils/kline_chart/component/utils/kept_lines.h"

#include "app/module/utils/kline_chart/component/setting/kline_theme.h"
#include "app/module/utils/kline_chart/component/utils/kline_text_utils.h"

#include <QLineF>
#include <QPainter>
#include <QRegion>
#include <QPaintDevice>
#include <QTransform>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <optional>

namespace qorvi::kline {

namespace {

constexpr double kDash = 4;
constexpr double kDashStep = 6;

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// The part of the target being painted, in the painter's coordinates; none
// without a clip, or when the transform is not a plain translation or scale.
std::optional<QRegion> paintedPart(const QPainter& painter) {
  if (!painter.hasClipping() || painter.deviceTransform().type() > QTransform::TxScale) return std::nullopt;
  return painter.clipRegion();
}

// The part of the segment inside `clip` as parameters of from→to (Liang–Barsky);
// false when none of it is inside.
bool clipSegment(QPointF from, QPointF to, const QRectF& clip, double& t0, double& t1) {
  const double dx = to.x() - from.x();
  const double dy = to.y() - from.y();
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {from.x() - clip.left(), clip.right() - from.x(), from.y() - clip.top(), clip.bottom() - from.y()};
  t0 = 0;
  t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
  }
  return t0 < t1;
}

}  // namespace

void CanvasExtension::drawDashLine(QPainter& painter, QPointF from, QPointF to, const QPen& pen,
                                   RenderCacheManager* manager) {
  if (!finite(from) || !finite(to)) return;
  const QPointF delta = to - from;
  const double length = std::hypot(delta.x(), delta.y());
  // A line at infinity would never leave the loop.
  if (!std::isfinite(length) || length <= 0) return;
  // Only the dashes the device can show are made: a line far longer than the
  // canvas would take as many steps as its length (and never end once a step
  // no longer moves its position). The clipped ends are taken from the
  // nearer end of the line, so a far-away end costs no precision.
  QPointF start = from;
  QPointF stop = to;
  if (const QPaintDevice* device = painter.device()) {
    bool invertible = false;
    const QTransform inverse = painter.deviceTransform().inverted(&invertible);
    if (invertible) {
      const QRectF visible = inverse.mapRect(QRectF(0, 0, device->width(), device->height()))
                                 .adjusted(-kDashStep, -kDashStep, kDashStep, kDashStep);
      double t0 = 0;
      double t1 = 1;
      double r0 = 0;
      double r1 = 1;
      // Each run is exact about its own end; a line outside fails both.
      const bool forward = clipSegment(from, to, visible, t0, t1);
      const bool backward = clipSegment(to, from, visible, r0, r1);
      if (!forward && !backward) return;
      start = t0 <= 0.5 ? from + delta * t0 : to - delta * r1;
      stop = r0 <= 0.5 ? to - delta * r0 : from + delta * t1;
    }
  }
  const double visibleLength = std::hypot(stop.x() - start.x(), stop.y() - start.y());
  if (!finite(start) || !finite(stop) || !std::isfinite(visibleLength) || visibleLength <= 0 ||
      visibleLength / kDashStep > 1e5) {
    return;
  }
  const QPointF unit = (stop - start) / visibleLength;
  QVarLengthArray<QLineF, 256> dashes;
  for (double a = 0; a < visibleLength; a += kDashStep) {
    const double end = a + std::min(kDash, visibleLength - a);
    dashes.append(QLineF(start + unit * a, start + unit * end));
    if (end >= visibleLength) break;
  }
  painter.setPen(pen);
  if (manager && from.y() == to.y()) return drawKeptHorizontalLines(painter, manager, dashes.data(), int(dashes.size()));
  if (manager && from.x() == to.x()) return drawKeptVerticalLines(painter, manager, dashes.data(), int(dashes.size()));
  painter.drawLines(dashes.data(), int(dashes.size()));
}

void CanvasExtension::drawPolyline(QPainter& painter, const QPolygonF& points, QPen pen) {
  if (points.size() < 2) return;
  // A repaint of part of the surface leaves out the segments whose strokes
  // cannot reach it: the raster engine would walk each one only to clip all
  // of it away. Each segment is stroked on its own, so the pixels inside are
  // those of the whole line.
  const std::optional<QRegion> part = paintedPart(painter);
  // The pen, its square caps and a pixel of antialiasing.
  const QTransform& toDevice = painter.deviceTransform();
  const double scale = std::max(std::abs(toDevice.m11()), std::abs(toDevice.m22()));
  const double grow = std::max(1.0, pen.widthF()) + (scale > 0 ? 2 / scale : 2);
  QVarLengthArray<QLineF, 512> segments;
  segments.reserve(points.size() - 1);
  for (qsizetype i = 1; i < points.size(); ++i) {
    const QLineF segment(points[i - 1], points[i]);
    if (part) {
      const QRectF reach = QRectF(segment.p1(), segment.p2()).normalized().adjusted(-grow, -grow, grow, grow);
      if (!reach.isValid() || !part->intersects(reach.toAlignedRect())) continue;
    }
    segments.append(segment);
  }
  if (segments.isEmpty()) return;
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawLines(segments.data(), int(segments.size()));
}

void CanvasExtension::drawText(QPainter& painter, const QString& text, const QColor& color, const QRectF& rect,
                               Qt::Alignment alignment, double padding) {
  const TextPainter laid = KLineTextUtils::createLabelPainter(text, color, 12);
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
  QPen outline(QColor::fromRgba(KLineChartStyle::latestPriceLine));
  outline.setWidthF(1);
  painter.setPen(outline);
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(rect, radius, radius);
}

}  // namespace qorvi::kline
