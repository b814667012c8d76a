#include "app/widgets/mouse/mouse_state.h"

namespace qorvi::ui {

QString MouseState::toString() const {
  const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
  return QStringLiteral("isMouseDown: ") + flag(isMouseDown) + QStringLiteral(" - isMouseOver: ") + flag(isMouseOver);
}

}  // namespace qorvi::ui
