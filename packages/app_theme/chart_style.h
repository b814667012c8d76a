// The style tables of the company-data report charts: the bar-line chart with
// its value table, and the composition pie. Sizes are the same in every theme;
// colours are palette roles, filled in by Styles::build.
#pragma once

#include <QColor>
#include <vector>

namespace qorvi::theme {

struct BarLineChartStyle {
  // Free above the top grid line, and below the bottom one for the period labels.
  qreal topMargin = 15;
  qreal bottomBand = 15;
  int textPixelSize = 10;
  // Axis labels: their top this far above their grid line.
  qreal axisLabelLift = 12;
  // Period labels: their top this far above the drawing's bottom edge.
  qreal periodLabelTop = 9;
  // A highlighted period label grows this much per unit of the press value.
  qreal periodLabelGrowth = 2;
  // The sub-slot of one bar is at most this wide; the bar fills this share of it.
  qreal maxBarSlot = 16;
  qreal barFill = 0.75;
  // The highlighted bar grows by this times the press value.
  qreal barHighlightGrowth = 3;
  qreal lineWidth = 1;
  qreal dotRadius = 2.5;

  // The value table under the drawing.
  qreal tableGap = 16;
  qreal tableRadius = 4;
  qreal tableOutline = 0.5;
  qreal headerHeight = 22;
  qreal cellHeight = 30;
  qreal cellPaddingH = 2;
  qreal cellBorder = 0.5;
  qreal legendWidth = 12;
  qreal legendLineSize = 3;
  qreal legendBarSize = 4;

  QColor highlight;
  QColor grid;
  QColor axisText;
  QColor tableBg;
  QColor headerBg;
  QColor headerText;
};

struct PieChartStyle {
  // The pressed sector's square grows by this much.
  qreal popOut = 10;
  int popMs = 200;
  // Slices with no colour of their own when the chart was given no palette.
  std::vector<QColor> fallbackColors;
};

}  // namespace qorvi::theme
