// The style tables of the workspace's K-line card: the price header with its
// watchlist star, the one-row quote block, and the cross-line read-out laid
// over them. Sizes are the same in every theme; colours are palette roles,
// filled in by KLineCardStyles::build. Rise and fall colours are not here:
// they follow the user's reversal and come from the quote at paint time.
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

// Price, arrow, change and rate in one row scaled down to fit, the star at
// the right end.
struct KLineCardHeaderStyle {
  qreal paddingLeft = 12;
  qreal paddingTop = 10;
  qreal paddingRight = 12;
  int pricePixelSize = 23;
  int changePixelSize = 14;
  qreal arrowSize = 14;
  qreal itemGap = 5;
  qreal trailingGap = 10;
  qreal starSize = 16;
  qreal starGap = 8;
  int textWeight = 500;
};

// One row of snapshot cells.
struct KLineCardQuoteBlockStyle {
  qreal height = 48;
  qreal margin = 12;
  qreal columnStep = 132;
  qreal columnGap = 24;
  // Cells are as high as a column's share of the width over this ratio base.
  qreal cellRatioBase = 24;
};

// The read-out of the values under the chart's cross line.
struct KLineCardCrossLineStyle {
  qreal top = 42;
  qreal side = 4;
  qreal height = 48;
  qreal radius = 2;
  qreal dateWidth = 85;
  qreal columnStep = 135;
  int maxColumns = 4;
  qreal cellHeight = 24;
  qreal cellPadding = 18;
  int pixelSize = 12;

  QColor background;
  QColor labelFg;
  QColor dateFg;
};

struct KLineCardStyles {
  KLineCardHeaderStyle header;
  KLineCardQuoteBlockStyle quoteBlock;
  KLineCardCrossLineStyle crossLine;
  QColor background;
  QColor divider;

  [[nodiscard]] static KLineCardStyles build(const CustomColor& c);
  [[nodiscard]] static KLineCardStyles of(const QWidget* widget);
};

}  // namespace qorvi::theme
