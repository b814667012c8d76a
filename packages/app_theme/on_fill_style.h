// The ink of text, glyphs and spinners drawn over a coloured fill: a primary
// or confirm button, a filled disc or sample, a coloured tile or badge. It is
// white under both themes (the palette's buttonText is dimmed in the dark
// theme, these are not).
#pragma once

#include <QColor>

namespace qorvi::theme {

struct OnFillStyle {
  QColor ink{0xFF, 0xFF, 0xFF};
};

[[nodiscard]] inline const OnFillStyle& onFillStyle() {
  static const OnFillStyle style;
  return style;
}

}  // namespace qorvi::theme
