#include "app/core/utils/formatter/price_formatter.h"

#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

TEST(PriceFormatter, DigitsByMarketAndKind) {
  using P = PriceFormatter::PriceOptions;
  struct Case {
    P options;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {{}, 12.3, "12.300"},
      {{.floatDigits = 4}, 12.3, "12.3000"},
      {{.marketType = MarketType::hk}, 385.2, "385.200"},
      {{.marketType = MarketType::hk, .targetType = AssetTargetType::INDEX}, 17234.567, "17234.57"},
      {{.marketType = MarketType::us}, 189.5, "189.500"},
      {{.marketType = MarketType::unknown}, 1.0, "1.000"},
      {{.floatDigits = 1, .marketType = MarketType::us, .targetType = AssetTargetType::INDEX}, 1.0, "1.000"},
      {{.marketType = MarketType::sh}, 1688.0, "1688.00"},
      {{.marketType = MarketType::sh, .targetType = AssetTargetType::bStock}, 0.512, "0.512"},
      {{.marketType = MarketType::sh, .targetType = AssetTargetType::etf}, 3.0715, "3.072"},
      {{.marketType = MarketType::sh, .targetType = AssetTargetType::INDEX}, 3050.123, "3050.12"},
      {{.marketType = MarketType::sz, .targetType = AssetTargetType::etf}, 1.2345, "1.235"},
      {{.marketType = MarketType::sz, .targetType = AssetTargetType::bStock}, 5.555, "5.56"},
      {{.marketType = MarketType::sz}, 5.0, "5.00"},
      // No grouping, tail zeros kept.
      {{.marketType = MarketType::us}, 612345.0, "612345.000"},
      {{.marketType = MarketType::hk, .withSymbol = true}, 0.25, "+0.250"},
      {{.marketType = MarketType::hk, .notAllowZero = true}, 0.0, "--"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PriceFormatter::price(c.options).format(c.value), QString::fromUtf8(c.expected)) << c.value;
  }
  EXPECT_EQ(PriceFormatter::price().format(std::nullopt), QStringLiteral("--"));
}

}  // namespace
}  // namespace qorvi::core
