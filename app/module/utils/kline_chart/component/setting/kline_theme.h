// The colours of one chart, taken from the application theme's palette when
// the chart is built; the rise/fall swap is already applied, so every reader
// takes riseColor for "up".
#pragma once

#include "app_theme/kline_chart_style.h"

#include <QColor>
#include <optional>

namespace qorvi::theme {
class AppTheme;
class CustomColor;
}  // namespace qorvi::theme

namespace qorvi::kline {

struct KLineTheme {
  QColor backgroundColor;
  QColor gridColor;
  QColor latestPriceBackgroundColor;
  QColor riseColor;
  QColor fallColor;
  QColor flatColor;
  QColor xAxisTextColor;
  QColor yAxisTextColor;
  QColor crossLineColor;
  QColor crossLineTextColor;
  // Fill of the cross-line bubbles.
  QColor crossLineLabelColor;
  // Fill of the cross-line panel, drawn at 90 %.
  QColor crossLinePanelColor;
  QColor crossLinePanelTextColor;
  QColor crossLinePanelBorderColor;
  // US pre-market and after-hours shading.
  QColor extendedHoursColor;
  // Legend texts, and the volume and amount of the time-sharing panel.
  QColor valueTextColor;
  // Date labels of the grid breaks; the extreme labels' marker lines.
  QColor dateTextColor;
  // Used as the fill of the legend bands and of the zoom header.
  QColor headerTextColor;
  QColor headerIconColor;
  double headerTextSize = 12;
  QColor waterMarkColor;

  // A copy with the legend text size replaced when given.
  [[nodiscard]] KLineTheme copyWith(std::optional<double> headerTextSize = std::nullopt) const;

  friend bool operator==(const KLineTheme&, const KLineTheme&) = default;
};

struct KLineThemeExtension {
  // From the theme in force, with the user's rise/fall swap.
  [[nodiscard]] static KLineTheme fromAppTheme(const theme::AppTheme& appTheme);
  // From a palette, swapping rise and fall when its `reverse` is set.
  [[nodiscard]] static KLineTheme fromPalette(const theme::CustomColor& palette);
};

// The colours the chart keeps whatever the theme.
using theme::KLineChartStyle;

// `color` with its alpha replaced by `opacity` (0 to 1).
[[nodiscard]] QColor withOpacity(QColor color, double opacity);

}  // namespace qorvi::kline
