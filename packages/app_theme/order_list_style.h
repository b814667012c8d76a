// Sizes of the older trade module's order lists: the filter strip, the two
// drop-down filter panels over their veil, the order table and the action row
// under an opened order. The same in every theme; the colours are the roles
// below, taken from the palette at paint time.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

// The strip of equal filter items above a list.
struct OrderFilterStripStyle {
  qreal height = 40;
  qreal lineWidth = 0.5;
  int titlePx = 14;
  qreal arrowGap = 4;
  int arrowPx = 5;
  // The veil under an open panel.
  qreal veilOpacity = 0.45;
};

// The direction and status panel.
struct StatusFilterStyle {
  qreal inset = 16;
  int headingPx = 12;
  qreal headingGap = 10;
  qreal afterDirections = 20;
  qreal afterStatuses = 10;
  int chipPx = 14;
  int columns = 3;
  qreal chipHorizontalGap = 16;
  qreal chipVerticalGap = 10;
  qreal chipRatio = 3.25;
  qreal lineWidth = 0.5;
  qreal buttonsTop = 10;
  qreal buttonGap = 10;
  qreal buttonRadius = 20;
  qreal buttonPaddingV = 9;
  int buttonPx = 15;
  int buttonWeight = 500;
};

// The security panel.
struct StockFilterStyle {
  qreal maxHeight = 220;
  qreal rowInset = 12;
  int textPx = 14;
  qreal chosenTint = 0.06;
};

// The order table and its action row.
struct OrderListTableStyle {
  qreal rowHeight = 55;
  int firstLinePx = 15;
  int minLinePx = 12;
  int statusPx = 10;
  qreal statusGap = 3;
  qreal lineGap = 3;
  int secondLinePx = 11;
  qreal cellInset = 12;
  qreal cellGap = 4;
  qreal actionInset = 12;
  qreal actionCircle = 36;
  int actionIconPx = 18;
  qreal actionGap = 4;
  int actionTitlePx = 12;
  qreal lineWidth = 0.5;
};

// The colours of these pieces by role.
struct OrderListColors {
  QColor highlight;
  QColor secondaryText;
  QColor primaryText;
  QColor buttonText;
  QColor disabled;
  QColor line;
  QColor pageBackground;
  // The direction in the cancel summary: fixed red and green, whatever the
  // rise/fall choice.
  QColor buySide;
  QColor sellSide;

  [[nodiscard]] static OrderListColors of(const CustomColor& c) {
    return {.highlight = c.secondary,
            .secondaryText = c.secondaryText,
            .primaryText = c.primaryText,
            .buttonText = c.buttonText,
            .disabled = c.grey,
            .line = c.secondaryDivider,
            .pageBackground = c.background,
            .buySide = c.red,
            .sellSide = c.emerald};
  }
};

}  // namespace qorvi::theme
