// The reading kinds of the trade records, over the shared tolerant
// converters. Strict kinds throw std::runtime_error naming the key; the record
// (and the request or window reading it) then fails as a whole.
//
// Records are read and written by the thousand (a share of a whole account),
// so keys are looked up from where the previous one was found (the written
// order is the usual order) and written without the duplicate search of
// operator[].
#pragma once

#include "app/providers/models/json_fields.h"
#include "json/json.h"
#include "safe_convert/element_converters.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qorvi::providers::trade_json {

inline void requireObject(const Json& json, const char* record) {
  if (!json.is_object()) throw std::runtime_error(std::string(record) + ": not a map");
}

class Reader final {
public:
  Reader(const Json& json, const char* record) {
    requireObject(json, record);
    _object = &json.get_ref<const Json::object_t&>();
  }

  // The value under the key; null pointer when absent.
  [[nodiscard]] const Json* entry(std::string_view key) {
    const std::size_t n = _object->size();
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t at = _next + i;
      if (at >= n) at -= n;
      const auto& item = *(_object->begin() + static_cast<std::ptrdiff_t>(at));
      if (item.first == key) {
        _next = at + 1;
        return &item.second;
      }
    }
    return nullptr;
  }
  // Absent or null: null pointer.
  [[nodiscard]] const Json* present(std::string_view key) {
    const Json* v = entry(key);
    return v && !v->is_null() ? v : nullptr;
  }

  // A number (integer or real), or none when absent or null.
  [[nodiscard]] std::optional<double> strictReal(const char* key) {
    const Json* v = present(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) throw std::runtime_error(std::string(key) + " is not a number");
    return v->get<double>();
  }
  [[nodiscard]] double strictZero(const char* key) { return strictReal(key).value_or(0.0); }
  [[nodiscard]] std::optional<QString> strictText(const char* key) {
    const Json* v = present(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) throw std::runtime_error(std::string(key) + " is not a text");
    return json::qstr(*v);
  }
  // A number, a flag as 1 or 0, or a numeric text; 0.0 otherwise.
  [[nodiscard]] double lenient(const char* key) { return lenientOrNone(key).value_or(0.0); }
  [[nodiscard]] std::optional<double> lenientOrNone(const char* key) {
    const Json* v = present(key);
    return v ? safe_convert::doubleNullableConvert(*v) : std::nullopt;
  }
  [[nodiscard]] std::optional<qint64> lenientInt(const char* key) {
    const Json* v = present(key);
    return v ? safe_convert::intNullableConvert(*v) : std::nullopt;
  }
  // The value as text (numbers and flags as their text); none when absent or null.
  [[nodiscard]] std::optional<QString> lenientText(const char* key) {
    const Json* v = present(key);
    if (!v) return std::nullopt;
    if (v->is_string()) return json::qstr(*v);
    return safe_convert::stringNullableConvert(*v);
  }
  // Text, or `fallback` when absent, null, a list or a map.
  [[nodiscard]] QString text(const char* key, const QString& fallback = QString()) {
    const Json* v = present(key);
    if (!v) return fallback;
    if (v->is_string()) return json::qstr(*v);
    return safe_convert::stringNullableConvert(*v).value_or(fallback);
  }
  [[nodiscard]] QString textOrDash(const char* key) { return text(key, QStringLiteral("--")); }

  // A list of records; missing or not a list gives an empty list.
  template <class T>
  [[nodiscard]] std::vector<T> listOf(const char* key) {
    std::vector<T> out;
    const Json* list = present(key);
    if (!list || !list->is_array()) return out;
    out.reserve(list->size());
    for (const Json& element : *list) out.push_back(T::fromJson(element));
    return out;
  }

private:
  const Json::object_t* _object = nullptr;
  std::size_t _next = 0;
};

class Writer final {
public:
  explicit Writer(std::size_t keys) : _json(Json::object()) {
    _object = &_json.get_ref<Json::object_t&>();
    _object->reserve(keys);
  }
  // Each key is put once.
  void put(const char* key, Json value) { _object->emplace_back(key, std::move(value)); }
  [[nodiscard]] Json take() { return std::move(_json); }

private:
  Json _json;
  Json::object_t* _object;
};

template <class T>
Json listJson(const std::vector<T>& list) {
  Json out = Json::array();
  out.get_ref<Json::array_t&>().reserve(list.size());
  for (const T& element : list) out.push_back(element.toJson());
  return out;
}

inline Json orNull(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }
inline Json orNull(const std::optional<QString>& v) { return v ? json::str(*v) : Json(nullptr); }
inline Json orNull(const std::optional<qint64>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace qorvi::providers::trade_json
