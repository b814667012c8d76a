#include "app/module/utils/kline_chart/indicator/indicator_values.h"

namespace qorvi::kline::indicator {

namespace {

int periodSlot(int period) {
  for (std::size_t i = 0; i < RSI::kPeriods.size(); ++i) {
    if (RSI::kPeriods[i] == period) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

QString KDJ::toString() const {
  return QStringLiteral("k: %1, d: %2, j: %3").arg(k).arg(d).arg(j);
}

std::optional<double> RSI::averageGainOf(int period) const {
  const int i = periodSlot(period);
  if (i < 0 || !hasAverages) return std::nullopt;
  return averageGain[static_cast<std::size_t>(i)];
}

std::optional<double> RSI::averageAbsoluteOf(int period) const {
  const int i = periodSlot(period);
  if (i < 0 || !hasAverages) return std::nullopt;
  return averageAbsolute[static_cast<std::size_t>(i)];
}

}  // namespace qorvi::kline::indicator
