// The depth badge and its menu of depths: each box has a 1-px border, grey on
// a light theme and dark grey on a dark one.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct LevelBadgeStyle {
  QColor lightBorder = QColor(0xDD, 0xDD, 0xDD);
  QColor darkBorder = QColor(0x35, 0x36, 0x3D);

  [[nodiscard]] const QColor& border(bool isLight) const { return isLight ? lightBorder : darkBorder; }
};

[[nodiscard]] inline const LevelBadgeStyle& levelBadgeStyle() {
  static const LevelBadgeStyle style;
  return style;
}

}  // namespace qorvi::theme
