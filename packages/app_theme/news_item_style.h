// The style table of the news rows and the 7×24 time line: the article and
// announcement rows, the flash-news entry, the day label, the security chips
// and the count-down bar above the time line. Sizes are the same in every
// theme; colours are palette roles of the theme in force.
#pragma once

#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"

#include <QColor>

namespace qorvi::theme {

struct NewsItemStyle {
  // Article and announcement rows.
  int rowPaddingH = 16;
  int rowPaddingV = 12;
  int titlePixelSize = 14;
  int contentPixelSize = 13;
  int metaPixelSize = 12;
  int titleLines = 2;
  int contentLines = 2;
  int lineGap = 6;
  // Between the announcement's chips and its time.
  int noticeMetaGap = 8;
  // Between an article's source and its time.
  int sourceTimeGap = 8;
  int dividerInset = 16;
  int thumbWidth = 120;
  int thumbHeight = 72;
  // The left part of the thumbnail box that stays empty.
  int thumbGap = 12;
  qreal thumbRadius = 4;
  int thumbIcon = 34;

  // The 7×24 entry.
  int flashInset = 134;
  qreal circleSize = 8;
  qreal circleBorder = 1.5;
  int flashTimePixelSize = 13;
  int flashHeadGap = 8;
  qreal dashStroke = 0.5;
  qreal dashGap = 2;
  // The dashed box's own inset of its child, then the content's distance from the line.
  int dashedChildInset = 5;
  int flashContentIndent = 12;
  int flashContentTop = 3;
  int flashContentBottom = 14;
  int flashPixelSize = 13;
  qreal flashLineHeight = 1.56;
  int flashParagraphGap = 4;
  int flashTablePixelSize = 11;
  int flashCellPaddingH = 6;
  int flashCellPaddingV = 3;
  qreal flashCellBorder = 0.5;

  // The day label.
  int dividerPaddingH = 130;
  int dividerPaddingV = 10;
  int calendarWidth = 20;
  int calendarHeight = 18;
  int calendarGap = 6;
  int dayPixelSize = 14;

  // Security chips.
  int chipHeight = 20;
  int chipPaddingH = 5;
  int chipPaddingV = 2;
  int chipSpacing = 8;
  int chipRunSpacing = 6;
  int chipMargin = 4;
  qreal chipRadius = 2;
  qreal chipOpacity = 0.3;
  int chipNameMax = 100;
  int chipGap = 4;
  int chipPixelSize = 12;

  // The count-down bar.
  int countDownLeft = 10;
  int countDownTop = 24;
  int countDownRight = 16;
  int countDownCheck = 14;
  int countDownPixelSize = 12;
  int countDownIconSize = 16;
  int countDownGap = 8;

  QColor pageBg;
  QColor selectedBg;
  QColor hoverBg;
  QColor primaryFg;
  QColor secondaryFg;
  QColor hintFg;
  QColor weakFg;
  QColor primary;
  QColor divider;
  QColor primaryDivider;
  QColor tableHeaderBg;
  QColor placeholderBg;
  QColor placeholderIcon;
  QColor tagBg;

  [[nodiscard]] static NewsItemStyle build(const CustomColor& c) {
    NewsItemStyle t;
    t.pageBg = c.contentBackground;
    t.selectedBg = c.extra19;
    t.hoverBg = c.extra12;
    t.primaryFg = c.primaryText;
    t.secondaryFg = c.secondaryText;
    t.hintFg = c.tertiaryText;
    t.weakFg = c.remarksText;
    t.primary = c.primary;
    t.divider = c.secondaryDivider;
    t.primaryDivider = c.primaryDivider;
    t.tableHeaderBg = c.background;
    t.placeholderBg = c.contentBackground;
    t.placeholderIcon = c.placeholderBackground;
    t.tagBg = c.placeholderBackground;
    return t;
  }
};

[[nodiscard]] inline NewsItemStyle newsItemStyle(const AppTheme& theme) { return NewsItemStyle::build(theme.color()); }
[[nodiscard]] inline NewsItemStyle newsItemStyle(const QWidget* widget) { return newsItemStyle(AppTheme::of(widget)); }

}  // namespace qorvi::theme
