// The colours of the scroll bars the terminal styles into its web pages: a
// thumb that shows while the pointer is over the page, with a border in the
// page's ground colour, and a stronger thumb while hovered or dragged. Web
// pages know only light or dark, so the table holds one set for each.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct WebScrollBarTone {
  QColor thumb;
  QColor thumbBorder;
  QColor activeThumb;
};

struct WebScrollBarStyle {
  WebScrollBarTone light{QColor(0xDD, 0xDD, 0xDD), QColor(0xFF, 0xFF, 0xFF), QColor(0x99, 0x99, 0x99)};
  WebScrollBarTone dark{QColor(0x60, 0x61, 0x66), QColor(0x1B, 0x1D, 0x24), QColor(0x90, 0x91, 0x94)};

  [[nodiscard]] const WebScrollBarTone& of(bool isLight) const { return isLight ? light : dark; }
};

[[nodiscard]] inline const WebScrollBarStyle& webScrollBarStyle() {
  static const WebScrollBarStyle style;
  return style;
}

}  // namespace qorvi::theme
