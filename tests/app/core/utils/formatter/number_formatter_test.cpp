#include "app/core/utils/formatter/number_formatter.h"
#include "non_finite.h"

#include <gtest/gtest.h>

#include <limits>

namespace qorvi::core {
namespace {


// The current locale is zh_CN: large numbers shorten to 万 and 亿.
TEST(FormatNum, Table) {
  using O = FormatNumOptions;
  struct Case {
    std::optional<double> value;
    O options;
    const char* expected;
  };
  const Case cases[] = {
      {std::nullopt, {}, "--"},
      {kNaN, {.elseString = QStringLiteral("N/A")}, "N/A"},
      {std::numeric_limits<double>::infinity(), {}, "--"},
      {1234567.0, {}, "1,234,567"},
      {1234.567, {.fractionDigits = 2, .thousands = false}, "1234.57"},
      {12.345, {.fractionDigits = 2, .hundredfoldValue = true, .percent = true}, "0.12%"},
      {0.1234, {.fractionDigits = 2, .percent = true}, "0.12%"},
      // Units switch the percent mode off.
      {123456.0, {.fractionDigits = 2, .hundredfoldValue = true, .largeShort = true, .percent = true}, "12.35万"},
      {-2.5e8, {.fractionDigits = 1, .largeShort = true}, "-2.5亿"},
      {123456.0, {.fractionDigits = 2, .largeShort = true, .largeShortType = LargeShortType::K}, "12.35万"},
      {5.0, {.fractionDigits = 2, .signPrefix = true}, "+5.00"},
      {5.0, {.fractionDigits = 2, .symbol = QStringLiteral("$")}, "$5.00"},
      {-5.0, {.fractionDigits = 2, .symbol = QStringLiteral("$")}, "$-5.00"},
      {5.0, {.fractionDigits = 2, .prefixSymbol = false, .symbol = QStringLiteral("元")}, "5.00元"},
      {0.05, {.fractionDigits = 1, .percent = true, .prefixSymbol = false, .symbol = QStringLiteral("*")}, "0.1%*"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatNum(c.value, c.options), QString::fromUtf8(c.expected)) << (c.value ? *c.value : -999);
  }
}

TEST(DoubleFormatter, TwoDigitsWithThousands) {
  EXPECT_EQ(DoubleFormatter::format(1234567.891), QStringLiteral("1,234,567.89"));
  EXPECT_EQ(DoubleFormatter::format(1234.5, {.symbol = QStringLiteral("HK$")}), QStringLiteral("HK$1,234.50"));
  EXPECT_EQ(DoubleFormatter::format(12.345, {.percent = true, .hundredfoldValue = true}), QStringLiteral("0.12%"));
  EXPECT_EQ(DoubleFormatter::format(12.0, {.prefixSymbol = false, .percent = true}), QStringLiteral("12.00%"));
}

}  // namespace
}  // namespace qorvi::core
