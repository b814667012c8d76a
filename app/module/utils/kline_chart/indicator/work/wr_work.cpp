#include "app/module/utils/kline_chart/indicator/work/wr_work.h"

#include <cmath>

namespace qorvi::kline::indicator {

bool WRWork::calculate(IndicatorModel& node, Depends depends) {
  const RawModel& r = node.raw;
  if (std::isnan(r.close) || std::isnan(r.low) || std::isnan(r.high)) return false;
  double hh = r.high;
  double ll = r.low;
  for (const IndicatorModel* d : depends) {
    hh = nanMax(hh, d->raw.high);
    ll = nanMin(ll, d->raw.low);
  }
  WR v;
  v.value = hh == ll ? 0 : (hh - r.close) * (-100) / (hh - ll);
  node.setWr(v);
  return true;
}

bool WRWork::isCacheValid(const RawModel& raw, const IndicatorModel& cached) const {
  const RawModel& c = cached.raw;
  return raw.low == c.low && raw.high == c.high && raw.close == c.close && !invalid(cached.wr());
}

}  // namespace qorvi::kline::indicator
