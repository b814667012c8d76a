// Localised texts and locale facts the number formatters read. The catalogues
// of the localisation layer answer behind these functions; until they are
// wired in, the texts are those of the default locale zh_CN.
#pragma once

#include <QString>

class QWidget;

namespace qorvi::core {

// Unit words of shortened money amounts (keys amountFormat_unit_money_*).
struct AmountUnitTexts {
  QString tenThousand;     // "万"
  QString hundredMillion;  // "亿"
  QString trillion;        // "万亿"
};

// The unit words of the screen's localisation, or the application-wide one
// when no screen is given.
[[nodiscard]] AmountUnitTexts amountUnitTexts(const QWidget* context = nullptr);

// Country code of the current display locale ("CN", "HK", "US", ...; empty
// when the locale names none).
[[nodiscard]] QString currentLocaleCountryCode();

}  // namespace qorvi::core
