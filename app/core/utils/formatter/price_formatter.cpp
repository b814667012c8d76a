#include "app/core/utils/formatter/price_formatter.h"

namespace qorvi::core {

int PriceFormatter::priceDigits(const PriceOptions& options) {
  if (!options.marketType) return options.floatDigits;
  const std::optional<AssetTargetType> kind = options.targetType;
  switch (*options.marketType) {
    case MarketType::hk:
      return kind == AssetTargetType::INDEX ? 2 : 3;
    case MarketType::sh:
      return kind == AssetTargetType::bStock || kind == AssetTargetType::etf ? 3 : 2;
    case MarketType::sz:
      return kind == AssetTargetType::etf ? 3 : 2;
    case MarketType::us:
    case MarketType::unknown:
      break;
  }
  return 3;
}

PriceFormatter PriceFormatter::price() { return price(PriceOptions{}); }

PriceFormatter PriceFormatter::price(const PriceOptions& options) {
  return PriceFormatter(Options{.floatDigits = priceDigits(options),
                                .keepTailZero = true,
                                .withSymbol = options.withSymbol,
                                .withGroup = false,
                                .notAllowZero = options.notAllowZero,
                                .omitMode = NumberOmitMode::round});
}

}  // namespace qorvi::core
