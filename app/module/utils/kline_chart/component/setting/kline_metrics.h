// The chart's fixed sizes: not settings, the same on every chart.
#pragma once

namespace qorvi::kline::metrics {

// Kept above the main grid and each pane's grid for its legend.
inline constexpr double topTextBand = 40;
// The legend band filled within it.
inline constexpr double legendBand = 36;
// The legend's first group starts here; its values this far after that group.
inline constexpr double legendLeft = 15;
inline constexpr double legendGap = 18;
// One y-axis label per 28 units of height.
inline constexpr double tickSpacing = 28;
inline constexpr double axisLabelSize = 12;

}  // namespace qorvi::kline::metrics
