#include "app/config/statistic/event_description.h"

#include <charconv>
#include <cmath>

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

Json jsonList(const QStringList& items) {
  Json list = Json::array();
  for (const QString& item : items) {
    list.push_back(json::str(item));
  }
  return list;
}

QString realText(double value) {
  if (!std::isfinite(value)) {
    return std::isnan(value) ? QStringLiteral("NaN") : (value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
  }
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  QString text = QString::fromLatin1(buffer, end - buffer);
  if (!text.contains(u'.') && !text.contains(u'e')) {
    text += QStringLiteral(".0");
  }
  return text;
}

}  // namespace qorvi::config::statistic::desc
