#include "app/module/utils/profiles/basic_info.h"

#include "app/core/utils/date_time_utils.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace qorvi::module::profiles {

namespace {

[[noreturn]] void basicInfoTypeError(const char* key, const char* expected) {
  throw std::invalid_argument(std::string("BasicInfo.") + key + ": expected " + expected);
}

void readField(const Json& map, const char* key, basic_info_field::Text& out) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return;
  if (!it->is_string()) basicInfoTypeError(key, "a string");
  out = QString::fromStdString(it->get_ref<const std::string&>());
}

void readField(const Json& map, const char* key, basic_info_field::Number& out) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return;
  if (!it->is_number()) basicInfoTypeError(key, "a number");
  out = it->get<double>();
}

void readField(const Json& map, const char* key, basic_info_field::Integer& out) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return;
  if (!it->is_number_integer()) basicInfoTypeError(key, "an integer");
  out = it->get<std::int64_t>();
}

// _parseDate: ISO-8601 date or date-time text; anything else fails the read.
void readField(const Json& map, const char* key, basic_info_field::Date& out) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return;
  if (!it->is_string()) basicInfoTypeError(key, "a date text");
  out = core::parseIso8601(QString::fromStdString(it->get_ref<const std::string&>()));
  if (!out) basicInfoTypeError(key, "an ISO-8601 date");
}

Json writeField(const basic_info_field::Text& v) { return v ? json::str(*v) : Json(); }
Json writeField(const basic_info_field::Number& v) { return v ? Json(*v) : Json(); }
Json writeField(const basic_info_field::Integer& v) { return v ? Json(*v) : Json(); }

// _dateToString: "yyyy-MM-dd" with a four-digit year, "--" when absent.
Json writeField(const basic_info_field::Date& v) {
  if (!v) return Json("--");
  const QDate date = v->date();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year(), date.month(), date.day());
  return Json(std::string(text));
}

}  // namespace

BasicInfo BasicInfo::fromJson(const Json& map) {
  if (!map.is_object()) throw std::invalid_argument("BasicInfo: not an object");
  BasicInfo out;
#define QORVI_BASIC_INFO_READ(kind, name) readField(map, #name, out.name);
  QORVI_BASIC_INFO_FIELDS(QORVI_BASIC_INFO_READ)
#undef QORVI_BASIC_INFO_READ
  return out;
}

Json BasicInfo::toJson() const {
  Json out = Json::object();
#define QORVI_BASIC_INFO_WRITE(kind, name) out[#name] = writeField(name);
  QORVI_BASIC_INFO_FIELDS(QORVI_BASIC_INFO_WRITE)
#undef QORVI_BASIC_INFO_WRITE
  return out;
}

}  // namespace qorvi::module::profiles
