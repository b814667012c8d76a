// The style tables of the market tab's charts and cards: the mixed bar-line
// chart with its legend and long-press boxes, the rise and fall distribution
// and the market overview card. Sizes are the same in every theme; colours are
// palette roles, filled in by build. Rise, fall and flat follow the user's
// reversal and are taken from the palette at layout time (raiseFall).
//
// A widget reads them at paint time: MarketChartStyles::of(this).mixChart.
#pragma once

#include <QColor>

class QWidget;

namespace qorvi::theme {

class CustomColor;

struct MixChartStyle {
  // The plot inside the chart: free above for the axis titles, bands left and
  // right for the tick labels, below for the x labels.
  qreal topMargin = 24;
  qreal leftBand = 48;
  qreal rightBand = 60;
  qreal bottomBand = 15;
  int textPixelSize = 12;
  qreal gridWidth = 0.5;
  qreal lineStroke = 1.2;
  // Tick labels: their top this far above the grid line; their end this far
  // inside the band.
  qreal tickLift = 8;
  qreal tickInset = 2;
  // The right axis title ends this far left of the right edge.
  qreal rightTitleInset = 58;
  // Vertical grid lines stop this far above the bottom edge.
  qreal verticalGridBottom = 16;
  // X labels: their top this far above the bottom edge.
  qreal xLabelTop = 7;
  // A bar's step is at most this wide (design width, scaled by the window).
  qreal maxBarStep = 16;
  qreal barFill = 0.75;

  // Long press: boxes' radius and padding, and the row of the x label.
  qreal targetRadius = 2;
  qreal targetPadding = 2;
  qreal targetLabelTop = 13;
  double leftValueDivisor = 100000000;
  int hideMs = 1000;

  // Legend under the chart.
  qreal legendGap = 16;
  qreal legendBarMark = 5;
  qreal legendLineMarkWidth = 8;
  qreal legendLineMarkHeight = 2;
  qreal legendMarkGap = 3;
  int legendPixelSize = 11;
  qreal legendSide = 8;
  qreal legendHeight = 16;
  qreal hiddenOpacity = 0.6;

  QColor grid;
  QColor xAxisText;
  QColor yAxisText;
  QColor crossLine;
  QColor targetBackground;
  QColor targetText;
  QColor legendText;
};

struct QuoteChangeStyle {
  qreal countBand = 17;
  int countPixelSize = 12;
  int countWeight = 500;
  qreal barWidth = 16;
  qreal borderWidth = 0.5;
  qreal sectionGap = 4;
  int titlePixelSize = 10;
  int rowPixelSize = 12;
  qreal rowHeight = 17;
  qreal rowLabelGap = 2;
  qreal rowBarGap = 7;
  qreal pieceHeight = 6;
  qreal pieceGap = 3;
  qreal slant = 3;
  // A piece never takes less than this share of the total (unless it is 0).
  double minShare = 0.02;

  QColor divider;
  QColor countText;
  QColor muted;
  QColor titleText;
  QColor rowText;
};

struct MarketOverviewStyle {
  qreal padding = 12;
  qreal radius = 4;
  qreal gap = 2;
  int updatePixelSize = 12;
  int footerPixelSize = 12;
  qreal lineHeight = 17;
  // The Hong Kong tab's box.
  qreal defaultHeight = 228;

  QColor background;
  QColor updateText;
  QColor footerText;
};

struct MarketChartStyles {
  MixChartStyle mixChart;
  QuoteChangeStyle quoteChange;
  MarketOverviewStyle overview;

  [[nodiscard]] static MarketChartStyles build(const CustomColor& palette);
  [[nodiscard]] static MarketChartStyles of(const QWidget* widget);
};

}  // namespace qorvi::theme
