// The style tables of the company profile: the titled blocks of the profile
// tab with their label rows and small tables, the frame of the full-list
// pages (title bar, security header, tabs) and the company data sheet.
// Sizes are the same in every theme; colours are palette roles filled in by
// ProfileStyles::build.
//
// A widget reads them at paint time: ProfileStyles::of(this).block.
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

// A titled block: the shaded title bar between two rules, then its body.
struct ProfileBlockStyle {
  qreal titleBarHeight = 40;
  qreal sidePadding = 16;
  qreal rule = 1;
  int titlePixelSize = 15;
  int titleWeight = 600;
  int morePixelSize = 13;
  qreal moreArrowSize = 12;
  qreal moreArrowGap = 2;
  qreal loadingHeight = 60;
  qreal spinnerRadius = 9;
  qreal noticeHeight = 150;
  qreal noticeImage = 80;
  qreal noticeGap = 8;
  int noticePixelSize = 13;
  qreal bottomGap = 8;

  QColor titleBar;
  QColor ruleColor;
  QColor titleFg;
  QColor moreFg;
  QColor noticeFg;
  QColor background;
};

// A label and value row of a block.
struct ProfileRowStyle {
  qreal sidePadding = 16;
  qreal paddingV = 7;
  qreal gap = 12;
  int pixelSize = 13;
  // Label : value widths.
  int labelFlex = 1;
  int valueFlex = 3;

  QColor labelFg;
  QColor valueFg;
};

// The small tables of the tab (at most five rows).
struct ProfileTableStyle {
  qreal sidePadding = 16;
  qreal cellGap = 10;
  qreal headerHeight = 34;
  qreal cellPaddingV = 8;
  int headerPixelSize = 12;
  int cellPixelSize = 13;
  int cellMaxLines = 3;
  qreal line = 0.5;
  // The detail tables' cells: a pinned column stands apart from the others.
  qreal pinnedCellPadding = 16;
  qreal detailCellPadding = 8;

  QColor headerFg;
  QColor cellFg;
  QColor lineColor;
};

// The full-list pages' frame.
struct ProfileScaffoldStyle {
  qreal titleBarHeight = 48;
  int titlePixelSize = 18;
  int titleWeight = 500;
  qreal backSize = 22;
  qreal backBox = 40;
  qreal sidePadding = 16;
  qreal headerHeight = 50;
  qreal headerHeightWithTabs = 94;
  int namePixelSize = 15;
  int nameWeight = 500;
  qreal nameMaxWidth = 109;
  qreal nameCodeGap = 6;
  int codePixelSize = 12;
  qreal statusGap = 2;
  qreal tabBarHeight = 50;
  int tabPixelSize = 15;
  qreal tabGap = 32;
  qreal tabIndicatorHeight = 2;
  qreal divider = 1;

  QColor backFg;
  QColor titleFg;
  QColor nameFg;
  QColor codeFg;
  QColor tabFg;
  QColor activeTabFg;
  QColor indicator;
  QColor dividerColor;
  QColor background;
  QColor panel;
};

// The company data sheet: label in two sevenths, value in five.
struct ProfileSheetStyle {
  qreal sidePadding = 16;
  qreal paddingV = 8;
  qreal gap = 12;
  int pixelSize = 13;
  qreal lineHeight = 1.5;
  int labelFlex = 2;
  int valueFlex = 5;

  QColor labelFg;
  QColor valueFg;
  QColor link;
  QColor background;
};

struct ProfileStyles {
  ProfileBlockStyle block;
  ProfileRowStyle row;
  ProfileTableStyle table;
  ProfileScaffoldStyle scaffold;
  ProfileSheetStyle sheet;

  [[nodiscard]] static ProfileStyles build(const CustomColor& palette, bool dark);
  // The tables of the widget's theme.
  [[nodiscard]] static ProfileStyles of(const QWidget* widget);
};

}  // namespace qorvi::theme
