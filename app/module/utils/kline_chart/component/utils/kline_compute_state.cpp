#include "app/module/utils/kline_chart/component/utils/kline_compute_state.h"

#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/utils/stock_price_formatter.h"

#include <algorithm>
#include <cmath>

namespace qorvi::kline {

namespace {

template <class ValueOf>
double largest(std::span<const KlineVOPtr> points, ValueOf valueOf) {
  bool any = false;
  double m = 0;
  for (const KlineVOPtr& p : points) {
    if (!p) continue;
    const double v = valueOf(*p);
    if (!std::isfinite(v)) continue;
    m = any ? std::max(m, v) : v;
    any = true;
  }
  return m;
}

}  // namespace

double KLineComputeState::largestValue(std::span<const KlineVOPtr> points, KlineType type, ElementStyle style) {
  if (isTrendType(type)) return largest(points, [](const KlineVO& p) { return p.price; });
  if (style == ElementStyle::line || style == ElementStyle::mountain) {
    return largest(points, [](const KlineVO& p) { return p.close; });
  }
  return largest(points, [](const KlineVO& p) { return p.high; });
}

double KLineComputeState::widthForText(const QString& text) {
  const auto n = double(text.size());
  return n <= 4 ? 60.0 : std::max(60.0, 32 + 8 * (n - 4));
}

void KLineComputeState::compute(std::span<const KlineVOPtr> points, const StockCandlePainter& painter) {
  const double m = largestValue(points, painter.klineType(), painter.givenElementStyle());
  _yAxisWidth = widthForText(painter.formatPrice(m));
}

double YAxisWidthCalculator::calculate(const KLineConfig& /*config*/, std::span<const KlineVOPtr> points,
                                       bool isTimeSharing, KlineMarket market, SecurityType securityType) {
  const double m = isTimeSharing ? largest(points, [](const KlineVO& p) { return p.price; })
                                 : largest(points, [](const KlineVO& p) { return p.high; });
  return KLineComputeState::widthForText(StockPriceFormatter::formatPrice(market, securityType, m));
}

}  // namespace qorvi::kline
