// How a window's shell asks for the accessor object of a locale: it supports
// every locale whose language has a catalogue and loads it through L10n::load.
#pragma once

#include "app/providers/l10n/l10n.h"

#include <QList>
#include <QLocale>

namespace qorvi::l10n {

class AppLocalizationDelegate final {
public:
  // zh_CN, en_US, zh_HK, in this order.
  [[nodiscard]] static const QList<QLocale>& supportedLocales();
  // Only the language counts: zh_TW and en_GB are supported, ja_JP is not.
  [[nodiscard]] bool isSupported(const QLocale& locale) const;
  L10n load(const QLocale& locale) const { return L10n::load(locale); }
  [[nodiscard]] bool shouldReload(const AppLocalizationDelegate&) const { return false; }
};

}  // namespace qorvi::l10n
