// The sizes of the quote centre's US tab bar: each tab's label box (at most
// 120 wide, the ETF tab's arrow included) and the ETF tab's arrow. Colours
// are those of the market tabs' bar (quote_hk_style.h).
#pragma once

#include <QMarginsF>
#include <QtGlobal>

namespace qorvi::theme {

struct QuoteUSTabStyle {
  QMarginsF labelMargins{12, 5, 8, 5};
  qreal tabMaxWidth = 120;
  qreal arrowSize = 6;
  qreal arrowGap = 4;
};

}  // namespace qorvi::theme
