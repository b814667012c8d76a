#include "app/core/utils/formatter/number_format_l10n.h"

namespace qorvi::core {

namespace {

NumberFormatL10n& slot() {
  static NumberFormatL10n lookups;
  return lookups;
}

}  // namespace

const NumberFormatL10n& NumberFormatL10n::installed() { return slot(); }

void NumberFormatL10n::install(NumberFormatL10n lookups) { slot() = std::move(lookups); }

AmountUnitTexts amountUnitTexts(const QWidget* context) {
  if (const auto& lookup = slot().amountUnitTexts) return lookup(context);
  return {QStringLiteral("万"), QStringLiteral("亿"), QStringLiteral("万亿")};
}

QString currentLocaleCountryCode() {
  if (const auto& lookup = slot().countryCode) return lookup();
  return QStringLiteral("CN");
}

}  // namespace qorvi::core
