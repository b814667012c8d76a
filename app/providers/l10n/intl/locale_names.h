// Locale names as the catalogues are registered under them: language, "_" and
// region ("zh_CN"), compared case-sensitively, and the resolution that maps any
// other spelling ("zh-hk", "zh_Hant_HK") onto a registered name.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QLocale;

namespace qorvi::l10n {

// "C" -> "en_ISO"; names of at most 4 characters unchanged; otherwise the
// separator at index 2 or 3 becomes "_" and a region shorter than 4 characters
// is upper-cased (zh-hk -> zh_HK; zh_Hant_HK unchanged).
[[nodiscard]] QString canonicalizedLocale(const QString& name);
// Language and region of a name with a script subtag (zh_Hant_HK -> zh_HK);
// other names unchanged.
[[nodiscard]] QString languageAndRegionOnly(const QString& name);
// The language alone, lower-cased (zh_TW -> zh).
[[nodiscard]] QString shortLocale(const QString& name);
// The legacy alias of a language (iw/he, fil/tl, id/in, no/nb); others unchanged.
[[nodiscard]] QString deprecatedLocale(const QString& name);

// The first candidate that `exists` accepts: the name, its canonical form, its
// language-and-region form, its language, the legacy aliases, "fallback";
// otherwise `onFailure` of the name (nullopt when none is given).
[[nodiscard]] std::optional<QString> verifiedLocale(
    const QString& name, const std::function<bool(const QString&)>& exists,
    const std::function<std::optional<QString>(const QString&)>& onFailure = {});

// The name of a locale as L10n.load uses it: language, then "_" and the script
// when there is one, then "_" and the country when there is one.
[[nodiscard]] QString localeNameOf(const QLocale& locale);

}  // namespace qorvi::l10n
