#include "app/module/utils/charts/line_chart/line_chart_axis.h"

#include <charconv>

namespace qorvi::charts {

Range LineChartAxis::range(const std::vector<Range>& seriesRanges) const {
  if (min && max) return {double(*min), double(*max)};
  Range out = Range::unionRanges(seriesRanges);
  if (rangeAdjuster) out = rangeAdjuster(out);
  if (min) out = Range::intersection(out, Range::lowBound(*min));
  if (max) out = Range::intersection(out, Range::highBound(*max));
  return out;
}

QString LineChartAxis::labelText(double value) const {
  return labelFormatter ? labelFormatter(value) : shortestNumberText(value);
}

QString shortestNumberText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

}  // namespace qorvi::charts
