// What a bar-line chart is given: its periods, series styles, the two value
// formatters and its sizes. A new configuration is a new chart; the chart has
// no controller.
#pragma once

#include "app/module/utils/finance/finance_data_item.h"
#include "app/module/utils/finance/serie_config.h"

#include <QString>
#include <functional>
#include <vector>

namespace qorvi::module::finance {

// Text of a value and the position of its series (-1 for an axis label).
using ChartValueFormatter = std::function<QString(double value, int series)>;

struct BarLineChartConfig {
  // One item per period, left to right.
  std::vector<DataItem> data;
  ChartValueFormatter leftFormatter;
  ChartValueFormatter rightFormatter;
  // One style per value position. Bar series come before line series.
  std::vector<SerieConfig> series;
  // Height of the drawing, above the value table.
  double height = 200;
  // Free left of the plot for the left labels; also the table's first column.
  double leftAxisWidth = 50;
  double rightAxisWidth = 50;

  // Not a parameter: always four grid lines.
  static constexpr int horizontalLineCount = 4;
};

}  // namespace qorvi::module::finance
