#include "app/module/utils/finance/charts/axis_range.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace qorvi::module::finance {

AxisRange expandRange(double min, double max) {
  if (min > max) std::swap(min, max);
  if (min == max) {
    if (min == 0) return {-1, 2};
    return min > 0 ? AxisRange{0, 3 * min} : AxisRange{3 * min, 0};
  }
  if (max <= 0) return {1.1 * min, 0};
  if (min >= 0) {
    const double pad = 0.1 * (max - min);
    return {std::max(0.0, min - pad), max + pad};
  }
  // Straddling zero: the larger side gets two of the three grid intervals.
  const double a = -min;
  const double f = std::max({max, a, 2 * std::min(max, a)});
  const double c = 1.1 * f / 2;
  return max >= a ? AxisRange{-c, 2 * c} : AxisRange{-2 * c, c};
}

AxisBounds initAxisRange(const std::vector<DataItem>& data, const std::vector<SerieConfig>& series) {
  std::optional<std::pair<double, double>> left;
  std::optional<std::pair<double, double>> right;
  for (const DataItem& item : data) {
    const std::vector<double>& values = item.plotValues();
    for (std::size_t j = 0; j < values.size(); ++j) {
      // A value without a series to place it is not drawn; it does not count.
      if (j >= series.size()) break;
      auto& axis = series[j].rightAxis ? right : left;
      const double v = values[j];
      if (!axis) {
        axis.emplace(v, v);
      } else {
        axis->first = std::min(axis->first, v);
        axis->second = std::max(axis->second, v);
      }
    }
  }
  AxisBounds bounds;
  if (left) bounds.left = expandRange(left->first, left->second);
  if (right) bounds.right = expandRange(right->first, right->second);
  return bounds;
}

}  // namespace qorvi::module::finance
