// The style table of the Hong Kong tab's rank cards: the rows with their
// flash, the column header line, the loading and empty block and the
// view-more footer. Sizes are the same in every theme; colours are palette
// roles filled in by build. Rise, fall and flat colours follow the user's
// reversal and are read from the palette when a row lays out (raiseFall).
//
// A widget reads it at paint time: MarketRankStyle::of(this).
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

struct MarketRankStyle {
  // Rows: 12 on the list's left, 12 inside the row's right, 8 above and below.
  qreal listPaddingLeft = 12;
  qreal rowPaddingRight = 12;
  qreal rowPaddingVertical = 8;
  // A row's height when the list does not share its height out.
  qreal rowHeight = 54;
  qreal dividerWidth = 0.5;
  int valuePixelSize = 15;
  int valueWeight = 500;
  int subValuePixelSize = 11;
  qreal subValueGap = 2;
  // The ranked column of the hot card and the fixed columns of the others.
  qreal rankColumnWidth = 96;
  // The flash: 0 → peak opacity over flashInMs, back over flashOutMs.
  double flashPeakOpacity = 0.2;
  int flashInMs = 2000;
  int flashOutMs = 2000;

  // Loading and empty block.
  qreal blockPadding = 64;
  qreal spinnerRadius = 16;
  int emptyPixelSize = 13;

  // "查看更多"
  qreal footerHeight = 44;
  int footerPixelSize = 14;

  // The header line.
  qreal headerPaddingHorizontal = 12;
  qreal headerPaddingVertical = 10;
  int headerPixelSize = 12;

  // The hot card's tab strip.
  qreal tabStripHeight = 40;
  int tabPixelSize = 14;
  qreal tabSpacing = 14;
  qreal tabViewMaxHeight = 630;
  qreal tabPageMaxHeight = 600;

  // The card under the rows: the list paints it itself, so a row's repaint
  // does not repaint the card beneath.
  QColor background;
  QColor divider;
  QColor valueText;
  QColor headerText;
  QColor footerText;
  QColor emptyText;
  QColor spinner;
  QColor tabText;
  QColor tabSelectedText;
  QColor tabIndicator;

  [[nodiscard]] static MarketRankStyle build(const CustomColor& palette);
  [[nodiscard]] static MarketRankStyle of(const QWidget* widget);
};

}  // namespace qorvi::theme
