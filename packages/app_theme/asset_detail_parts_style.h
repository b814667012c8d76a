// The style tables of the security detail page's own lists and bars: the
// constituent list of an index (its sort header and rows), the bottom action
// bars and the daily fund-flow history table. Sizes are the same in every
// theme; colours are palette roles filled in by AssetDetailPartsStyles::build.
// Rise and fall colours are not here: they follow the user's reversal, so
// painters take them from the theme at paint time.
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

// The pinned sort header over the constituents.
struct StockListHeaderStyle {
  qreal height = 33;
  qreal divider = 0.5;
  qreal sidePadding = 12;
  int textPixelSize = 12;
  qreal arrowWidth = 5;
  qreal arrowHeight = 11;
  qreal arrowGap = 2;

  QColor background;
  QColor textFg;
  QColor dividerColor;
};

// One constituent row: 48 of content and the divider under it.
struct StockListRowStyle {
  qreal contentHeight = 48;
  qreal divider = 2;
  qreal sidePadding = 12;
  int namePixelSize = 13;
  int nameMinPixelSize = 12;
  qreal nameToCode = 4;
  qreal iconSize = 10;
  qreal iconToCode = 3;
  int codePixelSize = 10;
  int codeWeight = 500;
  qreal codeToMark = 3;
  qreal markPixelSize = 8;
  int valuePixelSize = 14;
  int valueMinPixelSize = 10;
  int valueWeight = 500;
  // The flash: a ramp from transparent to its colour at this fraction of the row.
  qreal flashRampEnd = 0.7;

  QColor background;
  QColor nameFg;
  QColor codeFg;
  QColor markFg;
  QColor dividerColor;
};

// The list's empty, failure and loading states.
struct StockListPlaceholderStyle {
  qreal pictureWidth = 100;
  qreal gap = 8;
  int textPixelSize = 12;
  qreal indicatorSize = 40;
  qreal height = 200;

  QColor textFg;
};

// The bottom bar of the detail page and its shortcut items.
struct DetailBottomBarStyle {
  qreal height = 80;
  qreal divider = 0.5;
  qreal tradeButtonWidth = 246;
  qreal sidePadding = 12;
  // The index bar: the follow item alone, centred.
  qreal indexItemWidth = 40;
  qreal indexItemMargin = 20;
  qreal iconSize = 22;
  qreal iconToLabel = 2;
  int labelPixelSize = 10;

  QColor background;
  QColor dividerColor;
  QColor itemFg;
  QColor selectedFg;
};

// The 60-day fund-flow table.
struct FundFlowHistoryStyle {
  qreal rowHeight = 50;
  int textPixelSize = 15;
  qreal padding = 12;
  qreal border = 0.5;

  QColor cellBackground;
  QColor textFg;
  QColor borderColor;
};

struct AssetDetailPartsStyles {
  StockListHeaderStyle stockListHeader;
  StockListRowStyle stockListRow;
  StockListPlaceholderStyle stockListPlaceholder;
  DetailBottomBarStyle bottomBar;
  FundFlowHistoryStyle fundFlowHistory;

  [[nodiscard]] static AssetDetailPartsStyles build(const CustomColor& palette);
  [[nodiscard]] static AssetDetailPartsStyles of(const QWidget* widget);
};

}  // namespace qorvi::theme
