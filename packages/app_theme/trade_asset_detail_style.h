// The trading asset detail page and its asset ring: the ring with its centre
// block and legend, the total-asset card, the money card. Sizes by role;
// colours over the theme's palette.
#pragma once

#include <QColor>

namespace qorvi::theme {

class AppTheme;
class CustomColor;

struct FanShapeStyle {
  // The ring: its radius, the height that places the gap, and where its box
  // starts inside the paint area.
  qreal radius = 108;
  qreal paintHeight = 140;
  qreal left = 24;
  qreal top = 6;
  qreal stroke = 13;
  // Optional section title.
  int titlePixelSize = 16;
  qreal titleHeight = 28;
  qreal switchHeight = 24;
  qreal switchGap = 10;
  // Centre block: the total's title with its arrow, then the total or the
  // unlock button.
  int totalTitlePixelSize = 12;
  qreal totalTitleHeight = 20;
  qreal arrowSize = 10;
  qreal arrowGap = 2;
  int totalPixelSize = 24;
  qreal totalHeight = 32;
  qreal unlockWidth = 160;
  qreal unlockHeight = 36;
  qreal unlockRadius = 4;
  int unlockPixelSize = 14;
  qreal unlockOpacity = 0.5;
  // Legend: two columns of coloured squares, titles and values.
  qreal legendTop = 14;
  qreal legendRowHeight = 26;
  qreal legendPadding = 12;
  qreal legendColumnGap = 16;
  qreal square = 6;
  qreal squareGap = 6;
  int legendTitlePixelSize = 12;
  int legendValuePixelSize = 14;

  // The ring's fixed paints, then the theme's "other" assets and empty chart.
  QColor dollar;   // cyan
  QColor hkd;      // skyBlue
  QColor cny;      // purple
  QColor other;    // orange
  QColor empty;    // extra17
  QColor titleFg;  // primaryText
  QColor totalTitleFg;  // secondaryText
  QColor totalFg;       // primaryText
  QColor unlockBg;      // primary at unlockOpacity
  QColor unlockFg;      // buttonText
  QColor legendTitleFg;  // secondaryText
  QColor legendValueFg;  // primaryText
};

struct TradeAssetDetailStyle {
  qreal padding = 16;
  qreal sectionGap = 16;
  qreal dividerHeight = 1;
  int sectionTitlePixelSize = 16;
  qreal sectionTitleHeight = 36;
  // Total-asset card.
  int cardTitlePixelSize = 14;
  qreal cardTitleHeight = 32;
  qreal arrowSize = 10;
  qreal arrowGap = 2;
  int itemPixelSize = 14;
  qreal itemLineHeight = 20;
  qreal itemGap = 4;
  qreal rowGap = 14;
  // The currency pop-up.
  qreal popupWidth = 96;
  qreal popupRowHeight = 32;
  qreal popupRadius = 6;
  int popupPixelSize = 14;
  // Money card.
  qreal blockGap = 14;
  qreal blockHeaderHeight = 22;
  qreal blockIcon = 12;
  qreal blockIconGap = 4;
  int blockTitlePixelSize = 14;
  qreal entryHeight = 24;
  qreal captionWidth = 57;
  int entryPixelSize = 13;
  // Column shares of a block: cash entries 4, frozen and interest 3.
  int leftShare = 4;
  int rightShare = 3;

  QColor pageBg;       // contentBackground
  QColor divider;      // primaryDivider
  QColor titleFg;      // primaryText
  QColor captionFg;    // secondaryText
  QColor valueFg;      // primaryText
  QColor popupBg;      // panelBackground
  QColor popupLine;    // secondaryDivider
  QColor popupFg;      // primaryText
  QColor popupCurrentFg;  // primary
};

struct TradeAssetDetailStyles {
  FanShapeStyle ring;
  TradeAssetDetailStyle page;
};

[[nodiscard]] TradeAssetDetailStyles tradeAssetDetailStyles(const CustomColor& c);
[[nodiscard]] TradeAssetDetailStyles tradeAssetDetailStyles(const AppTheme& theme);

}  // namespace qorvi::theme
