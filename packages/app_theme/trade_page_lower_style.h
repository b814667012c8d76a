// The trade page's lower half and its grey-market quote line: the tab bar and
// the pinned table header of the orders and positions tabs, the order-book
// title bars, and the one-line grey-market quote. Sizes are the same in every
// theme; the colours are palette roles read at paint time.
#pragma once

#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct TradePageTabsStyle {
  qreal gapAbove = 7;
  qreal tabBarHeight = 40;
  qreal headerHeight = 30;
  qreal labelSize = 14;
  qreal dividerWidth = 0.5;

  struct Colors {
    QColor barBg;
    QColor divider;
  };
  [[nodiscard]] static Colors colors(const CustomColor& c) { return {c.background, c.primaryDivider}; }
};

struct TradePageHandicapStyle {
  qreal insetH = 12;
  qreal insetV = 4;
  int titlePixelSize = 13;
  // The depth switch's row, whatever the title's line.
  qreal minBarHeight = 24;
  // "暂无盘口数据" fills at least this much of the tab.
  qreal emptyHeight = 200;

  struct Colors {
    QColor barBg;
    QColor title;
  };
  [[nodiscard]] static Colors colors(const CustomColor& c) { return {c.panelBackground, c.secondaryText}; }
};

struct TradePageGrayQuoteStyle {
  qreal insetH = 12;
  qreal insetV = 10;
  qreal marginBelow = 1;
  qreal badgeGap = 4;
  qreal nameMaxWidth = 140;
  qreal nameGap = 10;
  int nameSize = 14;
  int longNameSize = 12;
  // From this many characters on the name takes the small size.
  int longNameLength = 15;
  int figureSize = 12;
  int figureWeight = 500;
  qreal gapAfterPrice = 6;
  qreal gapAfterChange = 6;
  qreal gapBeforeArrow = 4;
  qreal arrowHeight = 9;

  struct Colors {
    QColor lineBg;
    QColor name;
  };
  [[nodiscard]] static Colors colors(const CustomColor& c) { return {c.panelBackground, c.primaryText}; }
};

}  // namespace qorvi::theme
