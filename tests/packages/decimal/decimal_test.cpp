#include "decimal/decimal.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace qorvi {
namespace {

Decimal dec(const char* text) {
  auto d = Decimal::parse(std::string_view(text));
  if (!d) throw std::invalid_argument(text);
  return *d;
}

Decimal real(double v) { return *Decimal::fromDouble(v); }

TEST(Decimal, ParsesDecimalTextExactly) {
  const struct {
    const char* text;
    const char* plain;
  } cases[] = {
      {"0.57", "0.57"},
      {"-1.15", "-1.15"},
      {"1e-3", "0.001"},
      {"12345678901234567890.123456789", "12345678901234567890.123456789"},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"-0.0000000000000000000001", "-0.0000000000000000000001"},
      {"1.500", "1.5"},
      {"+.5", "0.5"},
      {"5.", "5"},
      {"-0", "0"},
      {"0.000", "0"},
      {"000123.4500", "123.45"},
      {"1E3", "1000"},
      {"1e+2", "100"},
      {"2.5e-1", "0.25"},
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    const auto d = Decimal::parse(std::string_view(c.text));
    ASSERT_TRUE(d) << c.text;
    EXPECT_EQ(d->toString(), c.plain) << c.text;
  }
  EXPECT_EQ(Decimal::parse(QStringView(u"-12.30"))->toString(), "-12.3");
}

TEST(Decimal, RejectsInvalidText) {
  for (const char* text : {"", "-", "+", ".", "-.", "1.2.3", "1e", "1e+", "e5", " 1", "1 ", "NaN", "Infinity",
                           "0x10", "1,000", "--1", "1e-5-", "1e99999", "1e-99999", "١"}) {
    EXPECT_FALSE(Decimal::parse(std::string_view(text))) << text;
  }
  EXPECT_FALSE(Decimal::parse(QStringView(u"１")));  // full-width digit
}

TEST(Decimal, FromDoubleTakesTheShortestText) {
  const struct {
    double value;
    const char* plain;
  } cases[] = {
      {0.57, "0.57"},
      {1.15, "1.15"},
      {-1.15, "-1.15"},
      {0.1 + 0.2, "0.30000000000000004"},
      {100.0, "100"},
      {1e21, "1000000000000000000000"},
      {1e-7, "0.0000001"},
      {-0.0, "0"},
      {123456.789, "123456.789"},
  };
  for (const auto& c : cases) EXPECT_EQ(real(c.value).toString(), c.plain) << c.value;
  EXPECT_EQ(real(5e-324).toString(), "0." + std::string(323, '0') + "5");
  EXPECT_EQ(real(1.7976931348623157e308).toString(), "17976931348623157" + std::string(292, '0'));
  EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(Decimal::fromDouble(-std::numeric_limits<double>::infinity()));
}

// Cases where cutting the binary double goes one step off, and the modes'
// behaviour on both signs, ties, the 64-bit edge and big mantissas.
TEST(Decimal, CutsAtFractionalDigits) {
  using M = RoundingMode;
  const struct {
    Decimal value;
    int digits;
    M mode;
    const char* expected;
  } cases[] = {
      {real(0.57), 2, M::Floor, "0.57"},
      {real(0.07), 2, M::Ceil, "0.07"},
      {real(1.15), 2, M::Truncate, "1.15"},
      {real(0.125), 2, M::HalfAwayFromZero, "0.13"},
      {real(-0.125), 2, M::HalfAwayFromZero, "-0.13"},
      {real(2.675), 2, M::HalfAwayFromZero, "2.68"},
      {real(1.005), 2, M::HalfAwayFromZero, "1.01"},
      {real(-1.239), 2, M::Floor, "-1.24"},
      {real(-1.231), 2, M::Ceil, "-1.23"},
      {real(1.239), 2, M::Truncate, "1.23"},
      {real(-1.239), 2, M::Truncate, "-1.23"},
      {real(0.001), 2, M::Floor, "0"},
      {real(-0.001), 2, M::Floor, "-0.01"},
      {real(0.001), 2, M::Ceil, "0.01"},
      {real(-0.001), 2, M::Ceil, "0"},
      {real(1.2), 5, M::Floor, "1.2"},
      {real(0.5), 0, M::HalfAwayFromZero, "1"},
      {real(-0.5), 0, M::HalfAwayFromZero, "-1"},
      {real(2.5), 0, M::HalfEven, "2"},
      {real(3.5), 0, M::HalfEven, "4"},
      {real(-2.5), 0, M::HalfEven, "-2"},
      {real(2.51), 0, M::HalfEven, "3"},
      {real(-7.9), 0, M::Floor, "-8"},
      {real(-7.9), 0, M::Ceil, "-7"},
      {real(1234.5), -2, M::Truncate, "1200"},
      {real(-1250), -2, M::HalfAwayFromZero, "-1300"},
      {real(1250), -2, M::HalfEven, "1200"},
      {real(49), -2, M::HalfAwayFromZero, "0"},
      {dec("12345678901234567890.125"), 2, M::HalfAwayFromZero, "12345678901234567890.13"},
      {dec("99999999999999999999.995"), 2, M::HalfAwayFromZero, "100000000000000000000"},
      {dec("-99999999999999999999.995"), 2, M::HalfAwayFromZero, "-100000000000000000000"},
      {dec("-99999999999999999999.995"), 2, M::Truncate, "-99999999999999999999.99"},
      {dec("9223372036854775807.5"), 0, M::HalfAwayFromZero, "9223372036854775808"},
      {dec("0.0000000000000000000006"), 2, M::HalfAwayFromZero, "0"},
      {dec("0.0000000000000000000006"), 0, M::Ceil, "1"},
      {dec("0.5000000000000000000"), 0, M::HalfAwayFromZero, "1"},
      {dec("-0.4999999999999999999"), 0, M::HalfAwayFromZero, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.round(c.digits, c.mode).toString(), c.expected)
        << c.value << " at " << c.digits << " mode " << static_cast<int>(c.mode);
  }
  EXPECT_EQ(real(0.57).floor(2), real(0.57));
  EXPECT_EQ(real(2.675).roundHalfAwayFromZero(2), dec("2.68"));
  EXPECT_EQ(real(1.15).truncate(2), dec("1.15"));
  EXPECT_EQ(real(0.07).ceil(2), dec("0.07"));
}

TEST(Decimal, FixedTextKeepsDigitsAndSign) {
  const struct {
    Decimal value;
    int digits;
    const char* expected;
  } cases[] = {
      {real(1234.5), 2, "1234.50"},
      {real(2.0), 2, "2.00"},
      {real(0.001), 2, "0.00"},
      {real(-0.001), 2, "-0.00"},
      {real(0.125), 2, "0.13"},
      {real(-0.125), 2, "-0.13"},
      {real(123.4565), 3, "123.457"},
      {Decimal(), 3, "0.000"},
      {Decimal(), 0, "0"},
      {real(0.5), 0, "1"},
      {real(1234.5), -2, "1200"},
      {real(1e21), 2, "1000000000000000000000.00"},
      {real(1e-7), 8, "0.00000010"},
      {real(-9.9996), 3, "-10.000"},
      {dec("12345678901234567890.123456789"), 4, "12345678901234567890.1235"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.toStringAsFixed(c.digits), c.expected) << c.value;
  EXPECT_EQ(real(1.239).toStringAsFixed(2, RoundingMode::Floor), "1.23");
  EXPECT_EQ(real(-0.001).toStringAsFixed(2, RoundingMode::Ceil), "-0.00");
}

TEST(Decimal, ArithmeticIsExactAcrossTheSixtyFourBitEdge) {
  EXPECT_EQ((dec("0.1") + dec("0.2")).toString(), "0.3");
  EXPECT_EQ((real(0.1) + real(0.2)).toString(), "0.3");
  EXPECT_EQ((dec("1.15") - dec("1.1")).toString(), "0.05");
  EXPECT_EQ((dec("9223372036854775807") + dec("1")).toString(), "9223372036854775808");
  EXPECT_EQ((dec("-9223372036854775807") - dec("2")).toString(), "-9223372036854775809");
  EXPECT_EQ((dec("9223372036854775808") - dec("1")).toString(), "9223372036854775807");
  EXPECT_EQ((dec("1e-20") + dec("1e20")).toString(), "100000000000000000000.00000000000000000001");
  EXPECT_EQ((dec("1.5") * dec("1.5")).toString(), "2.25");
  EXPECT_EQ((dec("-0.2") * dec("0.5")).toString(), "-0.1");
  EXPECT_EQ((dec("99999999999") * dec("99999999999")).toString(), "9999999999800000000001");
  EXPECT_EQ((dec("3037000500") * dec("-3037000500")).toString(), "-9223372037000250000");
  EXPECT_EQ((dec("1.25") - dec("1.25")).toString(), "0");
  EXPECT_EQ(dec("12.5").scaledByPowerOfTen(2).toString(), "1250");
  EXPECT_EQ(dec("12.5").scaledByPowerOfTen(-4).toString(), "0.00125");
  EXPECT_EQ((-Decimal(std::numeric_limits<std::int64_t>::min())).toString(), "9223372036854775808");

  // Twenty-four price steps added up stay exact.
  Decimal sum = real(10.0);
  for (int i = 0; i < 24; ++i) sum += real(0.01);
  EXPECT_EQ(sum.toString(), "10.24");
}

TEST(Decimal, DivisionHasStatedPrecision) {
  EXPECT_EQ((dec("1") / dec("3")).toString(), "0.33333333333333333333");
  EXPECT_EQ((dec("2") / dec("3")).toString(), "0.66666666666666666667");
  EXPECT_EQ((dec("-2") / dec("3")).toString(), "-0.66666666666666666667");
  EXPECT_EQ((dec("1") / dec("8")).toString(), "0.125");
  EXPECT_EQ((dec("10") / dec("-4")).toString(), "-2.5");
  EXPECT_EQ((dec("1e-30") / dec("1")).toString(), "0.000000000000000000000000000001");
  EXPECT_EQ((dec("1e30") / dec("1e-5")).toString(), "1" + std::string(35, '0'));
  // 100 / (100 - 66.67) = 3.0003..., floored: the largest whole quotient.
  EXPECT_EQ(dec("100").divide(dec("100") - real(66.67), 0, RoundingMode::Floor)->toString(), "3");
  EXPECT_EQ(dec("-7").divide(dec("2"), 0, RoundingMode::Floor)->toString(), "-4");
  EXPECT_EQ(dec("-7").divide(dec("-2"), 0, RoundingMode::HalfEven)->toString(), "4");
  EXPECT_FALSE(dec("1").divide(Decimal(), 2));
  EXPECT_THROW((void)(dec("1") / Decimal()), std::domain_error);
  EXPECT_EQ(Decimal().divide(dec("3"), 2)->toString(), "0");
}

TEST(Decimal, ComparesByValue) {
  const struct {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"1.50", "1.5", 0},         {"-0.1", "0", -1},
      {"0", "-0.000", 0},         {"1e20", "99999999999999999999.9", 1},
      {"1e-30", "0", 1},          {"-1e30", "-1e29", -1},
      {"0.3", "0.30000000000000004", -1},
      {"12345678901234567890.5", "12345678901234567890.50", 0},
      {"-9223372036854775809", "-9223372036854775808", -1},
      {"100", "1e2", 0},
  };
  for (const auto& c : cases) {
    const auto ord = dec(c.a) <=> dec(c.b);
    const int got = ord < 0 ? -1 : (ord > 0 ? 1 : 0);
    EXPECT_EQ(got, c.order) << c.a << " vs " << c.b;
    EXPECT_EQ(dec(c.a) == dec(c.b), c.order == 0) << c.a << " vs " << c.b;
  }
  EXPECT_EQ(dec("-3.2").sign(), -1);
  EXPECT_EQ(dec("0.00").sign(), 0);
  EXPECT_EQ(dec("1e40").sign(), 1);
  EXPECT_TRUE(dec("-0.0").isZero());
  EXPECT_TRUE(dec("-1e40").isNegative());
  EXPECT_EQ(dec("-1.5").abs().toString(), "1.5");
}

TEST(Decimal, ConvertsToDoubleAndInteger) {
  for (double v : {0.57, -1.15, 0.1 + 0.2, 1e21, 1e-7, 5e-324, 1.7976931348623157e308, 123456.789, 9007199254740993.0,
                   -2.2250738585072014e-308, 3.0}) {
    const double back = real(v).toDouble();
    EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
  }
  EXPECT_EQ(dec("12345678901234567890.123456789").toDouble(), 12345678901234567890.123456789);
  EXPECT_EQ(dec("9007199254740993").toDouble(), 9007199254740992.0);
  EXPECT_EQ(dec("1e400").toDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(dec("-1e400").toDouble(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(dec("1e-400").toDouble(), 0.0);
  EXPECT_EQ(Decimal().toDouble(), 0.0);

  EXPECT_EQ(dec("123.9").toInt64(), 123);
  EXPECT_EQ(dec("-123.9").toInt64(), -123);
  EXPECT_EQ(dec("12e3").toInt64(), 12000);
  EXPECT_EQ(dec("9223372036854775807").toInt64(), std::numeric_limits<std::int64_t>::max());
  EXPECT_FALSE(dec("9223372036854775808").toInt64());
  EXPECT_FALSE(dec("1e19").toInt64());

  EXPECT_EQ(dec("1.50").fractionDigits(), 1);
  EXPECT_EQ(dec("12").fractionDigits(), 0);
  EXPECT_EQ(dec("1e-3").fractionDigits(), 3);
  EXPECT_EQ(dec("1200").fractionDigits(), 0);
  EXPECT_EQ(Decimal::fromUnscaled(12345, 2).toString(), "123.45");
  EXPECT_EQ(Decimal::fromUnscaled(5, -3).toString(), "5000");
}

}  // namespace
}  // namespace qorvi
