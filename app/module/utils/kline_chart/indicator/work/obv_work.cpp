#include "app/module/utils/kline_chart/indicator/work/obv_work.h"

#include <cmath>

namespace qorvi::kline::indicator {

bool OBVWork::calculate(IndicatorModel& node, Depends depends) {
  OBV v;
  if (depends.empty()) {
    v.value = 0;
    node.setObv(v);
    return true;
  }
  const IndicatorModel& prev = *depends.front();
  const double close = node.raw.close;
  if (std::isnan(node.raw.volume) || std::isnan(close) || std::isnan(prev.raw.close)) return false;
  const OBV* p = prev.obv();
  if (invalid(p)) return false;
  v.value = close > prev.raw.close   ? p->value + node.raw.volume
            : close < prev.raw.close ? p->value - node.raw.volume
                                     : p->value;
  node.setObv(v);
  return true;
}

bool OBVWork::isCacheValid(const RawModel& raw, const IndicatorModel& cached) const {
  return raw.volume == cached.raw.volume && raw.close == cached.raw.close && !invalid(cached.obv());
}

}  // namespace qorvi::kline::indicator
