#include "app/module/utils/kline_chart/indicator/work/boll_worker.h"

#include <cmath>

namespace qorvi::kline::indicator {

bool BollWorker::calculate(IndicatorModel& node, Depends depends) {
  if (static_cast<int>(depends.size()) < kPeriod - 1) return false;
  double sum = node.raw.close;
  for (int i = 0; i < kPeriod - 1; ++i) sum += depends[static_cast<std::size_t>(i)]->raw.close;
  if (std::isnan(sum)) return false;
  const double mid = sum / kPeriod;
  double squares = (node.raw.close - mid) * (node.raw.close - mid);
  for (int i = 0; i < kPeriod - 1; ++i) {
    const double v = depends[static_cast<std::size_t>(i)]->raw.close - mid;
    squares += v * v;
  }
  const double sd = std::sqrt(squares / kPeriod);
  BOLL boll;
  boll.mid = mid;
  boll.upper = mid + kWidth * sd;
  boll.lower = mid - kWidth * sd;
  node.setBoll(boll);
  return true;
}

bool BollWorker::isCacheValid(const RawModel& raw, const IndicatorModel& cached) const {
  return raw.close == cached.raw.close && !invalid(cached.boll());
}

}  // namespace qorvi::kline::indicator
