#include "app/module/utils/kline_chart/component/utils/stock_price_formatter.h"

#include "app/core/utils/formatter/decimal_formatter.h"

#include <cmath>

namespace qorvi::kline {

namespace {

bool isMainland(KlineMarket market) { return market == KlineMarket::sh || market == KlineMarket::sz; }

}  // namespace

int StockPriceFormatter::stockFloat(KlineMarket market, SecurityType securityType) {
  if (isMainland(market)) {
    if (securityType == SecurityType::etf) return 3;
    if (market == KlineMarket::sh && securityType == SecurityType::bStock) return 3;
    return 2;
  }
  if (market == KlineMarket::hk && securityType == SecurityType::INDEX) return 2;
  return 3;
}

QString StockPriceFormatter::formatPrice(KlineMarket market, SecurityType securityType, double value) {
  if (std::isnan(value)) return QStringLiteral("--");
  const core::DecimalFormatter formatter({.floatDigits = stockFloat(market, securityType),
                                          .keepTailZero = true,
                                          .withSymbol = false,
                                          .withGroup = false,
                                          .notAllowZero = false,
                                          .omitMode = isMainland(market) ? core::NumberOmitMode::round : core::NumberOmitMode::floor});
  return formatter.format(value);
}

}  // namespace qorvi::kline
