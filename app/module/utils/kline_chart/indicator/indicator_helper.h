// Between the chart's bars and the indicator computation: the input a bar
// gives, and the results written back into it.
#pragma once

#include "app/module/utils/kline_chart/indicator/indicator_model.h"
#include "app/module/utils/kline_chart/indicator/raw_model.h"
#include "app/module/utils/kline_chart/model/kline_vo.h"

namespace qorvi::kline::indicator {

struct IndicatorHelper {
  // A time-sharing point gives its price as close, low and high.
  [[nodiscard]] static RawModel toRaw(const KlineVO& bar);
  // Writes one node's results into the bar: the three average maps are always
  // replaced (empty when the node has none), every other indicator only when
  // the node holds it.
  static void setIndicator(KlineVO& bar, const IndicatorValues& model);
};

}  // namespace qorvi::kline::indicator
