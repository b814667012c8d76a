// The colours a quote figure changes through: the flash of a price that moved
// (from the ground to a faint red or green tint), and the channel a filled
// tile's figure takes in place of its text colour's, so that it reads on red
// or green. One set for a light theme, one for a dark theme.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct QuoteFlashTone {
  QColor base;
  QColor redTint;
  QColor greenTint;
  // The red channel of a figure on a red-hued tile, the green one on green.
  int blockRed;
  int blockGreen;
};

struct QuoteFlashStyle {
  QuoteFlashTone light{QColor(0xFF, 0xFF, 0xFF), QColor(0xFE, 0xEC, 0xEC), QColor(0xE8, 0xF7, 0xF2), 240, 169};
  QuoteFlashTone dark{QColor(0x1B, 0x1D, 0x24), QColor(0x31, 0x21, 0x27), QColor(0x1A, 0x2C, 0x2C), 211, 137};

  [[nodiscard]] const QuoteFlashTone& of(bool isLight) const { return isLight ? light : dark; }
};

[[nodiscard]] inline const QuoteFlashStyle& quoteFlashStyle() {
  static const QuoteFlashStyle style;
  return style;
}

}  // namespace qorvi::theme
