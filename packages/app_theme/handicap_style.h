// The style tables of the order book and its neighbours: the rise/fall
// backing behind the rows, the level rows and badges, the bid-share bar, the
// level cell, the upgrade guide and the depth switch. Sizes are the same in
// every theme; colours are palette roles, filled in per theme by
// Styles::build. The bid and ask colours follow the user's rise/fall swap and
// are read at paint time (AppTheme::raiseFall), not stored here.
#pragma once

#include "app_theme/box_shadow_style.h"

#include <QColor>
#include <chrono>

namespace qorvi::theme {

class CustomColor;
struct Styles;

// Two equal halves behind order-book and broker rows: bid side left, ask
// side right.
struct HandicapBackgroundStyle {
  qreal tintOpacity = 0.04;
};

// The rows of the order book in its two arrangements.
struct HandicapLevelStyle {
  // Side by side: bid | badge | ask per row, inset from the book's edges.
  qreal pairRowHeight = 24;
  qreal pairInsetH = 8;
  qreal pairInsetV = 6;
  qreal pairBadgeSize = 14;
  qreal pairBadgeRadius = 2;
  qreal pairBadgeMargin = 10;
  int pairBadgeTextPixelSize = 10;
  // Stacked: asks above the bar (level 1 nearest), bids below.
  qreal singleRowHeight = 23;
  qreal singleListMinHeight = 173;
  qreal singleTintOpacity = 0.04;
  qreal singleHeaderGap = 4;
  qreal singleSidePadding = 12;
  qreal singleBadgeSize = 14;
  qreal singleBadgeRadius = 1;
  qreal singleBadgeMargin = 6;
  int singleBadgeTextPixelSize = 12;
  int sideLabelPixelSize = 13;
  // The stacked rows' cells are a size up.
  int singleCellTextPixelSize = 13;
  // The thin scroll bar of a stacked list while the pointer is over it.
  qreal scrollBarWidth = 4;
  qreal scrollBarMinThumb = 16;

  QColor badgeText{Qt::white};
  QColor sideLabelFg;
  QColor scrollThumb;
  // Fixed greys of the side-by-side badge.
  QColor pairBadgeDark{QColor::fromRgba(0xFF81868F)};
  QColor pairBadgeLight{QColor::fromRgba(0xFF8A8F9D)};
};

// The bid-share bar between or above the two sides.
struct HandicapLevelHeaderStyle {
  qreal compactHeight = 16;
  int compactTextPixelSize = 13;
  qreal height = 20;
  int textPixelSize = 12;
  qreal insetH = 8;
  // The channel each side's colour is pinned to, per light and dark kind.
  int askGreenLight = 169;
  int askGreenDark = 137;
  int bidRedLight = 240;
  int bidRedDark = 211;

  QColor textFg{Qt::white};
};

// One side of a level: price, volume and (Hong Kong) order count.
struct HandicapLevelCellStyle {
  qreal rowHeight = 24;
  qreal sidePadding = 2;
  int priceFlex = 2;
  int statisticFlex = 3;
  int textPixelSize = 12;
  // The order count's text, "(" + count + ")", as wide as this many digits.
  int countDigits = 3;
  qreal countGap = 2;
  qreal flashFillOpacity = 0.2;
  qreal flashBorderOpacity = 0.6;
  std::chrono::milliseconds flashHold{1000};
  qreal highlightOpacity = 0.4;
  std::chrono::milliseconds highlightDuration{250};

  QColor priceNeutral;
  QColor statisticFg;
};

// The veil, blur and call to upgrade over a book without real-time rights.
struct HandicapGuideStyle {
  qreal logoSize = 32;
  int textPixelSize = 13;
  qreal buttonWidth = 80;
  qreal buttonHeight = 28;
  qreal buttonRadius = 4;
  qreal buttonBorder = 1;
  int buttonTextPixelSize = 12;
  qreal columnSpacing = 6;

  QColor veil;
  QColor textFg;
  QColor buttonFg;
  QColor buttonBorderColor;
  QColor buttonHoverBg;
};

// The depth badge's popover.
struct LevelSwitchStyle {
  BoxShadow shadow{QColor(0, 0, 0, 38), QPointF(0, 6), 16, 2};
  qreal radius = 4;

  QColor popoverBg;
};

void assignHandicapStyles(Styles& s, const CustomColor& c);

}  // namespace qorvi::theme
