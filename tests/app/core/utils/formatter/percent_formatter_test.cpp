#include "app/core/utils/formatter/percent_formatter.h"
#include "non_finite.h"

#include <gtest/gtest.h>

#include <limits>

namespace qorvi::core {
namespace {


TEST(PercentFormatter, Table) {
  using P = PercentFormatter::PercentOptions;
  const PercentFormatter minimum(P{.minValue = 0.01});
  struct Case {
    const PercentFormatter* formatter;
    std::optional<double> value;
    const char* expected;
  };
  const PercentFormatter& percent = PercentFormatter::percent();
  const PercentFormatter& changeRate = PercentFormatter::changeRate();
  const PercentFormatter& raw = PercentFormatter::rawPercent();
  const PercentFormatter zeroFloor(P{.minValue = 0.0});
  const PercentFormatter oneDigit(P{.floatDigits = 1, .mulFactor = false, .withSymbol = true});
  const Case cases[] = {
      {&percent, 0.12345, "12.35%"},
      {&percent, 0.0057, "0.57%"},
      {&percent, -0.5, "-50.00%"},
      {&percent, std::nullopt, "--"},
      {&percent, kNaN, "--%"},
      {&percent, std::numeric_limits<double>::infinity(), "--%"},
      {&changeRate, 1.5, "+1.50%"},
      {&changeRate, -1.5, "-1.50%"},
      {&changeRate, 0.0, "0.00%"},
      {&raw, 12.345, "12.35%"},
      {&oneDigit, 3.25, "+3.3%"},
      {&minimum, 0.00001, "0.01%"},
      {&minimum, -0.2, "0.01%"},
      {&minimum, 0.5, "50.00%"},
      {&minimum, std::nullopt, "--"},
      {&minimum, kNaN, "--%"},
      // Minus zero counts as below zero.
      {&zeroFloor, -0.000001, "0.00%"},
      {&zeroFloor, 0.000001, "0.00%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.formatter->format(c.value), QString::fromUtf8(c.expected)) << (c.value ? *c.value : -999);
  }
}

TEST(PercentFormatter, SharedInstancesAreCreatedOnce) {
  EXPECT_EQ(&PercentFormatter::percent(), &PercentFormatter::percent());
  EXPECT_EQ(&PercentFormatter::changeRate(), &PercentFormatter::changeRate());
}

}  // namespace
}  // namespace qorvi::core
