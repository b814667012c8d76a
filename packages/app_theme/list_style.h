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

}  // namespace qorvi::theme
