// Values of 16 to 20 significant digits through every price and amount
// formatter: held exactly (a Decimal read from the text), and, where a double
// holds the value exactly, as that double too. No digit may be lost on the
// way, so a cent of a quadrillion still decides the last digit shown.
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/kilo_formatter.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"

#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

struct Row {
  const char* text;
  bool exactDouble;  // a double holds exactly this value
  const char* price3;
  const char* grouped2;
  const char* floor1;
  const char* round1;
  const char* signed2;
  const char* turnover;
  const char* volume;
  const char* kilo;
};

const Row kRows[] = {
    {"1000000000000000.25", true, "1000000000000000.250", "1,000,000,000,000,000.25", "1000000000000000.2",
     "1000000000000000.3", "+1,000,000,000,000,000.25", "1000.00万亿", "1000万亿股", "1000000.00G"},
    {"-2251799813685247.5", true, "-2251799813685247.500", "-2,251,799,813,685,247.50", "-2251799813685247.5",
     "-2251799813685247.5", "-2,251,799,813,685,247.50", "-2251.80万亿", "-2251.8万亿股", "-2251799.81G"},
    // Its shortest text is "562949953421311.9".
    {"562949953421311.875", true, "562949953421311.875", "562,949,953,421,311.88", "562949953421311.8",
     "562949953421311.9", "+562,949,953,421,311.88", "562.95万亿", "562.95万亿股", "562949.95G"},
    {"12345678901234.5678", false, "12345678901234.568", "12,345,678,901,234.57", "12345678901234.5",
     "12345678901234.6", "+12,345,678,901,234.57", "12.35万亿", "12.35万亿股", "12345.68G"},
    {"99999999999999999.995", false, "99999999999999999.995", "100,000,000,000,000,000.00", "99999999999999999.9",
     "100000000000000000.0", "+100,000,000,000,000,000.00", "100000.00万亿", "100000万亿股", "100000000.00G"},
    {"-0.1000000000000000055", false, "-0.100", "-0.10", "-0.2", "-0.1", "-0.10", "-0.10", "-0.1股", "-0.10"},
    {"1234567890123456789", false, "1234567890123456789.000", "1,234,567,890,123,456,789.00", "1234567890123456789.0",
     "1234567890123456789.0", "+1,234,567,890,123,456,789.00", "1234567.89万亿", "1234567.89万亿股",
     "1234567890.12G"},
};

TEST(LargeValueFormatting, EveryDigitReachesEveryPriceAndAmountFormatter) {
  const PriceFormatter price = PriceFormatter::price();
  const DecimalFormatter grouped({.floatDigits = 2, .withGroup = true});
  const DecimalFormatter floor1({.floatDigits = 1, .omitMode = NumberOmitMode::floor});
  const DecimalFormatter round1({.floatDigits = 1});
  const FormatNumOptions signed2{.fractionDigits = 2, .signPrefix = true};
  const AmountFormatter turnover = AmountFormatter::turnover();
  const UnitAmountFormatter volume = AmountFormatter::volume();
  const KiloFormatter kilo;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.text);
    const std::optional<Decimal> exact = Decimal::parse(std::string_view(row.text));
    ASSERT_TRUE(exact);
    EXPECT_EQ(price.format(*exact), QString::fromUtf8(row.price3));
    EXPECT_EQ(grouped.format(*exact), QString::fromUtf8(row.grouped2));
    EXPECT_EQ(DoubleFormatter::format(*exact), QString::fromUtf8(row.grouped2));
    EXPECT_EQ(floor1.format(*exact), QString::fromUtf8(row.floor1));
    EXPECT_EQ(round1.format(*exact), QString::fromUtf8(row.round1));
    EXPECT_EQ(formatNum(*exact, signed2), QString::fromUtf8(row.signed2));
    EXPECT_EQ(turnover.format(*exact), QString::fromUtf8(row.turnover));
    EXPECT_EQ(volume.format(*exact), QString::fromUtf8(row.volume));
    EXPECT_EQ(kilo.format(*exact), QString::fromUtf8(row.kilo));
    if (!row.exactDouble) continue;

    // The same value arriving as a double (read from a JSON number).
    const double value = std::strtod(row.text, nullptr);
    ASSERT_EQ(Decimal::fromDouble(value), exact);
    EXPECT_EQ(price.format(value), QString::fromUtf8(row.price3));
    EXPECT_EQ(grouped.format(value), QString::fromUtf8(row.grouped2));
    EXPECT_EQ(DoubleFormatter::format(value), QString::fromUtf8(row.grouped2));
    EXPECT_EQ(floor1.format(value), QString::fromUtf8(row.floor1));
    EXPECT_EQ(round1.format(value), QString::fromUtf8(row.round1));
    EXPECT_EQ(formatNum(value, signed2), QString::fromUtf8(row.signed2));
    EXPECT_EQ(turnover.format(value), QString::fromUtf8(row.turnover));
    EXPECT_EQ(volume.format(value), QString::fromUtf8(row.volume));
    EXPECT_EQ(kilo.format(value), QString::fromUtf8(row.kilo));
  }
}

// A tie at the cut goes by the rule asked for, on the value's own digits:
// 1000000000000000.25 at one decimal is .2 half to even and .3 half away.
TEST(LargeValueFormatting, TiesOfALargeValueFollowTheRoundingRule) {
  const std::optional<Decimal> value = Decimal::fromDouble(1000000000000000.25);
  ASSERT_TRUE(value);
  EXPECT_EQ(value->toStringAsFixed(1, RoundingMode::HalfEven), "1000000000000000.2");
  EXPECT_EQ(value->toStringAsFixed(1, RoundingMode::HalfAwayFromZero), "1000000000000000.3");
  EXPECT_EQ(value->toStringAsFixed(2, RoundingMode::HalfEven), "1000000000000000.25");
  // Values whose shortest text needs 16 or 17 digits but whose exact binary
  // value is long stay their shortest text.
  EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2)->toString(), "0.30000000000000004");
  EXPECT_EQ(Decimal::fromDouble(123456789012345.67)->toString(), "123456789012345.67");
  EXPECT_EQ(Decimal::fromDouble(0.57)->toString(), "0.57");
}

}  // namespace
}  // namespace qorvi::core
