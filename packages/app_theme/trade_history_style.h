// Sizes of the order history table: 65-high rows of two-line cells, the
// strip's item titles and the compact form's view-more footer. The same in
// every theme; colours are palette roles read at paint time.
#pragma once

namespace qorvi::theme {

struct TradeHistoryTableStyle {
  qreal rowHeight = 65;
  qreal cellInset = 12;
  int firstLinePx = 15;
  int minFirstLinePx = 12;
  int statusPx = 10;
  int secondLinePx = 11;
  int secondLineWeight = 500;
  // The strip's item titles.
  qreal maxTitleWidth = 69.33;
  qreal footerHeight = 46;
  int footerPx = 12;
};

}  // namespace qorvi::theme
