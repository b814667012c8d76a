#include "app/providers/l10n/intl/locale_names.h"

#include <QLocale>

namespace qorvi::l10n {

namespace {

bool isSeparator(QChar c) { return c == u'-' || c == u'_'; }

// Index of the language separator: at 2 or 3, else -1.
qsizetype separatorIndex(const QString& name) {
  if (name.size() < 3) return -1;
  if (isSeparator(name[2])) return 2;
  if (name.size() < 4) return -1;
  return isSeparator(name[3]) ? 3 : -1;
}

}  // namespace

QString canonicalizedLocale(const QString& name) {
  if (name == u"C") {
    return QStringLiteral("en_ISO");
  }
  if (name.size() < 5) {
    return name;
  }
  const qsizetype sep = separatorIndex(name);
  if (sep < 0) {
    return name;
  }
  QString region = name.mid(sep + 1);
  if (region.size() <= 3) {
    region = region.toUpper();
  }
  return name.left(sep) + u'_' + region;
}

QString languageAndRegionOnly(const QString& name) {
  if (name.size() < 10) {
    return name;
  }
  const qsizetype sep = separatorIndex(name);
  if (sep < 0) {
    return name;
  }
  QString rest = name.mid(sep + 1);
  if (rest.size() > 4 && isSeparator(rest[4])) {
    rest = rest.mid(5);
  }
  if (rest.size() < 4) {
    rest = rest.toUpper();
  }
  return name.left(sep) + u'_' + rest;
}

QString shortLocale(const QString& name) {
  if (name.size() < 2) {
    return name;
  }
  const qsizetype sep = separatorIndex(name);
  if (sep < 0) {
    return name.size() < 4 ? name.toLower() : name;
  }
  return name.left(sep).toLower();
}

QString deprecatedLocale(const QString& name) {
  static const QHash<QString, QString> aliases = {
      {QStringLiteral("iw"), QStringLiteral("he")},  {QStringLiteral("he"), QStringLiteral("iw")},
      {QStringLiteral("fil"), QStringLiteral("tl")}, {QStringLiteral("tl"), QStringLiteral("fil")},
      {QStringLiteral("id"), QStringLiteral("in")},  {QStringLiteral("in"), QStringLiteral("id")},
      {QStringLiteral("no"), QStringLiteral("nb")},  {QStringLiteral("nb"), QStringLiteral("no")},
  };
  return aliases.value(name, name);
}

std::optional<QString> verifiedLocale(const QString& name, const std::function<bool(const QString&)>& exists,
                                      const std::function<std::optional<QString>(const QString&)>& onFailure) {
  if (exists(name)) {
    return name;
  }
  const QString candidates[] = {
      canonicalizedLocale(name),
      languageAndRegionOnly(name),
      shortLocale(name),
      deprecatedLocale(name),
      deprecatedLocale(shortLocale(name)),
      deprecatedLocale(canonicalizedLocale(name)),
      QStringLiteral("fallback"),
  };
  for (const QString& c : candidates) {
    if (exists(c)) {
      return c;
    }
  }
  if (onFailure) {
    return onFailure(name);
  }
  return std::nullopt;
}

QString localeNameOf(const QLocale& locale) {
  QString name = QLocale::languageToCode(locale.language());
  // Qt fills in the likely script (zh_CN -> Hans); only an explicit one that
  // differs from it belongs to the name.
  const QLocale likely(locale.language(), locale.territory());
  if (locale.script() != QLocale::AnyScript && locale.script() != likely.script()) {
    name += u'_' + QLocale::scriptToCode(locale.script());
  }
  if (locale.territory() != QLocale::AnyTerritory) {
    const QString country = QLocale::territoryToCode(locale.territory());
    if (!country.isEmpty()) {
      name += u'_' + country;
    }
  }
  return name;
}

}  // namespace qorvi::l10n
