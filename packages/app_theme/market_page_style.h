// The sizes of the market tab of the tab layout: its page bar with the two
// top titles and icons, the market tab bar above the three market tabs, and
// the Hong Kong tab's card frames. Colours are palette roles read at paint
// time (titles: primary and secondary text; dividers: primaryDivider).
#pragma once

#include <QtGlobal>

namespace qorvi::theme {

struct MarketPageStyle {
  // The page bar: logo, the two titles, then search, theme and messages.
  int appBarHeight = 44;
  qreal logoSize = 24;
  int leadingGap = 16;
  // The bar's title spacing (-8) after the leading slot's own 16.
  int titleSpacing = 8;
  qreal titlePx = 20;
  qreal titleLineHeight = 1.2;
  int titleGap = 16;
  qreal actionIconPx = 22;
  int actionGap = 16;
  int trailingGap = 16;
};

struct MarketTabBarStyle {
  int height = 44;
  // Every label is centred in a box of this width.
  qreal tabWidth = 100;
  qreal labelPx = 15;
  qreal labelSpacing = 14;
  // The bar's shadow line under it.
  qreal shadow = 0.25;
};

struct HkTabStyle {
  int sectionGap = 7;
  int overviewHeight = 228;
  // The card frame: header row padding, title and arrow, bottom line.
  int cardGap = 7;
  int cardHeaderPadding = 12;
  qreal cardTitlePx = 15;
  qreal cardArrowPx = 16;
  qreal cardLine = 0.5;
  // Column headers of the rank cards.
  qreal fixedColumn = 96;
  qreal smallHeaderPx = 10;
  qreal newListingHeaderPadding = 5;
};

}  // namespace qorvi::theme
