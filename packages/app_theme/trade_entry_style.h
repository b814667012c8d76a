// The trade tab's pinned rows under the account card and the entries: the
// market tabs, the positions/orders switch and the table's column titles.
// Sizes are the same in every theme; colours are palette roles read at paint
// time.
#pragma once

#include <QtGlobal>

namespace qorvi::theme {

struct TradeEntryStyle {
  // Space under the entries strip.
  qreal entriesBottom = 8;
  qreal marketTabsHeight = 44;
  int marketTabsFontSize = 15;
  int marketTabsCount = 5;
  qreal marketTabsDivider = 0.5;
  qreal switchHeight = 40;
  int switchFontSize = 14;
  int switchSelectedWeight = 700;
  int switchWeight = 400;
  qreal switchDividerHeight = 16;
  qreal switchDividerWidth = 0.5;
  qreal headerHeight = 30;
};

}  // namespace qorvi::theme
