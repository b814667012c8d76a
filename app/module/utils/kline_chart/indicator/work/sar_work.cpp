#include "app/module/utils/kline_chart/indicator/work/sar_work.h"

#include <algorithm>
#include <cmath>

namespace qorvi::kline::indicator {

bool SARWork::calculate(IndicatorModel& node, Depends depends) {
  if (static_cast<int>(depends.size()) < dependsDepth()) return false;
  const RawModel& r = node.raw;
  if (std::isnan(r.close) || std::isnan(r.low) || std::isnan(r.high)) return false;
  const IndicatorModel& prev = *depends.front();
  const SAR* p = prev.sar();
  SAR v;
  if (p == nullptr) {
    double hh = r.high;
    double ll = r.low;
    for (int i = 0; i < dependsDepth(); ++i) {
      hh = nanMax(hh, depends[static_cast<std::size_t>(i)]->raw.high);
      ll = nanMin(ll, depends[static_cast<std::size_t>(i)]->raw.low);
    }
    v.isGain = prev.raw.close < r.low;
    v.sar = v.isGain ? ll : hh;
    v.extreme = v.isGain ? hh : ll;
    v.af = kAfStart;
    v.isInvert = true;
    v.runHigh = r.high;
    v.runLow = r.low;
    node.setSar(v);
    return true;
  }
  // The run so far, back to the last reversal: the bar before carries its
  // extremes unless it reversed itself.
  double ph = r.high;
  double pl = r.low;
  if (!p->isInvert) {
    ph = nanMax(ph, p->runHigh);
    pl = nanMin(pl, p->runLow);
  }
  v.sar = p->sar + (p->extreme - p->sar) * p->af;
  v.isGain = p->isGain ? r.low >= v.sar : r.high > v.sar;
  v.isInvert = v.isGain != p->isGain;
  if (v.isInvert) v.sar = v.isGain ? pl : ph;
  v.extreme = v.isGain ? ph : pl;
  v.runHigh = ph;
  v.runLow = pl;
  if (v.isInvert) {
    v.af = kAfStart;
  } else if (v.extreme != p->extreme) {
    v.af = std::min(p->af + kAfStep, kAfMax);
  } else {
    v.af = p->af;
  }
  node.setSar(v);
  return true;
}

bool SARWork::isCacheValid(const RawModel& raw, const IndicatorModel& cached) const {
  const RawModel& c = cached.raw;
  return raw.low == c.low && raw.high == c.high && raw.close == c.close && !invalid(cached.sar());
}

}  // namespace qorvi::kline::indicator
