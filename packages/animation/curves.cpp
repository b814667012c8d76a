#include "animation/curves.h"

#include <QPointF>

namespace qorvi::animation {

QEasingCurve cubic(qreal x1, qreal y1, qreal x2, qreal y2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1.0, 1.0));
  return curve;
}

const QEasingCurve& standardEasing() {
  static const QEasingCurve curve = cubic(0.4, 0.0, 0.2, 1.0);
  return curve;
}

const QEasingCurve& easeOut() {
  static const QEasingCurve curve = cubic(0.0, 0.0, 0.58, 1.0);
  return curve;
}

const QEasingCurve& linear() {
  static const QEasingCurve curve(QEasingCurve::Linear);
  return curve;
}

}  // namespace qorvi::animation
