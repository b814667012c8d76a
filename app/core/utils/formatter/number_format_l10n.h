// Localised texts and locale facts the number formatters read. The catalogues
// live in the localisation layer above this one, so the application's root
// installs the lookups at start-up; until then the texts are those of the
// default locale zh_CN.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace qorvi::core {

// Unit words of shortened money amounts (keys amountFormat_unit_money_*).
struct AmountUnitTexts {
  QString tenThousand;     // "万"
  QString hundredMillion;  // "亿"
  QString trillion;        // "万亿"
};

// What the localisation layer answers behind the functions below.
struct NumberFormatL10n {
  // The unit words of the screen's localisation, or the application's when
  // the screen is null.
  std::function<AmountUnitTexts(const QWidget* context)> amountUnitTexts;
  // Country code of the current locale.
  std::function<QString()> countryCode;

  [[nodiscard]] static const NumberFormatL10n& installed();
  static void install(NumberFormatL10n lookups);
};

// The unit words of the screen's localisation, or the application-wide one
// when no screen is given.
[[nodiscard]] AmountUnitTexts amountUnitTexts(const QWidget* context = nullptr);

// Country code of the current display locale ("CN", "HK", "US", ...; empty
// when the locale names none).
[[nodiscard]] QString currentLocaleCountryCode();

}  // namespace qorvi::core
