// Small helpers of the models' JSON forms: optional values to JSON (absent as
// null) and lenient reads in the kinds the models keep.
#pragma once

#include "app/core/utils/safe_convert.h"
#include "json/json.h"

#include <QString>
#include <optional>
#include <string_view>

namespace qorvi::quote::model_json {

[[nodiscard]] inline Json of(const QString& v) { return v.toStdString(); }
[[nodiscard]] inline Json of(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(); }
[[nodiscard]] inline Json of(const std::optional<double>& v) { return v ? Json(*v) : Json(); }
[[nodiscard]] inline Json of(const std::optional<qint64>& v) {
  return v ? Json(static_cast<std::int64_t>(*v)) : Json();
}
[[nodiscard]] inline Json of(double v) { return v; }
[[nodiscard]] inline Json of(qint64 v) { return static_cast<std::int64_t>(v); }

[[nodiscard]] inline std::optional<qint64> toQint64(std::optional<std::int64_t> v) {
  return v ? std::optional<qint64>(static_cast<qint64>(*v)) : std::nullopt;
}

// Lenient readers (absent when missing, null or not convertible).
[[nodiscard]] inline std::optional<QString> text(const Json& map, std::string_view key) {
  return core::JsonSafeConvert(map).getStringOrNull(key);
}
[[nodiscard]] inline std::optional<double> real(const Json& map, std::string_view key) {
  return core::JsonSafeConvert(map).getDoubleOrNull(key);
}
[[nodiscard]] inline std::optional<qint64> integer(const Json& map, std::string_view key) {
  return toQint64(core::JsonSafeConvert(map).getIntOrNull(key));
}

// The list under `key` when it is one; nullptr otherwise.
[[nodiscard]] inline const Json* list(const Json& map, std::string_view key) {
  return core::JsonSafeConvert(map).getListOrNull(key);
}

}  // namespace qorvi::quote::model_json
