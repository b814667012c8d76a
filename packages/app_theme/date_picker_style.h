// The style table of the wheel date picker of the history-order and
// rollover-record pages. Sizes are the same in every theme; colours are
// palette roles, filled in by Styles::build.
#pragma once

#include <QColor>

namespace qorvi::theme {

struct DatePickerStyle {
  // Each wheel's box, and the inset of the wheel inside it.
  qreal pickerHeight = 200;
  qreal wheelInset = 8;
  // The title bar takes no room on these pages.
  qreal titleHeight = 0;
  qreal itemHeight = 30;
  int itemPixelSize = 20;
  int titlePixelSize = 16;
  // The items away from the centre fade by this much per item of distance.
  qreal fadePerItem = 0.28;

  QColor background;
  QColor itemFg;
  QColor cancelFg;
  QColor confirmFg;
};

// The date-range sheet of the list filters: header, quick choices, the range
// row, the wheel and the reset / confirm footer on a panel with rounded top
// corners.
struct DateRangePickerStyle {
  qreal radius = 12;
  qreal sidePadding = 16;
  qreal headerHeight = 50;
  int titlePixelSize = 16;
  qreal closeBox = 44;
  int closeGlyphSize = 16;
  int chipPixelSize = 12;
  int chipColumns = 4;
  qreal chipTopGap = 4;
  qreal rangeHeight = 56;
  qreal rangeTextWidth = 120;
  int rangePixelSize = 16;
  qreal rangeLineGap = 6;
  qreal rangeLineWidth = 1;
  qreal tildeWidth = 40;
  qreal footerPadding = 16;
  qreal buttonHeight = 40;
  qreal buttonGap = 3;
  // Reset : confirm widths.
  qreal resetShare = 15;
  qreal confirmShare = 25;
  int buttonPixelSize = 16;

  QColor panelBg;
  QColor titleFg;
  QColor closeFg;
  QColor rangeFg;
  QColor tildeFg;
  QColor lineActive;
  QColor lineIdle;
  QColor resetFg;
  QColor resetBorder;
  QColor confirmBg;
  QColor confirmFg;
};

}  // namespace qorvi::theme
