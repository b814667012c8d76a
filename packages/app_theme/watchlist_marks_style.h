// The fixed colours of the watchlist's smaller marks: the tick of a
// recommended security, the empty position group's note and the landscape
// list's corner glyphs. Each keeps one value under every theme.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct WatchlistMarksStyle {
  QColor recommendTicked = QColor(0xF5, 0x43, 0x45);
  QColor recommendUnticked = QColor(0x99, 0x99, 0x99);
  // The note of the empty position group (other groups take secondaryText).
  QColor positionEmptyFg = QColor(0x99, 0x99, 0x99);
  // The landscape list's corner: group switcher, close and chart switch.
  QColor landscapeCornerFg = QColor(0x66, 0x66, 0x66);
};

[[nodiscard]] inline const WatchlistMarksStyle& watchlistMarksStyle() {
  static const WatchlistMarksStyle style;
  return style;
}

}  // namespace qorvi::theme
