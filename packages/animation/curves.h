// The easing curves the components name, as Qt easing curves (cubic Bézier
// segments from (0, 0) to (1, 1)).
#pragma once

#include <QEasingCurve>

namespace qorvi::animation {

// Through the control points (0.4, 0.0) and (0.2, 1.0): the standard curve
// of opening panels.
[[nodiscard]] const QEasingCurve& standardEasing();
// Through (0.0, 0.0) and (0.58, 1.0): starts fast, settles gently.
[[nodiscard]] const QEasingCurve& easeOut();
[[nodiscard]] const QEasingCurve& linear();

// A cubic Bézier easing with the two inner control points.
[[nodiscard]] QEasingCurve cubic(qreal x1, qreal y1, qreal x2, qreal y2);

}  // namespace qorvi::animation
