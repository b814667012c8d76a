// Sizes and fixed colours of the main window's layout, by role.
#pragma once

#include <QRgb>

namespace qorvi::theme {

struct DesktopLayoutStyle {
  int titleStripHeight = 40;
  int sideBarWidth = 60;
  int bottomStripHeight = 32;
  int dividerWidth = 1;
  // The window border and, inside it, the band that also resizes.
  int borderWidth = 1;
  int resizeBand = 4;
  int resizeCorner = 10;
  // The same brown under every theme.
  QRgb borderColor = 0xFF805306;
  // The strip's left part: the window buttons, then the search box's place.
  int windowButtonsWidth = 77;
  int searchBoxWidth = 284;
  int windowButtonSize = 12;
  int windowButtonGap = 8;
  int windowButtonInset = 14;
};

[[nodiscard]] inline const DesktopLayoutStyle& desktopLayoutStyle() {
  static const DesktopLayoutStyle style;
  return style;
}

}  // namespace qorvi::theme
