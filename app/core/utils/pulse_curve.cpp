#include "app/core/utils/pulse_curve.h"

namespace qorvi::core {

QEasingCurve PulseCurve::easingCurve() {
  QEasingCurve curve;
  curve.setCustomType(&PulseCurve::transform);
  return curve;
}

}  // namespace qorvi::core
