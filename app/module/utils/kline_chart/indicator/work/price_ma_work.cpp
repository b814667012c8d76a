#include "app/module/utils/kline_chart/indicator/work/price_ma_work.h"

#include <cmath>

namespace qorvi::kline::indicator {

QString PriceMaWork::workerTag() const { return QStringLiteral("priceMa") + QString::number(_n); }

bool PriceMaWork::calculate(IndicatorModel& node, Depends depends) {
  if (static_cast<int>(depends.size()) < _n - 1) return false;
  // A NaN close anywhere makes the sum NaN, which gives up below.
  double sum = node.raw.close;
  const DependsSeries* gathered = series();
  if (gathered != nullptr && gathered->count >= depends.size()) {
    for (std::size_t i = 0; i < depends.size(); ++i) sum += gathered->closes[i];
  } else {
    for (const IndicatorModel* d : depends) sum += d->raw.close;
  }
  const double value = sum / static_cast<double>(depends.size() + 1);
  if (std::isnan(value)) return false;
  PriceMA ma;
  ma.value = value;
  return node.setPriceMaN(_n, ma);
}

bool PriceMaWork::isCacheValid(const RawModel& raw, const IndicatorModel& cached) const {
  return raw.close == cached.raw.close && !invalid(cached.getPriceMaN(_n));
}

}  // namespace qorvi::kline::indicator
