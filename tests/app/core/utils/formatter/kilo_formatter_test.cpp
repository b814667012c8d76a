#include "app/core/utils/formatter/kilo_formatter.h"

#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

TEST(KiloFormatter, Table) {
  using O = KiloFormatter::Options;
  struct Case {
    O options;
    std::optional<double> value;
    const char* expected;
  };
  const Case cases[] = {
      {{.floatDigits = 1}, 1500.0, "1.5K"},
      {{.floatDigits = 1}, 999.0, "999.0"},
      {{.floatDigits = 1, .keepTailZero = false}, 999.0, "999"},
      {{}, 2500000.0, "2.50M"},
      {{}, -3.2e9, "-3.20G"},
      {{}, 4.5e12, "4500.00G"},
      {{.isIntegerUnit = true}, 999.4, "999"},
      {{.isIntegerUnit = true}, 1234.0, "1.23K"},
      {{}, std::nullopt, "--"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KiloFormatter(c.options).format(c.value), QString::fromUtf8(c.expected)) << (c.value ? *c.value : -999);
  }
}

}  // namespace
}  // namespace qorvi::core
