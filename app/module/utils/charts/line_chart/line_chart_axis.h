// One axis of a line chart: optional fixed bounds, the label count, the look,
// and the callbacks that adjust its range and write or place its labels.
#pragma once

#include "app/module/utils/charts/line_chart/line_chart_style.h"
#include "app/module/utils/charts/line_chart/range.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::charts {

// An explicit label: its distance from the axis start in data units, and an
// optional style of its own.
struct LineChartAxisStop {
  double value = 0;
  std::optional<LineChartAxisLabelStyle> style;
};

struct LineChartAxis {
  std::optional<int> min;
  std::optional<int> max;
  // Equal intervals between the automatic labels (splitCount + 1 labels).
  int splitCount = 1;
  LineChartAxisStyle style;
  std::function<Range(const Range&)> rangeAdjuster;
  std::function<QString(double)> labelFormatter;
  std::function<std::vector<LineChartAxisStop>()> stops;

  // The axis range over the series' ranges along it: (min, max) when both are
  // fixed; else their union, adjusted, then bounded by whichever of min and
  // max is given.
  [[nodiscard]] Range range(const std::vector<Range>& seriesRanges) const;
  // A label's text: the formatter's, else the shortest text that reads back
  // as the same number.
  [[nodiscard]] QString labelText(double value) const;
};

[[nodiscard]] QString shortestNumberText(double value);

}  // namespace qorvi::charts
