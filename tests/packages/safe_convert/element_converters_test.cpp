#include "safe_convert/element_converters.h"

#include <gtest/gtest.h>

#include <limits>

namespace qorvi::safe_convert {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ElementConverters, ToInteger) {
  const std::pair<Json, std::optional<std::int64_t>> cases[] = {
      {Json(7), 7},
      {Json(12.9), 12},
      {Json(-12.9), -12},
      {Json(true), 1},
      {Json(false), 0},
      {Json("12.9"), 12},
      {Json("-12.9"), -12},
      {Json(" 0x1F "), 31},
      {Json("1e3"), 1000},
      {Json("abc"), std::nullopt},
      {Json("NaN"), std::nullopt},
      {Json("1e400"), std::nullopt},
      {Json(kNaN), std::nullopt},
      {Json(1e30), std::nullopt},
      {Json(18446744073709551615ULL), std::nullopt},
      {Json(), std::nullopt},
      {Json::array({1}), std::nullopt},
      {Json::object(), std::nullopt},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(intNullableConvert(value), expected) << value.dump();
}

TEST(ElementConverters, ToReal) {
  const std::pair<Json, std::optional<double>> cases[] = {
      {Json(5), 5.0},          {Json(2.5), 2.5},          {Json(true), 1.0},
      {Json(" 3.25 "), 3.25},  {Json("0x10"), std::nullopt}, {Json("x"), std::nullopt},
      {Json(), std::nullopt},  {Json::array(), std::nullopt},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(doubleNullableConvert(value), expected) << value.dump();
}

TEST(ElementConverters, ToText) {
  const std::pair<Json, std::optional<QString>> cases[] = {
      {Json(12.0), QStringLiteral("12.0")}, {Json(5), QStringLiteral("5")},
      {Json(-3), QStringLiteral("-3")},     {Json(false), QStringLiteral("false")},
      {Json("价格"), QStringLiteral("价格")}, {Json(1e21), QStringLiteral("1e+21")},
      {Json(kNaN), QStringLiteral("NaN")},  {Json::array({1}), std::nullopt},
      {Json(), std::nullopt},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(stringNullableConvert(value), expected) << value.dump();
}

TEST(ElementConverters, ToBoolean) {
  const std::pair<Json, std::optional<bool>> cases[] = {
      {Json(true), true},           {Json(2), true},           {Json(0), false},
      {Json(0.0), false},           {Json(kNaN), true},        {Json("TRUE"), true},
      {Json("1"), true},            {Json("0"), false},        {Json("False"), false},
      {Json("yes"), std::nullopt},  {Json(" true"), std::nullopt}, {Json::array(), std::nullopt},
      {Json(), std::nullopt},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(boolNullableConvert(value), expected) << value.dump();
}

}  // namespace
}  // namespace qorvi::safe_convert
