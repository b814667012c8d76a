#include "app/module/_main/pages/market/rank_record_fields.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace qorvi::module::main2::market::rank_fields {

namespace {

const Json* entry(const Json& map, std::string_view key) {
  if (!map.is_object()) throw std::invalid_argument("row is not a map");
  const auto it = map.find(std::string(key));
  if (it == map.end() || it->is_null()) return nullptr;
  return &*it;
}

[[noreturn]] void wrongKind(std::string_view key) {
  throw std::invalid_argument("field " + std::string(key) + " has the wrong kind");
}

}  // namespace

std::optional<double> real(const Json& map, std::string_view key) {
  const Json* v = entry(map, key);
  if (!v) return std::nullopt;
  if (!v->is_number()) wrongKind(key);
  return v->get<double>();
}

std::optional<QString> text(const Json& map, std::string_view key) {
  const Json* v = entry(map, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) wrongKind(key);
  return QString::fromStdString(v->get<std::string>());
}

QString requiredText(const Json& map, std::string_view key) {
  auto v = text(map, key);
  if (!v) throw std::invalid_argument("field " + std::string(key) + " is required");
  return *v;
}

QDateTime requiredDateTime(const Json& map, std::string_view key) {
  const QString raw = requiredText(map, key);
  QDateTime parsed = QDateTime::fromString(raw, Qt::ISODateWithMs);
  if (!parsed.isValid()) parsed = QDateTime::fromString(raw, Qt::ISODate);
  if (!parsed.isValid()) {
    const QDate day = QDate::fromString(raw, Qt::ISODate);
    if (day.isValid()) parsed = QDateTime(day, QTime(0, 0));
  }
  if (!parsed.isValid()) throw std::invalid_argument("field " + std::string(key) + " is no date-time");
  return parsed;
}

Json number(const std::optional<double>& value) {
  if (!value) return nullptr;
  const double v = *value;
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.0e15) return static_cast<std::int64_t>(v);
  return v;
}

Json realJson(const std::optional<double>& value) {
  if (!value) return nullptr;
  return *value;
}

Json textJson(const std::optional<QString>& value) {
  if (!value) return nullptr;
  return value->toStdString();
}

Json isoJson(const std::optional<QDateTime>& value) {
  if (!value || !value->isValid()) return nullptr;
  return value->toString(Qt::ISODateWithMs).toStdString();
}

QString dateText(const QDate& date) {
  return QStringLiteral("%1-%2-%3")
      .arg(date.year(), 4, 10, QLatin1Char('0'))
      .arg(date.month(), 2, 10, QLatin1Char('0'))
      .arg(date.day(), 2, 10, QLatin1Char('0'));
}

}  // namespace qorvi::module::main2::market::rank_fields
