// The style of one bar-line chart series, one per element of DataItem's values.
#pragma once

#include <QColor>
#include <QString>

namespace qorvi::module::finance {

struct SerieConfig {
  QColor color;
  // Shown by the callers' legend rows, not by the chart.
  QString name;
  // A line through the points; else bars.
  bool isLine = false;
  // Line series: a dot at each point, and the points can be pressed.
  bool showDots = false;
  // Measured on the right axis and formatted by the right formatter.
  bool rightAxis = false;
  // Table values take the rise/fall colour of their sign; else the series colour.
  bool riseFallColor = false;

  bool operator==(const SerieConfig&) const = default;
};

}  // namespace qorvi::module::finance
