#include "app/core/utils/formatter/amount_formatter.h"
#include "non_finite.h"

#include <gtest/gtest.h>

#include <limits>

namespace qorvi::core {
namespace {


TEST(AmountFormatter, Table) {
  using O = AmountFormatter::Options;
  const AmountFormatter turnover = AmountFormatter::turnover();
  const UnitAmountFormatter volume = AmountFormatter::volume();
  const UnitAmountFormatter volumeZeros = AmountFormatter::volume(true);
  const AmountFormatter signedAmount(O{.withSymbol = true});
  const AmountFormatter wholeShares(O{.isIntegerUnit = true});
  const UnitAmountFormatter noUnit(O{}, std::nullopt);
  struct Case {
    const AmountFormatter* formatter;
    std::optional<double> value;
    const char* expected;
  };
  const Case cases[] = {
      {&turnover, 300000000.0, "3.00亿"},
      {&turnover, 9999.0, "9999.00"},
      {&turnover, 0.0, "0.00"},
      {&turnover, -56789.0, "-5.68万"},
      {&turnover, 99999999.9, "10000.00万"},
      {&turnover, 2.5e12, "2.50万亿"},
      {&turnover, 123456789012.0, "1234.57亿"},
      {&turnover, std::nullopt, "--"},
      {&turnover, kNaN, "--"},
      {&turnover, -kInf, "--"},
      {&signedAmount, 56789.0, "+5.68万"},
      {&signedAmount, -0.001, "-0.00"},
      {&wholeShares, 9999.0, "9999"},
      {&wholeShares, 0.0, "0"},
      {&wholeShares, 15000.0, "1.50万"},
      {&volume, 12345.0, "1.23万股"},
      {&volume, 10000.0, "1万股"},
      {&volume, 800.0, "800股"},
      {&volume, std::nullopt, "--"},
      // Present but unusable: the placeholder keeps the unit.
      {&volume, kNaN, "--股"},
      {&volume, kInf, "--股"},
      {&volume, -kInf, "--股"},
      {&volumeZeros, kNaN, "--股"},
      {&noUnit, kNaN, "--"},
      {&noUnit, kInf, "--"},
      {&volumeZeros, 10000.0, "1.00万股"},
      {&noUnit, 12345.0, "1.23万"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.formatter->format(c.value), QString::fromUtf8(c.expected)) << (c.value ? *c.value : -999);
  }
}

TEST(AmountFormatter, VolumeKeepsItsUnitThroughTheBase) {
  const UnitAmountFormatter volume = AmountFormatter::volume();
  const AmountFormatter& base = volume;
  const NumFormatter& any = volume;
  EXPECT_EQ(base.format(12345.0, nullptr), QStringLiteral("1.23万股"));
  EXPECT_EQ(any.format(12345.0), QStringLiteral("1.23万股"));
}

}  // namespace
}  // namespace qorvi::core
