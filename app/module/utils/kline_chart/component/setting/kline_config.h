// The layout constants and switches of one chart, chosen by its owner. The
// 40-unit text bands and the 28-unit tick spacing are fixed, not settings.
#pragma once

namespace qorvi::kline {

struct KLineConfig {
  // Gap above each secondary pane.
  double secondaryGap = 4;
  // The x-axis text row.
  double xAxisHeight = 28;
  // The row is the canvas's bottom row; else it sits between the main area and
  // the first pane.
  bool xAxisAtBottom = true;
  // A 40-unit band above the main grid for its legend.
  bool mainTopTextVisible = true;
  // A 40-unit band above each pane's grid for its legend.
  bool secondaryTopTextVisible = true;
  // Inset of the y-axis and latest-price labels from their column edges.
  double yAxisTextPadding = 2;
  // The zoom buttons over candle charts.
  bool mainHeaderVisible = true;
  // Stroke of candle outlines and American bars, and its floor for thin bars.
  double minCandleLineWidth = 1.0;
  double maxCandleLineWidth = 2.0;
  // Clamp of the indicator line width.
  double minLineWidth = 1.0;
  double maxLineWidth = 1.2;
  // The main area has the height its owner passes, each pane
  // `secondaryHeightRatio` of it.
  bool fixedMainHeight = false;
  double secondaryHeightRatio = 0.25;
  // Short break labels on the time-sharing axis ("11:30" for "11:30/13:00").
  bool compactTimeAxis = false;
  // Always draw the cross-line panel inside; else a panel that does not fit
  // is handed to the owner.
  bool crossLinePanelInside = true;

  friend bool operator==(const KLineConfig&, const KLineConfig&) = default;
};

// The chart's own configuration, used when the owner passes none.
inline constexpr KLineConfig kDefaultKLineConfig{};

// Small charts of a fixed height beside other panels (the security detail's
// compact K-line): tighter gaps and axis row, no legend band over the panes,
// the zoom buttons left to the period bar, short break labels.
inline constexpr KLineConfig kCompactKLineConfig{.secondaryGap = 2,
                                                 .xAxisHeight = 20,
                                                 .secondaryTopTextVisible = false,
                                                 .mainHeaderVisible = false,
                                                 .fixedMainHeight = true,
                                                 .compactTimeAxis = true};

}  // namespace qorvi::kline
