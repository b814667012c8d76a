// Tolerant readers of the JSON the broker and market-data services send: a
// default or nothing instead of a failure. A map that is not a JSON object
// (null included) reads as absent.
#pragma once

#include "json/json.h"
#include "safe_convert/element_converters.h"
#include "safe_convert/generic_converters.h"

#include <QString>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace qorvi::core {

using JsonMap = safe_convert::JsonMap;
using JsonList = safe_convert::JsonList;

// Common rule to integer; the default when absent, null or not convertible.
[[nodiscard]] std::int64_t asInt(const Json& map, std::string_view key, std::int64_t defaultValue = 0);
// Common rule to real (a text by the real reading only); 0.0 otherwise.
[[nodiscard]] double asDouble(const Json& map, std::string_view key);
// Common rule to text; the default when absent, null, a list or a map.
[[nodiscard]] QString asString(const Json& map, std::string_view key, const QString& defaultValue = QString());
// Common rule to boolean; false otherwise ("0", "false", "yes" and lists included).
[[nodiscard]] bool asBool(const Json& map, std::string_view key);
// The map under the key (a copy), or a new empty map.
[[nodiscard]] Json asMap(const Json& map, std::string_view key);
// The list under the key, else the default, else a new empty list.
[[nodiscard]] Json asList(const Json& map, std::string_view key, const std::optional<Json>& defaultValue = std::nullopt);

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
struct IsOrderedMap : std::false_type {};
template <typename K, typename V>
struct IsOrderedMap<safe_convert::OrderedMap<K, V>> : std::true_type {};

// Whether a JSON value already is of kind T (so it is returned as it is).
template <typename T>
bool isKind(const Json& value) {
  if constexpr (std::is_same_v<T, Json>) return true;
  else if constexpr (std::is_same_v<T, bool>) return value.is_boolean();
  else if constexpr (std::is_integral_v<T>) return value.is_number_integer();
  else if constexpr (std::is_floating_point_v<T>) return value.is_number_float();
  else if constexpr (std::is_same_v<T, QString> || std::is_same_v<T, std::string>) return value.is_string();
  else if constexpr (std::is_same_v<T, JsonMap>) return value.is_object();
  else if constexpr (std::is_same_v<T, JsonList>) return value.is_array();
  else return false;
}

template <typename T>
std::optional<T> fromInt64(std::optional<std::int64_t> v) {
  if (!v || !std::in_range<T>(*v)) return std::nullopt;
  return static_cast<T>(*v);
}

// The rules of asTOrNull past the "nothing" and "already a T" checks.
std::optional<std::int64_t> genericInt(const Json& value);
std::optional<double> genericReal(const Json& value);
QString genericText(const Json& value);
std::optional<bool> genericBool(const Json& value);

template <typename T>
std::optional<T> valueAs(const Json& value) {
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    return fromInt64<T>(safe_convert::jsonInteger(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(value.get<double>());
  } else if constexpr (std::is_same_v<T, QString>) {
    return QString::fromStdString(value.get_ref<const std::string&>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value.get<std::string>();
  } else if constexpr (std::is_same_v<T, JsonMap>) {
    return value.get_ref<const JsonMap&>();
  } else if constexpr (std::is_same_v<T, JsonList>) {
    return value.get_ref<const JsonList&>();
  } else {
    return std::nullopt;
  }
}

// Conversion of a present, non-null value that is not already a T.
// `fallback` is the result of a failed conversion for the scalar kinds;
// container kinds give a new empty container when `emptyContainers` is set
// (map readers) and nothing otherwise (bare values).
template <typename T>
std::optional<T> convertOther(const Json& value, const std::optional<T>& fallback, bool emptyContainers) {
  if constexpr (std::is_same_v<T, bool>) {
    if (const auto b = genericBool(value); b.has_value()) return std::optional<T>(*b);
    return fallback;
  } else if constexpr (std::is_integral_v<T>) {
    if (const auto i = fromInt64<T>(genericInt(value)); i.has_value()) return i;
    return fallback;
  } else if constexpr (std::is_floating_point_v<T>) {
    const auto d = genericReal(value);
    return d ? std::optional<T>(static_cast<T>(*d)) : fallback;
  } else if constexpr (std::is_same_v<T, QString>) {
    return genericText(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return genericText(value).toStdString();
  } else if constexpr (std::is_same_v<T, JsonMap> || std::is_same_v<T, JsonList> || IsVector<T>::value ||
                       IsOrderedMap<T>::value) {
    if (emptyContainers) return T{};
    return std::nullopt;
  } else {
    return fallback;
  }
}

template <typename T>
constexpr std::optional<T> zeroOf() {
  if constexpr (std::is_arithmetic_v<T>) return T{};
  else return std::nullopt;
}

}  // namespace detail

// The value under `key` as a T. A missing key or null gives `defaultValue`; a
// value that already is a T is returned; otherwise integers, reals, texts and
// booleans are converted (texts: "true" exactly for booleans; integer then
// real reading for integers; real then integer reading for reals), a failure
// giving `defaultValue` or the kind's zero; a list or map kind gives a new
// empty container; any other kind gives `defaultValue`.
template <typename T>
[[nodiscard]] std::optional<T> asTOrNull(const Json& map, std::string_view key,
                                         const std::optional<T>& defaultValue = std::nullopt) {
  const Json* entry = safe_convert::entryOf(map, key);
  if (!entry || entry->is_null()) return defaultValue;
  if (detail::isKind<T>(*entry)) {
    if (auto v = detail::valueAs<T>(*entry)) return v;
  }
  const std::optional<T> fallback = defaultValue ? defaultValue : detail::zeroOf<T>();
  if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, QString> || std::is_same_v<T, std::string>) {
    return detail::convertOther<T>(*entry, fallback, true);
  } else {
    return detail::convertOther<T>(*entry, defaultValue, true);
  }
}

// asTOrNull with a default, never nothing.
template <typename T>
[[nodiscard]] T asT(const Json& map, std::string_view key, const T& defaultValue) {
  auto v = asTOrNull<T>(map, key, defaultValue);
  return v ? std::move(*v) : defaultValue;
}

// The rules of asTOrNull for a bare value, with nothing in place of every
// default: failures, lists and maps give nothing.
template <typename T>
[[nodiscard]] std::optional<T> asTOrNull4Value(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (detail::isKind<T>(value)) {
    if (auto v = detail::valueAs<T>(value)) return v;
  }
  return detail::convertOther<T>(value, std::nullopt, false);
}

// Readers of one entry of a present map; each tests that the key is present.
class JsonSafeConvert final {
public:
  explicit JsonSafeConvert(const Json& map) : _map(map) {}

  [[nodiscard]] std::optional<std::int64_t> getIntOrNull(std::string_view key) const;
  [[nodiscard]] std::int64_t getInt(std::string_view key) const { return getIntOrNull(key).value_or(0); }
  [[nodiscard]] std::optional<double> getDoubleOrNull(std::string_view key) const;
  [[nodiscard]] double getDouble(std::string_view key) const { return getDoubleOrNull(key).value_or(0.0); }
  [[nodiscard]] std::optional<QString> getStringOrNull(std::string_view key) const;
  [[nodiscard]] QString getString(std::string_view key, const QString& defaultValue = QString()) const {
    return getStringOrNull(key).value_or(defaultValue);
  }
  [[nodiscard]] std::optional<bool> getBoolOrNull(std::string_view key) const;
  [[nodiscard]] bool getBool(std::string_view key, bool defaultValue = false) const {
    return getBoolOrNull(key).value_or(defaultValue);
  }
  // The entry itself when it is a map or list; null pointer otherwise.
  [[nodiscard]] const Json* getMapOrNull(std::string_view key) const;
  [[nodiscard]] const Json* getListOrNull(std::string_view key) const;
  // The entry, or a shared empty map or list that nobody can change.
  [[nodiscard]] const Json& getMap(std::string_view key) const;
  [[nodiscard]] const Json& getList(std::string_view key) const;

private:
  const Json& _map;
};

}  // namespace qorvi::core
