#include "app/module/utils/kline_chart/indicator/work/price_ema_work.h"

#include <cmath>

namespace qorvi::kline::indicator {

QString PriceEmaWork::workerTag() const { return QStringLiteral("priceEma") + QString::number(_n); }

bool PriceEmaWork::calculate(IndicatorModel& node, Depends depends) {
  const double close = node.raw.close;
  double previous = close;
  if (!depends.empty()) {
    const PriceEMA* prev = depends.front()->getPriceEmaN(_n);
    if (prev == nullptr) return false;
    previous = prev->value;
  }
  if (std::isnan(close) || std::isnan(previous)) return false;
  const double value = (2 * close + (_n - 1) * previous) / (_n + 1);
  if (std::isnan(value)) return false;
  PriceEMA ema;
  ema.value = value;
  return node.setPriceEmaN(_n, ema);
}

bool PriceEmaWork::isCacheValid(const RawModel& raw, const IndicatorModel& cached) const {
  return raw.close == cached.raw.close && !invalid(cached.getPriceEmaN(_n));
}

}  // namespace qorvi::kline::indicator
