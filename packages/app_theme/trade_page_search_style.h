// The trade page's security row and its dropdown: rows 32 high, at most
// 314 of list, the searching and nothing-found states 80 high with 12-px
// text; the name column 120 wide. Sizes are the same in every theme; the
// colours are palette roles read at paint time.
#pragma once

#include <QtGlobal>

namespace qorvi::theme {

struct TradePageSearchStyle {
  int rowHeight = 32;
  int maxListHeight = 314;
  int stateHeight = 80;
  int statePixelSize = 12;
  int rowPixelSize = 13;
  qreal nameWidth = 120;
  int fieldPixelSize = 14;
  int spinnerRadius = 8;
  qreal spinnerGap = 8;
  // Under the row's content; the card's shadow reaches this far around it.
  qreal gap = 2;
  qreal shadowReach = 18;
};

}  // namespace qorvi::theme
