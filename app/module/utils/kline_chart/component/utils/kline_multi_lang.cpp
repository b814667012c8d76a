#include "app/module/utils/kline_chart/component/utils/kline_multi_lang.h"

namespace qorvi::kline {

KLineMultiLang KLineMultiLang::get(QStringView languageCode, QStringView countryCode) {
  if (languageCode == u"zh" && countryCode == u"CN") return CNLang();
  if (languageCode == u"en" && countryCode == u"US") return ENLang();
  return HKLang();
}

KLineMultiLang KLineMultiLang::get(QStringView localeName) {
  // language[_Script][_COUNTRY]: the country is the last part after the language, unless that is a script.
  const auto isSeparator = [](QChar c) { return c == u'_' || c == u'-'; };
  qsizetype first = 0;
  while (first < localeName.size() && !isSeparator(localeName[first])) ++first;
  const QStringView language = localeName.left(first);
  if (first >= localeName.size()) return get(language, QStringView());
  qsizetype last = localeName.size();
  while (last > first && !isSeparator(localeName[last - 1])) --last;
  const QStringView country = localeName.mid(last);
  return get(language, country.size() == 4 ? QStringView() : country);
}

QString KLineMultiLang::close() const {
  return _kind == Kind::HK ? QStringLiteral("收盤") : QStringLiteral("收盘");
}

}  // namespace qorvi::kline
