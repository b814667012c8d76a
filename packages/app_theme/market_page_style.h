// The sizes of the market tab of the tab layout: its page bar with the two
// top titles and icons, the market tab bar above the three market tabs, and
// the Hong Kong tab's card frames, the US tab's sections, and the warrant
// statistics and A/H premium pages it opens. Colours are palette roles read
// at paint time (titles: primary and secondary text; dividers: primaryDivider).
#pragma once

#include <QSize>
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

// The US tab's sections under its carousel: the ETF tiles, the China-concept
// rows and the ranking tabs over their rows.
struct UsTabStyle {
  int panelSide = 12;
  int panelVertical = 18;
  int tileGap = 6;
  int tilePaddingH = 10;
  int tilePaddingV = 12;
  qreal tileRadius = 2;
  int tileHeight = 78;
  int tabBarHeight = 40;
  qreal line = 0.5;
  qreal changeColumn = 87;
};

// The warrant and CBBC statistics page: the turnover share's gauge and its
// amounts, the banner and items of the call/put and bull/bear split, then
// the ranking's tabs, pinned header and rows.
struct DerivativePageStyle {
  int sectionTop = 26;
  int side = 12;
  int titleHeight = 20;
  qreal titleBarWidth = 2;
  qreal titleBarHeight = 14;
  qreal titlePx = 14;
  qreal titleRightPx = 11;
  QSize dial{304, 150};
  int dialGap = 14;
  int amountsGap = 23;
  qreal amountLabelPx = 13;
  qreal amountValuePx = 16;
  int amountsHeight = 36;
  int noteGap = 10;
  qreal notePx = 12;
  int bannerSide = 23;
  int bannerHeight = 48;
  qreal bannerPercentPx = 18;
  qreal bannerLabelPx = 14;
  int itemsGap = 20;
  int itemGap = 5;
  int itemHeight = 90;
  int itemLabelHeight = 25;
  qreal itemLabelPx = 12;
  qreal itemValuePx = 14;
  int tabsGap = 12;
  int tabsHeight = 36;
  int headerSide = 6;
  qreal headerPx = 13;
  qreal rowValuePx = 15;
  int rowPadding = 12;
  qreal barHeight = 14;
  int placeholderTop = 100;
  int placeholderWidth = 200;
};

// The A/H premium ranking: a fixed name column beside the figure columns,
// and the BMP notice under them.
struct AhPageStyle {
  qreal nameColumn = 105;
  qreal headerHeight = 34;
  qreal rowHeight = 50;
  qreal columnWidth = 100;
  qreal cellPadding = 12;
  qreal namePx = 15;
  qreal headerPx = 13;
  qreal noticePx = 13;
  int noticePadding = 12;
  qreal line = 0.5;
};

[[nodiscard]] inline const UsTabStyle& usTabStyle() {
  static const UsTabStyle style;
  return style;
}

[[nodiscard]] inline const DerivativePageStyle& derivativePageStyle() {
  static const DerivativePageStyle style;
  return style;
}

[[nodiscard]] inline const AhPageStyle& ahPageStyle() {
  static const AhPageStyle style;
  return style;
}

}  // namespace qorvi::theme
