#include "app/module/utils/kline_chart/indicator/work/kdj_worker.h"

#include <cmath>

namespace qorvi::kline::indicator {

bool KDJWorker::calculate(IndicatorModel& node, Depends depends) {
  const RawModel& r = node.raw;
  if (std::isnan(r.close) || std::isnan(r.low) || std::isnan(r.high)) return false;
  KDJ v;
  if (depends.empty()) {
    const double rsv = r.high == r.low ? 0 : (r.close - r.low) * 100 / (r.high - r.low);
    v.k = v.d = v.j = rsv;
    node.setKdj(v);
    return true;
  }
  double hh = r.high;
  double ll = r.low;
  for (const IndicatorModel* d : depends) {
    hh = nanMax(hh, d->raw.high);
    ll = nanMin(ll, d->raw.low);
  }
  const double rsv = hh == ll ? 0 : (r.close - ll) * 100 / (hh - ll);
  const KDJ* p = depends.front()->kdj();
  if (invalid(p)) return false;
  v.k = (rsv + 2 * p->k) / 3;
  v.d = (2 * p->d + v.k) / 3;
  v.j = 3 * v.k - 2 * v.d;
  node.setKdj(v);
  return true;
}

bool KDJWorker::isCacheValid(const RawModel& raw, const IndicatorModel& cached) const {
  const RawModel& c = cached.raw;
  return raw.low == c.low && raw.high == c.high && raw.close == c.close && !invalid(cached.kdj());
}

}  // namespace qorvi::kline::indicator
