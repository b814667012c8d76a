#include "app/core/utils/formatter/amount_formatter.h"

#include "app/core/utils/formatter/number_format_l10n.h"
#include "app_core/utils/num_utils.h"

#include <array>
#include <cmath>

namespace qorvi::core {

QString AmountFormatter::formatWith(const std::optional<double>& value, const QWidget* context,
                                    QStringView after) const {
  if (!value || !std::isfinite(*value)) return QStringLiteral("--");
  return formatWith(*Decimal::fromDouble(*value), context, after);
}

QString AmountFormatter::formatWith(const Decimal& value, const QWidget* context, QStringView after) const {
  AmountUnitTexts texts = amountUnitTexts(context);
  const std::array<app_core::NumUnit, 3> units{{
      {10'000, std::move(texts.tenThousand)},
      {100'000'000, std::move(texts.hundredMillion)},
      {1'000'000'000'000, std::move(texts.trillion)},
  }};
  return app_core::NumUtils::format(value, _options.withSymbol, _options.floatDigits,
                                    {.isIntegerUnit = _options.isIntegerUnit,
                                     .keepTailZero = _options.keepTailZero,
                                     .units = app_core::NumUnitTable(units),
                                     .after = after});
}

QString AmountFormatter::format(const std::optional<double>& value, const QWidget* context) const {
  return formatWith(value, context, {});
}

QString AmountFormatter::format(const Decimal& value, const QWidget* context) const {
  return formatWith(value, context, {});
}

UnitAmountFormatter AmountFormatter::volume(bool keepTailZero) {
  return UnitAmountFormatter(Options{.floatDigits = 2, .keepTailZero = keepTailZero}, QStringLiteral("股"));
}

AmountFormatter AmountFormatter::turnover() { return AmountFormatter(Options{.floatDigits = 2, .keepTailZero = true}); }

QString UnitAmountFormatter::format(const std::optional<double>& value, const QWidget* context) const {
  // A present but unusable number (NaN, an infinity) still names its unit: "--股".
  if (value && _unit && !std::isfinite(*value)) return QStringLiteral("--") + *_unit;
  return formatWith(value, context, _unit ? QStringView(*_unit) : QStringView());
}

QString UnitAmountFormatter::format(const Decimal& value, const QWidget* context) const {
  return formatWith(value, context, _unit ? QStringView(*_unit) : QStringView());
}

}  // namespace qorvi::core
