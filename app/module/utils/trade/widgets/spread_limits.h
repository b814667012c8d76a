// The 24-spread band of a Hong Kong order: an order priced more than 24
// spread-table steps beyond the best prices is stored by the exchange until it
// comes within the band. The band is found by stepping 24 times from the best
// ask up and from the best bid down, asking the spread table at every step
// (a band boundary crossed on the way changes the step), in exact decimals.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QString>
#include <limits>
#include <optional>

namespace qorvi::quote {
class SpreadFetcher;
}

namespace qorvi::module::trade {

struct PriceLimits {
  double upper = std::numeric_limits<double>::quiet_NaN();
  double lower = std::numeric_limits<double>::quiet_NaN();
};

inline constexpr int kSpreadLimitSteps = 24;

// `bestBid` and `bestAsk` 0 when absent; the upper walk starts at the larger
// and the lower walk at the smaller. Where no table row applies the step is
// 0.01.
[[nodiscard]] PriceLimits calc24SpreadLimits(double bestBid, double bestAsk, core::MarketType market,
                                             const std::optional<QString>& category,
                                             const quote::SpreadFetcher& spreads);

}  // namespace qorvi::module::trade
