#include "app/module/utils/trade/widgets/spread_limits.h"

#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "decimal/decimal.h"

#include <algorithm>

namespace qorvi::module::trade {

namespace {
Decimal spreadDecimal(double value) { return Decimal::fromDouble(value).value_or(Decimal()); }
}  // namespace

PriceLimits calc24SpreadLimits(double bestBid, double bestAsk, core::MarketType market,
                               const std::optional<QString>& category, const quote::SpreadFetcher& spreads) {
  Decimal upper = spreadDecimal(std::max(bestBid, bestAsk));
  Decimal lower = spreadDecimal(std::min(bestBid, bestAsk));
  for (int i = 0; i < kSpreadLimitSteps; ++i) {
    const quote::Spread atUpper = spreads.computePriceStep(market, category, upper.toDouble());
    const quote::Spread atLower = spreads.computePriceStep(market, category, lower.toDouble());
    upper += spreadDecimal(atUpper.upStep);
    lower -= spreadDecimal(atLower.downStep);
  }
  return {upper.toDouble(), lower.toDouble()};
}

}  // namespace qorvi::module::trade
