#include "app/module/utils/finance/charts/mix_chart_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qorvi::module::finance {

MixChartDataItem::MixChartDataItem(QString label_, std::vector<std::optional<double>> rawValues_)
    : label(std::move(label_)), rawValues(std::move(rawValues_)) {
  values.reserve(rawValues.size());
  for (const std::optional<double>& v : rawValues) values.push_back(v.value_or(0.0));
}

ChartConfig::ChartConfig(const MixChartParams& params, std::vector<MixChartSerieConfig> series_)
    : data(params.data),
      series(std::move(series_)),
      leftAxisFormatter(params.leftAxisFormatter),
      rightAxisFormatter(params.rightAxisFormatter),
      xLabelFormatter(params.xLabelFormatter),
      leftAxisTitle(params.leftAxisTitle),
      rightAxisTitle(params.rightAxisTitle),
      lineCount(params.lineCount),
      height(params.height) {
  initAxisRange();
}

void ChartConfig::initAxisRange() {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  std::optional<std::pair<double, double>> left;
  std::optional<std::pair<double, double>> right;
  for (const MixChartDataItem& item : data) {
    for (std::size_t j = 0; j < item.values.size() && j < series.size(); ++j) {
      if (!series[j].visible) continue;
      const double v = item.values[j];
      if (std::isnan(v)) continue;
      auto& axis = series[j].isRightAxis ? right : left;
      if (!axis) axis.emplace(v, v);
      else axis = std::pair{std::min(axis->first, v), std::max(axis->second, v)};
    }
  }
  const AxisRange l = left ? expandRange(left->first, left->second) : AxisRange{nan, nan};
  const AxisRange r = right ? expandRange(right->first, right->second) : AxisRange{nan, nan};
  leftAxisMin = l.min;
  leftAxisMax = l.max;
  rightAxisMin = r.min;
  rightAxisMax = r.max;
}

}  // namespace qorvi::module::finance
