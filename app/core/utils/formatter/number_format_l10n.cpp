#include "app/core/utils/formatter/number_format_l10n.h"

namespace qorvi::core {

AmountUnitTexts amountUnitTexts(const QWidget* /*context*/) {
  return {QStringLiteral("万"), QStringLiteral("亿"), QStringLiteral("万亿")};
}

QString currentLocaleCountryCode() { return QStringLiteral("CN"); }

}  // namespace qorvi::core
