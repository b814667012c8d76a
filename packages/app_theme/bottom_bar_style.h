// The sizes of the main window's bottom bar: its market rows (flag, name,
// arrow, then the row's securities), the clock at its end and the version
// label before it. Colours are palette roles read at paint time (names and
// times: primary text; the arrow: secondary text; the clock glyph and the
// version: tertiary text; the bar: hoverBackground; the divider:
// primaryDivider).
#pragma once

#include <QtGlobal>

namespace qorvi::theme {

struct BottomBarStyle {
  int versionMaxWidth = 180;
  // Each side of the divider after the version.
  int versionPadding = 12;
  int textSize = 12;
};

// A market row: the market button, then its securities.
struct BottomBarMarketRowStyle {
  int flag = 14;
  // The flag of the market menu's items.
  qreal menuFlag = 15;
  qreal textSize = 12;
  qreal arrow = 12;
  // Between the flag, the name and the arrow.
  int gap = 4;
  int securitiesGap = 24;
  int beforeSecurities = 8;
};

// The clock: glyph, gap, the time of the chosen area.
struct BottomBarClockStyle {
  qreal glyph = 12;
  qreal gap = 7;
  qreal rightPadding = 12;
  qreal textSize = 12;
};

[[nodiscard]] inline const BottomBarStyle& bottomBarStyle() {
  static const BottomBarStyle style;
  return style;
}

[[nodiscard]] inline const BottomBarMarketRowStyle& bottomBarMarketRowStyle() {
  static const BottomBarMarketRowStyle style;
  return style;
}

[[nodiscard]] inline const BottomBarClockStyle& bottomBarClockStyle() {
  static const BottomBarClockStyle style;
  return style;
}

}  // namespace qorvi::theme
