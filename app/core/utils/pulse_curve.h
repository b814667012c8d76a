// A step curve: 0 at the very start, 1 everywhere after. Used for both halves
// of a cross-fade that should jump rather than fade.
#pragma once

#include <QEasingCurve>

namespace qorvi::core {

class PulseCurve final {
public:
  [[nodiscard]] static qreal transform(qreal t) { return t == 0 ? 0.0 : 1.0; }
  [[nodiscard]] static QEasingCurve easingCurve();
};

}  // namespace qorvi::core
