// Price texts of the chart by market and kind of security: a fixed count of
// decimals, trailing zeros kept, no sign, no grouping; rounded for Shanghai
// and Shenzhen, cut off (floor) elsewhere; "--" for NaN.
#pragma once

#include "app/module/utils/kline_chart/model/kline_enums.h"

#include <QString>

namespace qorvi::kline {

class StockPriceFormatter {
public:
  // Decimals of a price: Shanghai or Shenzhen ETF 3, Shanghai B share 3, other
  // Shanghai and Shenzhen 2, Hong Kong index 2, other Hong Kong 3, US 3.
  [[nodiscard]] static int stockFloat(KlineMarket market, SecurityType securityType);
  [[nodiscard]] static QString formatPrice(KlineMarket market, SecurityType securityType, double value);
};

}  // namespace qorvi::kline
