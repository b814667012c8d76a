#include "app/module/utils/finance/statements/statement_record.h"

#include "app/core/utils/date_time_utils.h"
#include "app/module/utils/finance/statements/statement_record_impl.h"

#include <QRegularExpression>
#include <cstdio>
#include <limits>
#include <string>

namespace qorvi::module::finance::statement_field {

namespace {

[[noreturn]] void typeError(std::string_view key, const char* expected, const Json& v) {
  throw StatementDecodeError(std::string(key) + ": expected " + expected + ", got " + v.type_name());
}

}  // namespace

void readText(const Json& v, std::string_view key, Text& out) {
  if (v.is_null()) return;
  if (!v.is_string()) typeError(key, "a string", v);
  out = QString::fromStdString(v.get_ref<const std::string&>());
}

void readNumber(const Json& v, std::string_view key, Number& out) {
  switch (v.type()) {
    case Json::value_t::null:
      return;
    case Json::value_t::number_float:
      out = v.get<double>();
      return;
    case Json::value_t::number_integer:
      out = static_cast<double>(v.get<std::int64_t>());
      return;
    case Json::value_t::number_unsigned:
      out = static_cast<double>(v.get<std::uint64_t>());
      return;
    default:
      typeError(key, "a number", v);
  }
}

void readInteger(const Json& v, std::string_view key, Integer& out) {
  if (v.is_null()) return;
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    out = v.get<std::int64_t>();
    return;
  }
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    out = static_cast<std::int64_t>(v.get<std::uint64_t>());
    return;
  }
  typeError(key, "an integer", v);
}

void readDate(const Json& v, std::string_view key, Date& out) {
  if (!v.is_string()) typeError(key, "a date text", v);
  const QString text = QString::fromStdString(v.get_ref<const std::string&>());
  out = parseIsoDate(text);
  if (!out) throw StatementDecodeError(std::string(key) + ": not an ISO-8601 date: " + v.get_ref<const std::string&>());
}

void readAny(const Json& v, std::string_view, Any& out) {
  if (!v.is_null()) out = v;
}

Json writeText(const Text& v) { return v ? json::str(*v) : Json(); }
Json writeNumber(const Number& v) { return v ? Json(*v) : Json(); }
Json writeInteger(const Integer& v) { return v ? Json(*v) : Json(); }
Json writeAny(const Any& v) { return v ? *v : Json(); }

Json writeDate(const Date& v) {
  if (!v) return Json();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", v->year(), v->month(), v->day());
  return Json(std::string(text));
}

std::optional<QDate> parseIsoDate(QStringView text) {
  // The landed reading normalises out-of-range fields (month 13 becomes the
  // next January); a report date with such fields is refused instead.
  static const QRegularExpression leading(QStringLiteral(R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"));
  const QString whole = text.toString();
  const QRegularExpressionMatch m = leading.match(whole);
  if (!m.hasMatch() || !QDate::isValid(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())) {
    return std::nullopt;
  }
  const std::optional<QDateTime> moment = core::parseIso8601(whole);
  if (!moment) return std::nullopt;
  // Without a zone a local date as written; with one the UTC date.
  return moment->date();
}

KeyIndex makeKeyIndex(const std::vector<std::string_view>& keys) {
  KeyIndex index;
  index.reserve(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) index.emplace(keys[i], static_cast<int>(i));
  return index;
}

}  // namespace qorvi::module::finance::statement_field
