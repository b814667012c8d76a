#include "app/core/utils/formatter/decimal_formatter.h"
#include "non_finite.h"

#include <gtest/gtest.h>

#include <limits>

namespace qorvi::core {
namespace {


TEST(DecimalFormatter, Table) {
  using O = DecimalFormatter::Options;
  struct Case {
    O options;
    std::optional<double> value;
    const char* expected;
  };
  const Case cases[] = {
      {{}, std::nullopt, "--"},
      {{}, kNaN, "--"},
      {{}, std::numeric_limits<double>::infinity(), "--"},
      {{}, 0.0, "0.00"},
      {{.notAllowZero = true}, 0.0, "--"},
      {{.notAllowZero = true}, -0.0, "--"},
      {{.notAllowZero = true}, 0.001, "0.00"},
      {{.withSymbol = true}, 1.5, "+1.50"},
      {{.withSymbol = true}, -1.5, "-1.50"},
      {{.withGroup = true}, 1234567.891, "1,234,567.89"},
      {{.floatDigits = 3, .keepTailZero = false}, 2.5, "2.5"},
      {{.floatDigits = 2, .omitMode = NumberOmitMode::floor}, 0.57, "0.57"},
      {{.floatDigits = 2, .omitMode = NumberOmitMode::floor}, 2.679, "2.67"},
      {{.floatDigits = 2, .omitMode = NumberOmitMode::ceil}, 2.671, "2.68"},
      {{.floatDigits = 2}, 2.675, "2.68"},
      {{.floatDigits = 0, .withGroup = true}, 12345.5, "12,346"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecimalFormatter(c.options).format(c.value), QString::fromUtf8(c.expected))
        << (c.value ? *c.value : -999);
  }
}

}  // namespace
}  // namespace qorvi::core
