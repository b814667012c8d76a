#include "app/core/utils/formatter/decimal_formatter.h"

#include "app_core/utils/num_utils.h"

namespace qorvi::core {

QString DecimalFormatter::format(const std::optional<double>& value) const {
  if (!value || (_options.notAllowZero && *value == 0)) return QStringLiteral("--");
  return app_core::NumUtils::format(value, _options.withSymbol, _options.floatDigits,
                                    {.groupSeparator = _options.withGroup,
                                     .keepTailZero = _options.keepTailZero,
                                     .omitMode = roundingModeOf(_options.omitMode)});
}

}  // namespace qorvi::core
