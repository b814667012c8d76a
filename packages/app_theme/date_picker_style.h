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

}  // namespace qorvi::theme
