#include "app/widgets/tab_bar/my_underline_tab_indicator.h"

#include <QPainter>
#include <QPen>

namespace qorvi::ui {

namespace {

qreal blendIndicator(qreal a, qreal b, qreal t) { return a + (b - a) * t; }

QColor blendIndicator(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(float(blendIndicator(a.redF(), b.redF(), t)), float(blendIndicator(a.greenF(), b.greenF(), t)),
                          float(blendIndicator(a.blueF(), b.blueF(), t)), float(blendIndicator(a.alphaF(), b.alphaF(), t)));
}

QMarginsF blendIndicator(const QMarginsF& a, const QMarginsF& b, qreal t) {
  return {blendIndicator(a.left(), b.left(), t), blendIndicator(a.top(), b.top(), t), blendIndicator(a.right(), b.right(), t),
          blendIndicator(a.bottom(), b.bottom(), t)};
}

}  // namespace

QMarginsF IndicatorInsets::resolve(Qt::LayoutDirection direction) const {
  if (!directional || direction != Qt::RightToLeft) return margins;
  return {margins.right(), margins.top(), margins.left(), margins.bottom()};
}

QRectF MyUnderlineTabIndicator::indicatorRect(const QRectF& tabRect, Qt::LayoutDirection direction) const {
  const QRectF r = tabRect.marginsRemoved(insets.resolve(direction));
  const qreal centre = (r.left() + r.right()) / 2;
  return {centre - width / 2, r.bottom() - borderSide.width, width, borderSide.width};
}

QPainterPath MyUnderlineTabIndicator::clipPath(const QRectF& tabRect, Qt::LayoutDirection direction) const {
  QPainterPath path;
  path.addRect(indicatorRect(tabRect, direction));
  return path;
}

void MyUnderlineTabIndicator::paint(QPainter& painter, const QRectF& tabRect, Qt::LayoutDirection direction) const {
  const qreal half = borderSide.width / 2;
  const QRectF line = indicatorRect(tabRect, direction).adjusted(half, half, -half, -half);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(borderSide.color, borderSide.width);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.drawLine(QPointF(line.left(), line.bottom()), QPointF(line.right(), line.bottom()));
  painter.restore();
}

MyUnderlineTabIndicator MyUnderlineTabIndicator::lerp(const MyUnderlineTabIndicator& a,
                                                      const MyUnderlineTabIndicator& b, qreal t) {
  MyUnderlineTabIndicator out;
  out.borderSide = {blendIndicator(a.borderSide.color, b.borderSide.color, t), blendIndicator(a.borderSide.width, b.borderSide.width, t)};
  out.insets = {blendIndicator(a.insets.resolve(Qt::LeftToRight), b.insets.resolve(Qt::LeftToRight), t),
                a.insets.directional && b.insets.directional};
  return out;
}

}  // namespace qorvi::ui
