#include "app/core/utils/formatter/kilo_formatter.h"

#include "app_core/utils/num_utils.h"

#include <array>

namespace qorvi::core {

namespace {

app_core::NumUnitTable kiloUnits() {
  static const std::array<app_core::NumUnit, 3> kUnits{{
      {1'000, QStringLiteral("K")},
      {1'000'000, QStringLiteral("M")},
      {1'000'000'000, QStringLiteral("G")},
  }};
  return app_core::NumUnitTable(kUnits);
}

}  // namespace

QString KiloFormatter::format(const std::optional<double>& value) const {
  return app_core::NumUtils::format(
      value, false, _options.floatDigits,
      {.isIntegerUnit = _options.isIntegerUnit, .keepTailZero = _options.keepTailZero, .units = kiloUnits()});
}

QString KiloFormatter::format(const Decimal& value) const {
  return app_core::NumUtils::format(
      value, false, _options.floatDigits,
      {.isIntegerUnit = _options.isIntegerUnit, .keepTailZero = _options.keepTailZero, .units = kiloUnits()});
}

}  // namespace qorvi::core
