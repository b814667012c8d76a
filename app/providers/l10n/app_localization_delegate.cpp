#include "app/providers/l10n/app_localization_delegate.h"

namespace qorvi::l10n {

const QList<QLocale>& AppLocalizationDelegate::supportedLocales() {
  static const QList<QLocale> locales = {QLocale(QLocale::Chinese, QLocale::China),
                                         QLocale(QLocale::English, QLocale::UnitedStates),
                                         QLocale(QLocale::Chinese, QLocale::HongKong)};
  return locales;
}

bool AppLocalizationDelegate::isSupported(const QLocale& locale) const {
  for (const QLocale& l : supportedLocales()) {
    if (l.language() == locale.language()) {
      return true;
    }
  }
  return false;
}

}  // namespace qorvi::l10n
