// The colours of the web toast, the pop-up that shows an activity page over
// the window. Its close glyph sits on the page itself, not on a theme ground,
// so it keeps one value under every theme.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct WebToastStyle {
  // Grey at 50 %.
  QColor closeGlyph = QColor::fromRgbF(0x9E / 255.F, 0x9E / 255.F, 0x9E / 255.F, 0.5F);
};

[[nodiscard]] inline const WebToastStyle& webToastStyle() {
  static const WebToastStyle style;
  return style;
}

}  // namespace qorvi::theme
