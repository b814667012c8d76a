// Strict readers of optional record fields: absent or null gives none, a
// value of another kind throws std::runtime_error naming the key.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>
#include <stdexcept>
#include <string>

namespace qorvi::providers::fields {

inline std::optional<QString> text(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::runtime_error(std::string(key) + " is not a text");
  return json::qstr(*it);
}

inline std::optional<bool> boolean(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_boolean()) throw std::runtime_error(std::string(key) + " is not a boolean");
  return it->get<bool>();
}

inline std::optional<qint64> integer(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_number_integer()) throw std::runtime_error(std::string(key) + " is not an integer");
  return it->get<qint64>();
}

template <class T>
Json orNull(const std::optional<T>& value) {
  if (!value) return Json(nullptr);
  if constexpr (std::is_same_v<T, QString>) {
    return json::str(*value);
  } else {
    return Json(*value);
  }
}

}  // namespace qorvi::providers::fields
