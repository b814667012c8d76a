#include "app/providers/l10n/l10n.h"

#include "app/providers/l10n/intl/locale_names.h"
#include "app/providers/l10n/intl/messages_all.h"

#include <QLocale>

namespace qorvi::l10n {

L10n L10n::of(const QWidget*) { return L10n(); }

std::optional<L10n> L10n::maybeOf(const QWidget* context) {
  if (!context) {
    return std::nullopt;
  }
  return L10n();
}

L10n L10n::load(const QLocale& locale) { return load(localeNameOf(locale)); }

L10n L10n::load(const QString& localeName) {
  const QString name = canonicalizedLocale(localeName);
  Intl::instance().initializeMessages(name);
  // Whatever the outcome the locale moves: an unknown one shows the defaults.
  Intl::instance().setDefaultLocale(name);
  return L10n();
}

}  // namespace qorvi::l10n
