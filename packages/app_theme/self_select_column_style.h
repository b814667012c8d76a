// The sizes of the watchlist page's centre column, by role: the top bar,
// the column's split between the chart and the bottom strip, and the tab
// bar of the bottom panels. The same in every theme.
#pragma once

#include <QtGlobal>

namespace qorvi::theme {

struct CenterTopBarStyle {
  static constexpr int kHeight = 32;
  static constexpr int kFoldCell = 32;
  static constexpr int kPictureHeight = 15;
  static constexpr int kPictureGap = 6;
  static constexpr int kTextPx = 14;
  static constexpr int kArrowPx = 12;
  static constexpr int kNameGap = 20;
  static constexpr int kFigureGap = 5;
};

struct CenterScrollViewStyle {
  static constexpr int kStrip = 32;
  static constexpr int kBottomOpen = 284;
  static constexpr int kFoldCell = 32;
};

struct BottomTabBarStyle {
  static constexpr qreal kFontPx = 14;
  static constexpr qreal kSidePadding = 12;
  static constexpr qreal kTopPadding = 2;
  static constexpr qreal kIndicatorWidth = 15;
  static constexpr qreal kIndicatorLine = 2;
};

}  // namespace qorvi::theme
