// The value ranges of a bar-line chart's two axes, widened so that bars and
// lines keep clear of the frame and zero falls on a grid line where the
// values straddle it.
#pragma once

#include "app/module/utils/finance/finance_data_item.h"
#include "app/module/utils/finance/serie_config.h"

#include <cmath>
#include <limits>
#include <vector>

namespace qorvi::module::finance {

struct AxisRange {
  double min = std::numeric_limits<double>::quiet_NaN();
  double max = std::numeric_limits<double>::quiet_NaN();

  // False for an axis that measures no value.
  [[nodiscard]] bool isValid() const { return std::isfinite(min) && std::isfinite(max); }
  [[nodiscard]] bool containsZero() const { return min <= 0 && max >= 0; }
  friend bool operator==(const AxisRange&, const AxisRange&) = default;
};

struct AxisBounds {
  AxisRange left;
  AxisRange right;
};

// The widened pair for the smallest and largest value an axis measures.
[[nodiscard]] AxisRange expandRange(double min, double max);

// Both axes' bounds over every plot value of `data`, each value on the axis
// its series selects; an axis with no value stays NaN.
[[nodiscard]] AxisBounds initAxisRange(const std::vector<DataItem>& data, const std::vector<SerieConfig>& series);

}  // namespace qorvi::module::finance
