// Sizes of the shared trading and navigation components: the count badge,
// the house tab bar, the round outline button, the order buttons, the trade
// account bar and the currency switch. The same in every theme; colours are
// read from the palette by role at paint time (the fixed ones are the
// brand's and do not follow the theme).
//
// Kept apart from styles.h so that these small tables do not rebuild every
// screen when one of them changes.
#pragma once

#include <QColor>
#include <QMarginsF>

namespace qorvi::theme {

// The red count on an icon's top-right corner.
struct CountBadgeStyle {
  QColor fill{QColor::fromRgba(0xFFF54345)};
  qreal textPx = 11;
  qreal paddingX = 4;
  qreal paddingY = 1;
  // Corner radius from two digits on (below that the badge is a circle).
  qreal radius = 8;
  // The badge's top sits this far above the icon, its right edge this far
  // beyond the icon's right edge (the wide one for "99+").
  qreal above = 6;
  qreal beyond = 8;
  qreal beyondWide = 16;
  int slideInMs = 500;
  // Where the slide starts, in badge sizes from the resting place.
  qreal slideFromX = -0.5;
  qreal slideFromY = 0.9;
};

// The house tab bar and its short underline.
struct CustomTabBarStyle {
  qreal fontSize = 18;
  qreal horizontalPadding = 10.6;
  qreal verticalPadding = 4;
  qreal indicatorThickness = 2;
  qreal indicatorWidth = 15;
};

// The rounded outline text button.
struct BottonRoundStyle {
  qreal textPx = 14;
  qreal border = 1;
  qreal radius = 30;
  QMarginsF padding{16, 7, 16, 6};
  qreal spaceAbove = 20;
};

// One buy or sell button and the pair of them.
struct TradeButtonStyle {
  int height = 44;
  qreal innerInset = 2;
  qreal radius = 4;
  qreal focusBorder = 1;
  qreal labelPx = 16;
  qreal keyLabelPx = 10;
  qreal keyLabelGap = 2;
  qreal keyLabelOpacity = 0.85;
  qreal disabledOpacity = 0.3;
  QColor hoverOverlay{255, 255, 255, 38};  // white at 15 %
  QColor pressOverlay{0, 0, 0, 26};        // black at 10 %
  int rowInset = 10;
  int rowSpacing = 10;
};

// The trade account bar: its full form and its one-line form.
struct TradeAppBarStyle {
  int height = 44;
  int preferredHeight = 50;
  qreal logoSize = 24;
  int logoGap = 12;
  qreal aliasPx = 10;
  qreal numberPx = 16;
  qreal compactPx = 13;
  qreal tagPx = 10;
  qreal tagBorder = 0.75;
  qreal tagRadius = 2;
  qreal tagMarginLeft = 4;
  qreal tagPaddingX = 2;
  qreal arrowPx = 14;
  qreal arrowGap = 10;
  qreal actionIconPx = 22;
  qreal actionGap = 16;
  int compactHeight = 32;
  QColor logoColor{QColor::fromRgba(0xFFE83A3A)};
};

// The label with the currency pill that opens the currency menu.
struct CurrencySwitchStyle {
  qreal labelPx = 12;
  qreal labelGap = 10;
  qreal pillWidth = 53;
  qreal pillHeight = 20;
  qreal pillRadius = 10;
  qreal codePx = 12;
  qreal arrowPx = 7;
  qreal trailing = 8;
  // The label's colour when the caller gives none: white at 80 %.
  QColor defaultLabel{255, 255, 255, 204};
};

}  // namespace qorvi::theme
