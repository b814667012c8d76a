#include "dynamic_i18n/multi_language_model.h"

#include <cmath>

namespace qorvi::dynamic_i18n {

QString tolerantText(const Json& value) {
  if (value.is_string()) return json::qstr(value);
  if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  if (value.is_number_integer()) {
    return value.is_number_unsigned() ? QString::number(value.get<quint64>()) : QString::number(value.get<qint64>());
  }
  if (value.is_number_float()) return QString::fromStdString(json::dump(value));
  return {};
}

qint64 tolerantInt(const Json& value) {
  if (value.is_number_integer()) return value.is_number_unsigned() ? static_cast<qint64>(value.get<quint64>()) : value.get<qint64>();
  if (value.is_number_float()) {
    const double d = value.get<double>();
    return std::isfinite(d) && std::fabs(d) < 9.2e18 ? static_cast<qint64>(d) : 0;
  }
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_string()) {
    const QString s = json::qstr(value).trimmed();
    bool ok = false;
    const qint64 i = s.toLongLong(&ok);
    if (ok) return i;
    const double d = s.toDouble(&ok);
    if (ok && std::isfinite(d) && std::fabs(d) < 9.2e18) return static_cast<qint64>(d);
  }
  return 0;
}

MultiLanguageModel MultiLanguageModel::fromJson(const Json& json) {
  auto field = [&](const char* key) {
    return json.is_object() && json.contains(key) ? tolerantText(json[key]) : QString();
  };
  return MultiLanguageModel{field("code").toLower(), field("hans"), field("hant"), field("type"), field("us")};
}

Json MultiLanguageModel::toJson() const {
  auto out = [](const std::optional<QString>& v) { return v ? json::str(*v) : Json(); };
  return Json{{"code", out(code)}, {"hans", out(hans)}, {"hant", out(hant)}, {"type", out(type)}, {"us", out(us)}};
}

MultiLanguageModel MultiLanguageModel::tombstone(const QString& code) {
  return MultiLanguageModel{code + kDeletedSuffix.toString(), QString(), QString(), QString(), QString()};
}

QString MultiLanguageModel::name(const QString& countryCode) const {
  const std::optional<QString>* pick = &hant;
  if (countryCode == u"CN") pick = &hans;
  else if (countryCode == u"US") pick = &us;
  return pick->value_or(QString());
}

}  // namespace qorvi::dynamic_i18n
