#include "app/module/utils/kline_chart/indicator/work/rsi_work.h"

#include <cmath>

namespace qorvi::kline::indicator {

bool RSIWork::calculate(IndicatorModel& node, Depends depends) {
  RSI v;
  v.hasAverages = true;
  if (depends.empty()) {
    v.rsi1 = v.rsi2 = v.rsi3 = 0;
    v.averageGain = {0, 0, 0};
    v.averageAbsolute = {0, 0, 0};
    node.setRsi(v);
    return true;
  }
  const IndicatorModel& prev = *depends.front();
  if (std::isnan(node.raw.close) || std::isnan(prev.raw.close)) return false;
  const RSI* p = prev.rsi();
  if (invalid(p) || !p->hasAverages) return false;
  const double change = node.raw.close - prev.raw.close;
  const double gain = change > 0 ? change : 0;
  const double absolute = std::abs(change);
  std::array<double, 3> values{};
  for (std::size_t i = 0; i < RSI::kPeriods.size(); ++i) {
    const double n = RSI::kPeriods[i];
    v.averageGain[i] = (gain + (n - 1) * p->averageGain[i]) / n;
    v.averageAbsolute[i] = (absolute + (n - 1) * p->averageAbsolute[i]) / n;
    // 0/0 on a flat stretch is NaN, as it should be.
    values[i] = v.averageGain[i] / v.averageAbsolute[i] * 100;
  }
  v.rsi1 = values[0];
  v.rsi2 = values[1];
  v.rsi3 = values[2];
  node.setRsi(v);
  return true;
}

bool RSIWork::isCacheValid(const RawModel& raw, const IndicatorModel& cached) const {
  return raw.close == cached.raw.close && !invalid(cached.rsi());
}

}  // namespace qorvi::kline::indicator
