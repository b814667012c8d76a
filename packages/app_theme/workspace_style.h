// The style tables of the card workspace: the canvas and its grid, the card
// frames, the card title bar, the link-group button and chooser with the ten
// group colours, and the clock card. Sizes are the same in every theme;
// colours are palette roles, filled in per theme by Styles::build.
#pragma once

#include "app_theme/box_shadow_style.h"

#include <QColor>
#include <array>

namespace qorvi::theme {

class CustomColor;
struct Styles;

// The canvas: its background and the grid a page may show on it.
struct CardCanvasStyle {
  qreal gridCellWidth = 42;
  qreal gridCellHeight = 42;
  qreal gridLineWidth = 1;
  QColor gridLine{0, 0, 0, 13};  // black at 5 %

  QColor background;
};

struct CardFrameStyle {
  qreal borderWidth = 1;

  QColor border;
  QColor focusBorder;
  QColor cardBackground;
};

// The 32-high bar over every card: the title part, the refresh button, the
// link-group button, the close button and a trailing gap.
struct CardTitleBarStyle {
  qreal height = 32;
  qreal refreshSize = 18;
  // The square of the link-group and close buttons.
  qreal buttonBox = 32;
  qreal closeGlyphSize = 18;
  qreal trailingGap = 4;
  // A fixed title: its size and the space before it.
  int titlePixelSize = 14;
  qreal titleLeading = 12;
  // Title tabs (the self-select card's): the space either side of a label.
  qreal titleTabPadding = 6;

  QColor background;
  QColor titleFg;
  QColor closeFg;
};

// The link-group button of a card and the chooser it opens.
struct LinkageStyle {
  // Group 0 is transparent; 1 to 9 have fixed colours.
  std::array<QColor, 10> groupColors{QColor::fromRgba(0x00000000), QColor::fromRgba(0xFF00C0CC),
                                     QColor::fromRgba(0xFF007AFF), QColor::fromRgba(0xFF5A86DC),
                                     QColor::fromRgba(0xFFB884E6), QColor::fromRgba(0xFFD2A257),
                                     QColor::fromRgba(0xFFFF7540), QColor::fromRgba(0xFFF54345),
                                     QColor::fromRgba(0xFF69C276), QColor::fromRgba(0xFF999999)};

  // The button: 32 × 32; group 0 shows the link icon inset by 1, a group its
  // badge (16 × 16, radius 2, number 12 px) with 8 around it.
  qreal faceBox = 32;
  qreal faceInset = 1;
  qreal badgeSize = 16;
  qreal badgeRadius = 2;
  int badgeNumberPixelSize = 12;
  qreal badgeNumberLineHeight = 1.1;

  // The chooser.
  qreal popupWidth = 156;
  qreal popupHeight = 142;
  qreal popupRadius = 4;
  qreal popupBorderWidth = 0.5;
  BoxShadow popupShadow{QColor(0, 0, 0, 26), QPointF(0, 0), 16, 2};
  // Kept from the window's right edge when the chooser would pass it, and
  // between the chooser and the button when it opens above.
  qreal popupEdgeGap = 2;
  qreal popupGapAbove = 12;
  qreal headerHeight = 32;
  int headerPixelSize = 14;
  qreal headerLeading = 12;
  qreal dividerWidth = 1;
  int labelPixelSize = 12;
  qreal labelPadding = 12;
  int columns = 5;
  qreal columnSpacing = 8;
  qreal rowSpacing = 12;
  qreal gridPadding = 12;
  qreal cellRadius = 2;
  qreal cellBorderWidth = 0.5;
  int cellNumberPixelSize = 14;
  qreal noGroupIconSize = 20;

  QColor iconFg;
  QColor numberFg{Qt::white};
  QColor popupBg;
  QColor popupBorder;
  QColor headerFg;
  QColor labelFg;
  QColor divider;
  QColor cellBorder;
};

// The clock card: the zone chooser in its title and the date and time body.
struct ClockCardStyle {
  qreal leading = 13;
  qreal glyphSize = 12;
  qreal glyphGap = 3;
  int labelPixelSize = 14;
  qreal arrowGap = 5;
  qreal arrowSize = 5;
  int arrowAlpha = 187;
  int datePixelSize = 14;
  int dateWeight = 500;
  int digitPixelSize = 40;
  // Each two-digit number sits in a box this wide, so the digits do not shift.
  qreal digitBox = 52;
  qreal digitLineHeight = 1.0;

  QColor labelFg;
  QColor glyphFg;
  QColor dateFg;
  QColor digitFg;
  QColor background;
};

// The workspace page's tab bar: the strip of tabs and its "+" button.
struct WorkspaceTabBarStyle {
  qreal height = 32;
  // Tab width = clamp((strip width − reserve) / (tabs + 1), min, max).
  qreal tabReserve = 100;
  qreal tabMinWidth = 90;
  qreal tabMaxWidth = 200;
  qreal insertMarkWidth = 2;
  qreal lockLeading = 8;
  qreal lockSize = 16;
  // The name's box is the tab width less this; the gap after it.
  qreal nameInset = 56;
  qreal nameTrailing = 26;
  qreal feedbackNameTrailing = 28;
  int namePixelSize = 14;
  qreal closeGlyphSize = 14;
  qreal closeRight = 12;
  qreal addGlyphSize = 14;
  qreal addMargin = 10;
  qreal borderWidth = 1;

  QColor background;          // the bar and unselected tabs
  QColor selectedBackground;  // the selected tab and the manager tab while shown
  QColor hoverTint;
  QColor divider;
  QColor dragBorder;
  QColor nameFg;
  QColor closeFg;
  QColor unlockedFg;
  QColor lockedFg;
  QColor insertMark;
};

// The tool icons at the right of the tab bar.
struct WorkspaceToolbarStyle {
  qreal boxWidth = 212;
  qreal iconSize = 18;
  qreal iconMargin = 8;
  qreal trailingGap = 8;

  QColor iconFg;
  QColor activeFg;
};

// The first-use guide's step: the marker on the anchor and the card beside
// it. Its colours are the light theme's in every theme.
struct CustomGuideStyle {
  qreal boxWidth = 420;
  qreal boxHeight = 404;
  // The box's top and near edge lie this far from the anchor's centre.
  qreal anchorOffset = 20;
  qreal markerSize = 40;
  qreal markerIconSize = 10;
  qreal linkedSquare = 16;
  qreal linkedRadius = 2;
  int linkedPixelSize = 12;
  qreal cardWidth = 360;
  qreal cardRadius = 12;
  qreal headerHeight = 36;
  qreal headerPadding = 10;
  qreal closeBox = 20;
  qreal animationHeight = 200;
  qreal margin = 20;
  int headingPixelSize = 20;
  int linePixelSize = 14;
  qreal lineGap = 10;
  qreal rowGap = 10;
  qreal rowHeight = 20;
  qreal dotSize = 8;
  qreal dotSpacing = 8;
  int buttonPixelSize = 14;
  qreal buttonGap = 20;

  QColor linkedFill{QColor::fromRgba(0xFF00C0CC)};
  QColor linkedText{Qt::white};
  QColor markerFill{Qt::white};
  QColor headerFill{QColor::fromRgba(0xFFEAEAEA)};
  QColor cardFill;
  QColor highlight;
  QColor headingFg;
  QColor lineFg;
  QColor dotFg;
  QColor previousFg;
};

// The tip under a lock icon of a locked layout.
struct LockTipStyle {
  qreal width = 280;
  qreal sidePadding = 24;
  qreal radius = 4;
  qreal borderWidth = 1;
  BoxShadow shadow{QColor(0, 0, 0, 51), QPointF(0, 0), 8, 2};
  qreal gapBelowIcon = 4;
  qreal offsetLeft = 228;
  qreal offsetLeftCentred = 100;
  qreal topSpace = 16;
  qreal glyphSize = 20;
  qreal glyphGap = 10;
  int textPixelSize = 14;
  qreal buttonGap = 15;
  qreal buttonWidth = 80;
  qreal buttonHeight = 24;
  qreal buttonRadius = 4;
  qreal bottomSpace = 16;

  QColor background;
  QColor border;
  QColor glyphFg;
  QColor textFg;
  QColor buttonBg;
  QColor buttonFg{Qt::white};
};

// The floating card toolbox.
struct ToolBoxStyle {
  qreal width = 336;
  qreal height = 328;
  qreal headerHeight = 40;
  qreal bodyHeight = 280;
  qreal footerHeight = 6;
  qreal radius = 6;
  qreal borderWidth = 1;
  BoxShadow shadow{QColor(0, 0, 0, 38), QPointF(0, 6), 16, 2};
  // From the window's right edge: the panel, the side bar gap, a margin.
  qreal rightReserve = 60;
  qreal rightMargin = 10;
  qreal top = 10;
  int titlePixelSize = 14;
  qreal closeBox = 24;
  qreal closeGlyphSize = 20;
  qreal closeInset = 5;
  qreal tabBarHeight = 35;
  int tabPixelSize = 12;
  qreal tabHPadding = 10;
  qreal tabVPadding = 5;
  qreal indicatorWidth = 20;
  qreal indicatorHeight = 2;
  int columns = 4;
  qreal spacing = 16;
  qreal padding = 12;
  qreal cellRadius = 8;
  qreal iconSize = 40;
  qreal iconGap = 4;
  int namePixelSize = 12;

  QColor background;
  QColor border;  // drawn at half opacity
  QColor titleFg;
  QColor closeFg;
  QColor divider;
  QColor tabFg;
  QColor indicator;
  QColor cellHover;
  QColor nameFg;
};

// A card of the template gallery.
struct TemplateCardStyle {
  qreal maxCellWidth = 305;
  qreal cellAspect = 305.0 / 240.0;
  qreal spacing = 16;
  qreal pagePadding = 30;
  qreal padding = 12;
  qreal radius = 4;
  qreal borderWidth = 1;
  qreal rowHeight = 24;
  qreal rowGap = 7;
  qreal nameWidth = 136;
  int namePixelSize = 14;
  int descPixelSize = 12;
  int fieldPixelSize = 13;
  qreal iconBox = 24;
  qreal iconSize = 16;
  qreal iconGap = 7;

  QColor border;
  QColor hoverBorder;
  QColor nameFg;
  QColor descFg;
  QColor iconFg;
  QColor iconHoverFg;
  QColor editingFg;
  QColor linkFg;
};

// The canvas page of a tab: its background and the watermark under it.
struct WorkspaceContentStyle {
  qreal logoSize = 56;
  qreal logoInset = 20;
  qreal logoOpacity = 0.1;

  QColor background;
  QColor logo;
  QColor divider;
  QColor focusBorder;
};

// The security field of a card's title bar and its result panel.
struct CardSearchFieldStyle {
  int textPixelSize = 12;
  qreal lineHeight = 1.1;
  qreal contentPadding = 14;
  qreal searchGlyphSize = 14;
  qreal searchGlyphLeft = 5;
  qreal clearGlyphSize = 12;
  qreal radius = 4;
  qreal borderWidth = 1;
  qreal panelOffset = 30;
  qreal panelRadius = 4;
  qreal panelBorderWidth = 0.5;
  BoxShadow panelShadow{QColor::fromRgba(0x1A000000), QPointF(0, 8), 16, 8};

  QColor fill;
  QColor warrantFill;
  QColor border;
  QColor focusBorder;
  QColor textFg;
  QColor hintFg;
  QColor glyphFg;
  QColor panelBg;
  QColor panelBorder;
};

// The security cards (order books, ticks, finance): the name after the
// search field in the title, the order books' price header over its divider,
// and the bodies' background.
struct SecurityCardStyle {
  int namePixelSize = 14;
  int nameWeight = 500;
  qreal nameGap = 8;
  qreal horizontalHeaderHeight = 64;
  qreal verticalHeaderHeight = 65;
  qreal headerLeading = 12;
  qreal dividerWidth = 1;

  QColor nameFg;
  QColor divider;
  QColor background;
};

// The asset summary card: the account row of its title, the total-asset
// head with the currency chooser, the eye and the unlock button, the detail
// table and the per-currency money sections.
struct AssetCardStyle {
  qreal titleLeading = 12;
  qreal titleGap = 8;
  int titlePixelSize = 14;
  int accountPixelSize = 12;
  qreal badgeWidth = 28;
  qreal badgeHeight = 15;
  qreal badgeRadius = 2;
  qreal badgeBorderWidth = 0.5;
  int badgePointSize = 10;

  qreal sideMargin = 12;
  qreal headTop = 8;
  qreal headRowHeight = 20;
  qreal valueRowHeight = 32;
  int labelPixelSize = 12;
  int totalPixelSize = 18;
  int profitPixelSize = 16;
  qreal arrowSize = 8;
  qreal arrowGap = 2;
  qreal eyeBox = 16;
  int eyePixelSize = 14;
  qreal eyeGap = 6;
  qreal unlockWidth = 92;
  qreal unlockHeight = 28;
  int unlockPixelSize = 12;

  qreal detailGap = 10;
  qreal dividerWidth = 1;
  qreal sectionHeadHeight = 28;
  int sectionTitlePixelSize = 14;
  int linkPixelSize = 12;
  qreal linkIconWidth = 13;
  qreal linkIconGap = 2;
  qreal rowHeight = 28;
  // Each row's box: its height and the 1-pixel line under it.
  qreal rowBox = 29;
  qreal labelColumn = 124;
  qreal valueColumn = 176;
  qreal cellInset = 20;
  int cellPixelSize = 12;

  qreal currencyTop = 14;
  qreal currencyIcon = 12;
  qreal currencyIconGap = 4;
  qreal currencyHeadHeight = 18;
  qreal currencyHeadBottom = 7;
  int currencyTitlePixelSize = 13;
  qreal emptyTop = 100;
  qreal emptyWidth = 150;
  qreal emptyTextGap = 8;
  int emptyPixelSize = 12;
  qreal emptyTextHeight = 20;
  qreal bottomGap = 10;

  QColor titleFg;
  QColor accountFg;
  QColor badgeFg;
  QColor badgeBorder;
  QColor labelFg;
  QColor valueFg;
  QColor arrowFg;
  QColor eyeFg;
  QColor unlockBg;
  QColor unlockFg;
  QColor divider;
  QColor rowBg;
  QColor rowAltBg;
  QColor linkFg;
  QColor emptyFg;
  QColor background;
};

void assignWorkspaceStyles(Styles& s, const CustomColor& c);

}  // namespace qorvi::theme
