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

void assignWorkspaceStyles(Styles& s, const CustomColor& c);

}  // namespace qorvi::theme
