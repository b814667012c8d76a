#include "app/core/utils/formatter/number_formatter.h"

#include "app/core/utils/formatter/number_format_l10n.h"
#include "app_core/utils/num_utils.h"

#include <array>
#include <cmath>

namespace qorvi::core {

namespace {

app_core::NumUnitTable unitsOf(LargeShortType type) {
  static const std::array<app_core::NumUnit, 2> kWanZh{{{10'000, QStringLiteral("万")}, {100'000'000, QStringLiteral("亿")}}};
  static const std::array<app_core::NumUnit, 2> kWanCa{{{10'000, QStringLiteral("萬")}, {100'000'000, QStringLiteral("億")}}};
  static const std::array<app_core::NumUnit, 2> kKilo{{{1'000, QStringLiteral("K")}, {1'000'000, QStringLiteral("M")}}};
  switch (type) {
    case LargeShortType::WAN_ca:
      return kWanCa;
    case LargeShortType::K:
      return kKilo;
    case LargeShortType::WAN_zh:
      break;
  }
  return kWanZh;
}

}  // namespace

QString formatNum(std::optional<double> value, const FormatNumOptions& options) {
  if (!value || !std::isfinite(*value)) return options.elseString.value_or(QStringLiteral("--"));
  return formatNum(*Decimal::fromDouble(*value), options);
}

QString formatNum(const Decimal& value, const FormatNumOptions& options) {
  const bool percentMode = options.percent && !options.largeShort;
  QStringView before;
  QStringView after = percentMode ? QStringView(u"%") : QStringView();
  // With both a symbol and "%" after the number the texts are joined first.
  QString trailing;
  if (options.symbol) {
    if (options.prefixSymbol) {
      before = *options.symbol;
    } else if (percentMode) {
      trailing = QStringLiteral("%") + *options.symbol;
      after = trailing;
    } else {
      after = *options.symbol;
    }
  }
  app_core::NumFormatOptions numOptions{.groupSeparator = options.thousands,
                                        .keepTailZero = true,
                                        .powerOfTen = percentMode && options.hundredfoldValue ? -2 : 0,
                                        .before = before,
                                        .after = after};
  if (options.largeShort) numOptions.units = unitsOf(largeShortTypeForCountry(currentLocaleCountryCode()));
  return app_core::NumUtils::format(value, options.signPrefix, options.fractionDigits, numOptions);
}

QString DoubleFormatter::format(double value) { return format(value, Options{}); }

namespace {

FormatNumOptions doubleFormatterOptions(const DoubleFormatter::Options& options) {
  return {.fractionDigits = 2,
          .hundredfoldValue = options.hundredfoldValue,
          .largeShort = false,
          .percent = options.percent,
          .prefixSymbol = options.prefixSymbol,
          .signPrefix = false,
          .symbol = options.symbol,
          .thousands = true};
}

}  // namespace

QString DoubleFormatter::format(double value, const Options& options) {
  return formatNum(value, doubleFormatterOptions(options));
}

QString DoubleFormatter::format(const Decimal& value) { return format(value, Options{}); }

QString DoubleFormatter::format(const Decimal& value, const Options& options) {
  return formatNum(value, doubleFormatterOptions(options));
}

}  // namespace qorvi::core
