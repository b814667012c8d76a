// Prices with the digits of their market and kind of security.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "app/core/utils/formatter/decimal_formatter.h"

#include <optional>

namespace qorvi::core {

class PriceFormatter final : public DecimalFormatter {
public:
  struct PriceOptions {
    int floatDigits = 3;  // used when no market is given
    std::optional<MarketType> marketType;
    bool notAllowZero = false;
    std::optional<AssetTargetType> targetType;
    bool withSymbol = false;
  };

  // Hong Kong indices 2 digits; otherwise by market (hk, us, unknown 3; sh
  // 3 for B shares and ETFs, else 2; sz 3 for ETFs, else 2); without a market
  // `floatDigits`. Tail zeros kept, no grouping, rounded.
  [[nodiscard]] static PriceFormatter price(const PriceOptions& options);
  [[nodiscard]] static PriceFormatter price();

  // Digits a price of this market and kind shows.
  [[nodiscard]] static int priceDigits(const PriceOptions& options);

private:
  explicit PriceFormatter(const Options& options) : DecimalFormatter(options) {}
};

}  // namespace qorvi::core
