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

int MultiLanguageModel::fieldIndex(std::string_view key) {
  if (key.size() == 2) return key == "us" ? 4 : -1;
  if (key.size() != 4) return -1;
  if (key == "code") return 0;
  if (key == "hans") return 1;
  if (key == "hant") return 2;
  if (key == "type") return 3;
  return -1;
}

std::optional<QString>& MultiLanguageModel::field(int index) {
  switch (index) {
  case 0:
    return code;
  case 1:
    return hans;
  case 2:
    return hant;
  case 3:
    return type;
  default:
    return us;
  }
}

MultiLanguageModel MultiLanguageModel::fromJson(const Json& json) {
  MultiLanguageModel m = blank();
  if (!json.is_object()) return m;
  // One pass over the members (a look-up in the ordered object scans it);
  // the first member of a name counts, as a look-up would find it.
  unsigned seen = 0;
  for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
    const int index = fieldIndex(key);
    if (index < 0 || (seen & (1u << index)) != 0) continue;
    seen |= 1u << index;
    m.field(index) = tolerantText(value);
  }
  m.code = std::move(*m.code).toLower();
  return m;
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
