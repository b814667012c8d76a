#include "safe_convert/text_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qorvi::safe_convert {
namespace {

TEST(TextReading, IntegerReading) {
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"12", 12},
      {"  -7\t", -7},
      {"+3", 3},
      {" 0x1F ", 31},
      {"0XfF", 255},
      {"-0x10", -16},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},
      {"0x8000000000000000", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"0x", std::nullopt},
      {"12.9", std::nullopt},
      {"1e3", std::nullopt},
      {"abc", std::nullopt},
      {"1 2", std::nullopt},
      {"\xC2\xA0" "5\xE3\x80\x80", 5},  // no-break and ideographic spaces around
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(readInteger(std::string_view(text)), expected) << text;
}

TEST(TextReading, RealReading) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"12.5", 12.5}, {" -0.25 ", -0.25}, {".5", 0.5}, {"5.", 5.0}, {"+1e3", 1000.0}, {"2E-2", 0.02},
      {"1e400", std::numeric_limits<double>::infinity()}, {"-1e400", -std::numeric_limits<double>::infinity()},
      {"1e-400", 0.0}, {"Infinity", std::numeric_limits<double>::infinity()},
      {"-Infinity", -std::numeric_limits<double>::infinity()}, {"0x10", std::nullopt}, {"inf", std::nullopt},
      {"nan", std::nullopt}, {".", std::nullopt}, {"1e", std::nullopt}, {"e5", std::nullopt}, {"", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(readReal(std::string_view(text)), expected) << text;
  const auto nan = readReal(std::string_view("-NaN"));
  ASSERT_TRUE(nan);
  EXPECT_TRUE(std::isnan(*nan));
}

TEST(TextReading, TextForms) {
  EXPECT_EQ(integerText(-42), QStringLiteral("-42"));
  const std::pair<double, const char*> reals[] = {
      {12.0, "12.0"},         {0.1, "0.1"},   {-0.5, "-0.5"},
      {1e21, "1e+21"},        {1e-7, "1e-7"}, {123456789.125, "123456789.125"},
      {0.000001, "0.000001"}, {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& [value, text] : reals) EXPECT_EQ(realText(value), QString::fromLatin1(text)) << text;
  EXPECT_EQ(boolText(true), QStringLiteral("true"));
}

TEST(TextReading, TruncationHasNoValueForNonFiniteOrHugeReals) {
  EXPECT_EQ(truncateReal(-12.9), -12);
  EXPECT_EQ(truncateReal(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(truncateReal(std::numeric_limits<double>::infinity()), std::nullopt);
  EXPECT_EQ(truncateReal(1e19), std::nullopt);
  EXPECT_EQ(truncateReal(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
}

}  // namespace
}  // namespace qorvi::safe_convert
