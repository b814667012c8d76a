// The style tables of the panels that slide in from an edge of a page: the
// action sheet, the rounded bottom panel, the side drawer and the share
// panel. Sizes are the same in every theme; colours are palette roles, filled
// in by Styles::build.
#pragma once

#include <QColor>
#include <QMargins>

namespace qorvi::theme {

// The bottom action sheet: action rows, a gap, the cancel row.
struct ActionSheetStyle {
  qreal radius = 8;
  int rowHeight = 52;
  int dividerHeight = 1;
  int gap = 8;
  int textPixelSize = 16;

  QColor panelBg;
  QColor dividerFg;
  QColor gapBg;
  QColor actionFg;
  QColor highlightedFg;
  QColor cancelFg;
  // The touch ripple's tint while a row is held.
  QColor pressedBg;
};

// The rounded bottom panel with a close button over its top-right corner.
struct BottomSheetStyle {
  int sidePadding = 16;
  qreal radius = 12;
  int topPadding = 38;
  int closeSize = 30;
  int closeMargin = 6;
  int closeGlyphSize = 16;

  QColor panelBg;
  QColor closeFg;
};

// The side panel with an optional close row at its foot.
struct DrawerStyle {
  int width = 300;
  QMargins padding{15, 20, 15, 0};
  int closeRowHeight = 55;
  int closePixelSize = 16;
  qreal closeDividerWidth = 0.5;

  QColor panelBg;
  QColor closeFg;
  QColor closeDivider;
};

// The share panel: one row of channels, a strip, the cancel row.
struct ShareDialogStyle {
  qreal radius = 12;
  int panelPadding = 24;
  int iconSize = 44;
  int iconGap = 8;
  int titlePixelSize = 12;
  int stripHeight = 4;
  int cancelPadding = 16;
  int cancelPixelSize = 16;

  QColor panelBg;
  QColor titleFg;
  QColor stripBg;
  QColor cancelFg;
};

// How long a sheet or drawer takes to slide in.
struct SheetMotionStyle {
  int slideMs = 250;
};

}  // namespace qorvi::theme
