// The data of the mixed bar-line chart: one item per x position with a value
// per series, the series (bars or lines, on the left or the right axis,
// optionally grouped so that one series of a group shows at a time) and the
// resolved configuration with both axis ranges.
#pragma once

#include "app/module/utils/finance/charts/axis_range.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::finance {

struct MixChartDataItem {
  MixChartDataItem(QString label, std::vector<std::optional<double>> rawValues);

  // Shown unformatted in the long-press box.
  QString label;
  std::vector<std::optional<double>> rawValues;
  // A missing value is 0; NaN stays NaN: the series has no value here.
  std::vector<double> values;

  friend bool operator==(const MixChartDataItem& a, const MixChartDataItem& b) {
    return a.label == b.label && a.rawValues == b.rawValues;
  }
};

struct MixChartSerieConfig {
  // Lines, bars above 0 and the legend mark.
  QColor color;
  // Bars at 0 or below; `color` when unset.
  std::optional<QColor> negativeColor;
  // Legend text; names a series within its group.
  QString name;
  bool isLine = false;
  bool isRightAxis = false;
  std::optional<QString> group;
  // Set by the chart for every grouped series.
  bool inGroup = false;
  // A visible series counts for its axis and, a line, is drawn.
  bool visible = true;
};

using MixChartAxisFormatter = std::function<QString(double value, int index)>;
using MixChartLabelFormatter = std::function<QString(const QString& label, int index)>;

// What the chart's owner hands it.
struct MixChartParams {
  std::vector<MixChartDataItem> data;
  std::vector<MixChartSerieConfig> series;
  MixChartAxisFormatter leftAxisFormatter;
  MixChartAxisFormatter rightAxisFormatter;
  // An empty text: no label and no vertical grid line at that item.
  MixChartLabelFormatter xLabelFormatter;
  QString leftAxisTitle;
  QString rightAxisTitle;
  int lineCount = 4;
  // Of the painted chart area.
  double height = 220;
};

// The parameters with the chart's current series and both axis ranges (NaN for
// an axis with no visible value).
struct ChartConfig {
  ChartConfig() = default;
  ChartConfig(const MixChartParams& params, std::vector<MixChartSerieConfig> series);

  std::vector<MixChartDataItem> data;
  std::vector<MixChartSerieConfig> series;
  MixChartAxisFormatter leftAxisFormatter;
  MixChartAxisFormatter rightAxisFormatter;
  MixChartLabelFormatter xLabelFormatter;
  QString leftAxisTitle;
  QString rightAxisTitle;
  int lineCount = 4;
  double height = 220;

  double leftAxisMin;
  double leftAxisMax;
  double rightAxisMin;
  double rightAxisMax;

  [[nodiscard]] AxisRange leftRange() const { return {leftAxisMin, leftAxisMax}; }
  [[nodiscard]] AxisRange rightRange() const { return {rightAxisMin, rightAxisMax}; }

private:
  void initAxisRange();
};

}  // namespace qorvi::module::finance
