// The style tables of the menus: the desktop context menu and the choice
// lists. Sizes are the same in every theme; colours are palette roles, filled
// in per theme by Styles::build.
#pragma once

#include "app_theme/box_shadow_style.h"
#include "app_theme/fonts.h"
#include "app_theme/text_style.h"

#include <QColor>

namespace qorvi::theme {

// One kind of row of the context menu: an entry of the main panel or a
// sub-entry. Contents run left to right: check box, icon, title, arrow.
struct MenuRowStyle {
  // Between the row's sides and its highlight.
  qreal margin = 0;
  // Between the highlight's sides and the contents.
  qreal padding = 0;
  // After the check box, when the row has a check column.
  qreal checkGap = 0;
  // Before the title, after the check column (or the padding).
  qreal titleGap = 0;
  TextStyle title;
};

struct MenuStyle {
  qreal itemHeight = 32;
  // Of the panels and of the row highlight.
  qreal radius = 4;
  // Above the first row and below the last.
  qreal panelPaddingV = 4;
  // Left and right of a sub-panel's grid.
  qreal subPanelPaddingH = 8;
  // Between the columns of a sub-panel.
  qreal columnGap = 8;
  // The vertical line through a sub-panel of several columns.
  qreal columnLineWidth = 0.5;
  // The divider after a sub-entry of a one-column sub-panel: its room and
  // its indent at both ends.
  qreal separatorHeight = 8;
  qreal separatorIndent = 16;
  qreal checkSize = 14;
  qreal iconGap = 4;
  qreal arrowGap = 12;
  qreal arrowSize = 10;
  MenuRowStyle entry{.margin = 4, .padding = 8, .checkGap = 8, .titleGap = 0,
                     .title = pcThemedFont(TextStyle{.pixelSize = 12})};
  MenuRowStyle subEntry{.margin = 0, .padding = 10, .checkGap = 0, .titleGap = 4,
                        .title = TextStyle{.pixelSize = 12}};

  // Row widths measured from the titles: the check column, the row's insets
  // on both sides (plus the sub-entry's title gap), the arrow with its gap
  // and slack, and the image with its gap.
  qreal checkColumnWidth = 22;
  qreal rowInsets = 24;
  qreal arrowAllowance = 26;
  qreal iconAllowance = 19;
  // Both paddings of a panel: above and below, or the sub-panel's right side.
  qreal panelPadding = 8;
  // The room the menu box keeps beyond its panels.
  qreal trailingRoom = 27;

  QColor panelBg;
  QColor itemBgOver;
  QColor itemFg;
  QColor separatorFg;
  BoxShadow shadow{QColor(0, 0, 0, 38), QPointF(0, 6), 16, 2};
};

// The drop-down choice lists: checkable rows on a popover panel.
struct ChoiceMenuStyle {
  qreal rowHeight = 32;
  // The check mark's column, from the row's left edge to the title.
  qreal checkColumn = 21;
  qreal checkLeft = 8;
  qreal checkRight = 4;
  qreal checkSize = 9;
  qreal selectedRadius = 4;
  qreal panelRadius = 6;
  int titlePixelSize = 14;
  int titleWeight = 400;
  int selectedTitleWeight = 500;
  int plainTitlePixelSize = 12;

  QColor panelBg;
  QColor selectedBg;
  QColor itemBgOver;
  QColor checkFg;
  QColor itemFg;
  QColor selectedFg;
  BoxShadow shadow{QColor(0, 0, 0, 38), QPointF(0, 6), 16, 2};
};

}  // namespace qorvi::theme
