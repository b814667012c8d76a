#include "app/config/statistic/event_description.h"


namespace qorvi::config::statistic::desc {

QString boolText(bool value, const char* whenTrue, const char* whenFalse) {
  return QString::fromUtf8(value ? whenTrue : whenFalse);
}

QString listText(const QStringList& items) { return u'[' + items.join(QStringLiteral(", ")) + u']'; }

QString mapText(const std::vector<std::pair<QString, QString>>& entries) {
  QStringList parts;
  parts.reserve(static_cast<qsizetype>(entries.size()));
  for (const auto& [key, value] : entries) {
    parts.append(key + QStringLiteral(": ") + value);
  }
  return u'{' + parts.join(QStringLiteral(", ")) + u'}';
}

QString jsonText(const Json& value) { return QString::fromStdString(json::dump(value)); }

QString plainText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_array()) {
    QStringList items;
    for (const Json& item : value) items.append(plainText(item));
    return listText(items);
  }
  if (value.is_object()) {
    std::vector<std::pair<QString, QString>> entries;
    for (const auto& [key, item] : value.items()) entries.emplace_back(QString::fromStdString(key), plainText(item));
    return mapText(entries);
  }
  // Numbers, truth values and null read as in JSON (a whole real keeps ".0").
  return jsonText(value);
}

Json jsonList(const QStringList& items) {
  Json list = Json::array();
  for (const QString& item : items) {
    list.push_back(json::str(item));
  }
  return list;
}

}  // namespace qorvi::config::statistic::desc
