#include "app/core/utils/formatter/decimal_formatter.h"

#include "app_core/utils/num_utils.h"

namespace qorvi::core {

namespace {

app_core::NumFormatOptions numOptions(const DecimalFormatter::Options& o) {
  return {.groupSeparator = o.withGroup, .keepTailZero = o.keepTailZero, .omitMode = roundingModeOf(o.omitMode)};
}

}  // namespace

QString DecimalFormatter::format(const std::optional<double>& value) const {
  if (!value || (_options.notAllowZero && *value == 0)) return QStringLiteral("--");
  return app_core::NumUtils::format(value, _options.withSymbol, _options.floatDigits, numOptions(_options));
}

QString DecimalFormatter::format(const Decimal& value) const {
  if (_options.notAllowZero && value.isZero()) return QStringLiteral("--");
  return app_core::NumUtils::format(value, _options.withSymbol, _options.floatDigits, numOptions(_options));
}

}  // namespace qorvi::core
