// The style tables of the lists and stacks: pinned section headers, the
// pull-to-refresh header of the refreshable lists and the drag proxy of the
// reorderable list. Sizes are the same in every theme; colours are palette
// roles filled in by Styles::build.
#pragma once

#include <QColor>

namespace qorvi::theme {

// The filled fixed-height pinned header of the sliver host.
struct SliverHeaderStyle {
  QColor background;  // contentBackground
};

// The common header of the pull-to-refresh lists: a centred row of
// indicator, gap and text with room below it.
struct SmartRefreshHeaderStyle {
  int height = 40;
  int bottomGap = 10;
  int iconGap = 8;
  int iconPixelSize = 14;
  int textPixelSize = 14;
  QColor fg;  // secondaryText
};

// The calling-code lists: painted region rows, floating group headers, the
// group index bar with its hint box, and the search zone above them.
struct RegionListStyle {
  int rowHeight = 32;
  int headerHeight = 28;
  int searchHeight = 28;
  int textPixelSize = 14;
  int headerPixelSize = 12;
  int indexPixelSize = 10;
  int indexBarWidth = 20;
  int indexRowHeight = 14;
  int hintSide = 72;
  qreal hintRadius = 6;
  int hintPixelSize = 24;
  int noResultTop = 32;
  int noResultPixelSize = 12;
  int horizontalPadding = 12;
  int searchIconSide = 14;
  // The region page: a strip, then rows of "name code" with a check mark
  // on the given region.
  int stripHeight = 10;
  int plainRowHeight = 48;
  int plainTextPixelSize = 15;
  int checkSide = 16;
  QColor background;   // background
  QColor hover;        // hoverBackground
  QColor divider;      // primaryDivider
  QColor text;         // primaryText
  QColor grey;         // secondaryText
  QColor selected;     // primary
  QColor current{QColor::fromRgba(0x14007AFF)};  // system blue at 8 %
  QColor hintBackground{QColor::fromRgba(0xE6161616)};
  QColor hintText{Qt::white};
};

}  // namespace qorvi::theme
