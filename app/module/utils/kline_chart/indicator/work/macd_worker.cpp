#include "app/module/utils/kline_chart/indicator/work/macd_worker.h"

#include <cmath>

namespace qorvi::kline::indicator {

bool MACDWorker::calculate(IndicatorModel& node, Depends depends) {
  const double close = node.raw.close;
  if (std::isnan(close)) return false;
  MACD m;
  double previousDea = 0;
  if (depends.empty()) {
    m.ema12 = close;
    m.ema26 = close;
  } else {
    const MACD* p = depends.front()->macd();
    if (p == nullptr) return false;
    m.ema12 = p->ema12 * 11 / 13 + 2 * close / 13;
    m.ema26 = p->ema26 * 25 / 27 + 2 * close / 27;
    previousDea = p->dea;
  }
  m.diff = m.ema12 - m.ema26;
  m.dea = (8 * previousDea + 2 * m.diff) / 10;
  m.macd = 2 * (m.diff - m.dea);
  node.setMacd(m);
  return true;
}

bool MACDWorker::isCacheValid(const RawModel& raw, const IndicatorModel& cached) const {
  return raw.close == cached.raw.close && !invalid(cached.macd());
}

}  // namespace qorvi::kline::indicator
