#include "app_core/utils/num_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace qorvi::app_core {
namespace {

const std::array<NumUnit, 3> kWan{{{10'000, QStringLiteral("万")},
                                   {100'000'000, QStringLiteral("亿")},
                                   {1'000'000'000'000, QStringLiteral("万亿")}}};
const std::array<NumUnit, 1> kOne{{{1, QStringLiteral("个")}}};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Case {
  std::optional<double> value;
  bool plus;
  int digits;
  NumFormatOptions options;
  const char* expected;
};

void check(const Case& c) {
  const QString got = NumUtils::format(c.value, c.plus, c.digits, c.options);
  EXPECT_EQ(got, QString::fromUtf8(c.expected))
      << (c.value ? std::to_string(*c.value) : std::string("nothing")) << " digits " << c.digits;
}

TEST(NumUtils, PlainNumbers) {
  const NumFormatOptions group{.groupSeparator = true};
  const NumFormatOptions bare{.keepTailZero = false};
  const Case cases[] = {
      {std::nullopt, false, 2, {}, "--"},
      {kNaN, true, 2, {}, "--"},
      {kInf, false, 2, {}, "--"},
      {-kInf, false, 2, group, "--"},
      {1234.5, false, 2, group, "1,234.50"},
      {1234.5, false, 2, {.groupSeparator = true, .keepTailZero = false}, "1,234.5"},
      {2.0, false, 2, bare, "2"},
      {0.001, true, 2, {}, "+0.00"},
      {-0.001, false, 2, {}, "-0.00"},
      {-0.001, false, 2, bare, "-0"},
      {0.0, true, 2, {}, "0.00"},
      {-0.0, false, 2, {}, "0.00"},
      {5.0, true, 0, {}, "+5"},
      {2.5, false, 0, {}, "3"},
      {-2.5, false, 0, {}, "-3"},
      {7.0, false, -3, {}, "7"},
      {999.0, false, 2, group, "999.00"},
      {1000.0, false, 0, group, "1,000"},
      {-1234567.891, false, 2, group, "-1,234,567.89"},
      {123456.0, false, 1, group, "123,456.0"},
      {0.1, false, 20, {}, "0.10000000000000000000"},
      {1e21, false, 2, group, "1,000,000,000,000,000,000,000.00"},
      {12345678901234567890.0, false, 1, {}, "12345678901234567000.0"},
      {0.000001, false, 8, {}, "0.00000100"},
      {1.25, false, 3, bare, "1.25"},
  };
  for (const Case& c : cases) check(c);
}

// The shown digit follows the decimal value of the real, not its binary
// neighbour: a terminal must agree with the cent the back office computes.
TEST(NumUtils, RoundsTheDecimalValueHalfAwayFromZero) {
  const Case cases[] = {
      {2.675, false, 2, {}, "2.68"},
      {-2.675, false, 2, {}, "-2.68"},
      {1.005, false, 2, {}, "1.01"},
      {0.125, false, 2, {}, "0.13"},
      {1.0049999, false, 2, {}, "1.00"},
      {9.995, true, 2, {}, "+10.00"},
      {0.0057, false, 2, {.powerOfTen = 2}, "0.57"},
      {0.12345, false, 2, {.powerOfTen = 2}, "12.35"},
      {12.345, false, 2, {.powerOfTen = -2}, "0.12"},
  };
  for (const Case& c : cases) check(c);
}

TEST(NumUtils, FloorAndCeilCutTheDecimalValue) {
  const NumFormatOptions floor{.omitMode = RoundingMode::Floor};
  const NumFormatOptions ceil{.omitMode = RoundingMode::Ceil};
  const Case cases[] = {
      {0.57, false, 2, floor, "0.57"},
      {0.07, false, 2, ceil, "0.07"},
      {1.239, false, 2, floor, "1.23"},
      {1.231, false, 2, ceil, "1.24"},
      {-1.239, false, 2, floor, "-1.24"},
      {-1.231, false, 2, ceil, "-1.23"},
      {-0.001, false, 2, floor, "-0.01"},
      // Cut to zero: neither sign.
      {-0.001, false, 2, ceil, "0.00"},
      {0.001, true, 2, floor, "0.00"},
      {0.001, true, 2, ceil, "+0.01"},
      {2.675, false, 2, floor, "2.67"},
      {99999.999, false, 2, {.groupSeparator = true, .omitMode = RoundingMode::Floor}, "99,999.99"},
  };
  for (const Case& c : cases) check(c);
}

TEST(NumUtils, UnitsByMagnitudeBeforeRounding) {
  const NumFormatOptions wan{.units = NumUnitTable(kWan)};
  const NumFormatOptions wanBare{.keepTailZero = false, .units = NumUnitTable(kWan)};
  const NumFormatOptions wanInt{.isIntegerUnit = true, .units = NumUnitTable(kWan)};
  const NumFormatOptions one{.units = NumUnitTable(kOne)};
  const Case cases[] = {
      {300000000.0, false, 2, wan, "3.00亿"},
      {9999.0, false, 2, wan, "9999.00"},
      {0.0, false, 2, wan, "0.00"},
      {-56789.0, false, 2, wan, "-5.68万"},
      {56789.0, true, 2, wan, "+5.68万"},
      {10000.0, false, 2, wan, "1.00万"},
      {99999999.9, false, 2, wan, "10000.00万"},
      {1e12, false, 2, wan, "1.00万亿"},
      {1.5e16, false, 2, wan, "15000.00万亿"},
      {10000.0, false, 2, wanBare, "1万"},
      {12345.0, false, 2, wanBare, "1.23万"},
      {std::nullopt, false, 2, wan, "--"},
      {kNaN, false, 2, wan, "--"},
      // Whole numbers when no unit applies.
      {0.0, false, 2, wanInt, "0"},
      {9999.0, false, 2, wanInt, "9999"},
      {12.6, false, 2, wanInt, "13"},
      {12345.0, false, 2, wanInt, "1.23万"},
      // A unit of 1 applies from 1 up, and to zero.
      {5.0, false, 2, one, "5.00个"},
      {0.5, false, 2, one, "0.50"},
      {0.0, false, 2, one, "0.00个"},
      // An empty table gives no unit.
      {56789.0, false, 2, {.units = NumUnitTable()}, "56789.00"},
  };
  for (const Case& c : cases) check(c);
}

TEST(NumUtils, TextsBeforeAndAfterSkipThePlaceholder) {
  const Case cases[] = {
      {12.5, true, 2, {.before = u"$", .after = u"%"}, "$+12.50%"},
      {-12.5, false, 1, {.before = u"HK$"}, "HK$-12.5"},
      {12345.0, false, 2, {.units = NumUnitTable(kWan), .after = u"股"}, "1.23万股"},
      {std::nullopt, false, 2, {.before = u"$", .after = u"%"}, "--"},
      {kNaN, false, 2, {.after = u"股"}, "--"},
  };
  for (const Case& c : cases) check(c);
}

TEST(NumUtils, FloorByAndCeilByAreExactInDecimal) {
  struct Cut {
    double value;
    int digits;
    double floor;
    double ceil;
  };
  const Cut cases[] = {
      {0.57, 2, 0.57, 0.57},
      {0.07, 2, 0.07, 0.07},
      {-1.239, 2, -1.24, -1.23},
      {-1.231, 2, -1.24, -1.23},
      {1.23456, 3, 1.234, 1.235},
      {2.5, 0, 2.0, 3.0},
      {-2.5, 0, -3.0, -2.0},
      {-2.5, -1, -3.0, -2.0},
      {12.0, 2, 12.0, 12.0},
  };
  for (const Cut& c : cases) {
    EXPECT_EQ(floorBy(c.value, c.digits), c.floor) << c.value << " " << c.digits;
    EXPECT_EQ(ceilBy(c.value, c.digits), c.ceil) << c.value << " " << c.digits;
  }
  EXPECT_TRUE(std::isnan(floorBy(kNaN, 2)));
  EXPECT_EQ(ceilBy(kInf, 2), kInf);
}

}  // namespace
}  // namespace qorvi::app_core
