// The reading kinds of the trade records, over the shared tolerant readers.
// Strict kinds throw std::runtime_error naming the key; the record (and the
// request or window reading it) then fails as a whole.
#pragma once

#include "app/core/utils/safe_convert.h"
#include "app/providers/models/json_fields.h"
#include "json/json.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <string>

namespace qorvi::providers::trade_json {

inline void requireObject(const Json& json, const char* record) {
  if (!json.is_object()) throw std::runtime_error(std::string(record) + ": not a map");
}

// A number (integer or real), or none when absent or null.
inline std::optional<double> strictReal(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_number()) throw std::runtime_error(std::string(key) + " is not a number");
  return it->get<double>();
}

inline double strictZero(const Json& json, const char* key) { return strictReal(json, key).value_or(0.0); }

inline std::optional<QString> strictText(const Json& json, const char* key) { return fields::text(json, key); }

inline double lenient(const Json& json, const char* key) { return core::asDouble(json, key); }

inline std::optional<double> lenientOrNone(const Json& json, const char* key) {
  return core::JsonSafeConvert(json).getDoubleOrNull(key);
}

inline std::optional<QString> lenientText(const Json& json, const char* key) {
  return core::asTOrNull<QString>(json, key);
}

inline QString textOrDash(const Json& json, const char* key) {
  return core::asString(json, key, QStringLiteral("--"));
}

// A list of records; missing or not a list gives an empty list.
template <class T>
std::vector<T> listOf(const Json& json, const char* key) {
  std::vector<T> out;
  const auto it = json.find(key);
  if (it == json.end() || !it->is_array()) return out;
  out.reserve(it->size());
  for (const Json& element : *it) out.push_back(T::fromJson(element));
  return out;
}

template <class T>
Json listJson(const std::vector<T>& list) {
  Json out = Json::array();
  for (const T& element : list) out.push_back(element.toJson());
  return out;
}

inline Json orNull(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }
inline Json orNull(const std::optional<QString>& v) { return v ? json::str(*v) : Json(nullptr); }
inline Json orNull(const std::optional<qint64>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace qorvi::providers::trade_json
