#include "app/module/utils/trade/assets/fan_shape_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace qorvi::module::trade {

namespace {

std::vector<FanShapeSegment> contentSegments(const theme::FanShapeStyle& s, const FanShapeContent& c) {
  if (c.ratios.empty() || _assetRatioIsZero(c.ratios)) return {{100, s.empty}};
  if (!c.loggedIn) return {{100, s.dollar}};
  if (c.view == FanShapeView::kind) {
    return {{getTypeRatio(c.mainAssets, kKindCash), s.dollar},
            {getTypeRatio(c.mainAssets, kKindSecurities), s.hkd},
            {getTypeRatio(c.mainAssets, kKindFunds), s.cny}};
  }
  std::vector<FanShapeSegment> out;
  out.reserve(c.ratios.size());
  for (const providers::AssetRatio& r : c.ratios) {
    out.push_back({r.ratio.value_or(0), FanShapePainter::getPaint(s, r.assetCode.value_or(QString()))});
  }
  return out;
}

}  // namespace

FanShapePainter::FanShapePainter(const theme::FanShapeStyle& style, const FanShapeContent& content)
    : _style(style), _segments(contentSegments(style, content)) {}

const QColor& FanShapePainter::getPaint(const theme::FanShapeStyle& s, QStringView key) {
  if (key.isEmpty() || key == u"USD" || key == QStringView(kKindCash)) return s.dollar;
  if (key == u"HKD" || key == QStringView(kKindSecurities)) return s.hkd;
  if (key == u"CNY" || key == QStringView(kKindFunds)) return s.cny;
  return s.other;
}

qreal FanShapePainter::gapHalfAngle(const theme::FanShapeStyle& s) {
  return std::acos((s.paintHeight - s.radius) / s.radius);
}

qreal FanShapePainter::sweepDegrees(const theme::FanShapeStyle& s) {
  return 360.0 - 2 * gapHalfAngle(s) * 180.0 / std::numbers::pi;
}

QPointF FanShapePainter::centre(const theme::FanShapeStyle& s, QSizeF size) {
  return {size.width() / 2, s.top + s.radius};
}

std::vector<FanShapeArc> FanShapePainter::arcs() const {
  const qreal sweep = sweepDegrees(_style);
  std::vector<FanShapeArc> out;
  out.reserve(_segments.size());
  qreal at = 0;
  for (const FanShapeSegment& seg : _segments) {
    // A share that is not a positive number draws nothing; shares adding up
    // past 100 stop at the end of the sweep rather than cross the gap.
    if (!std::isfinite(seg.value) || seg.value <= 0 || at >= sweep) continue;
    const qreal length = std::min(sweep / 100.0 * seg.value, sweep - at);
    out.push_back({at, length, seg.color});
    at += length;
  }
  return out;
}

void FanShapePainter::paint(QPainter& p, QSizeF size) const {
  const QPointF c = centre(_style, size);
  const qreal r = _style.radius;
  const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
  // Screen angles grow clockwise from three o'clock; the gap's left end lies
  // a quarter turn plus half the gap from there. Qt counts anticlockwise.
  const qreal origin = 90.0 + gapHalfAngle(_style) * 180.0 / std::numbers::pi;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  for (const FanShapeArc& arc : arcs()) {
    QPen pen(arc.color, _style.stroke);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    QPainterPath path;
    path.arcMoveTo(box, -(origin + arc.start));
    path.arcTo(box, -(origin + arc.start), -arc.sweep);
    p.drawPath(path);
  }
  p.restore();
}

}  // namespace qorvi::module::trade
