// Readers of one entry of a JSON map, and the same conversions applied to a
// bare value. A map that is not a map reads as having no entries.
#pragma once

#include "safe_convert/generic_converters.h"

namespace qorvi::safe_convert {

[[nodiscard]] std::optional<std::int64_t> getIntOrNull(const Json& map, std::string_view key);
[[nodiscard]] std::int64_t getInt(const Json& map, std::string_view key, std::int64_t defaultValue = 0);
// The package's own short form of getInt.
[[nodiscard]] std::int64_t asInt(const Json& map, std::string_view key, std::int64_t defaultValue = 0);

[[nodiscard]] std::optional<QString> getStringOrNull(const Json& map, std::string_view key);
[[nodiscard]] QString getString(const Json& map, std::string_view key);

[[nodiscard]] std::optional<bool> getBoolOrNull(const Json& map, std::string_view key);
[[nodiscard]] bool getBool(const Json& map, std::string_view key);

// Nothing when the entry is absent or null, else mapNullableConvert of it.
template <typename K, typename V>
[[nodiscard]] std::optional<OrderedMap<K, V>> getMapOrNullByType(const Json& map, std::string_view key) {
  const Json* entry = entryOf(map, key);
  if (!entry || entry->is_null()) return std::nullopt;
  return mapNullableConvert<K, V>(*entry);
}

// Text keys and values of any kind (a Json object), or nothing / an empty map.
[[nodiscard]] std::optional<Json> getMapOrNull(const Json& map, std::string_view key);
[[nodiscard]] Json getMap(const Json& map, std::string_view key);

// Nothing when the entry is absent or null; an empty list when it is not a
// list; else listNullableConvert of it.
template <typename T>
[[nodiscard]] std::optional<std::vector<T>> getListOrNullByType(const Json& map, std::string_view key) {
  const Json* entry = entryOf(map, key);
  if (!entry || entry->is_null()) return std::nullopt;
  return listNullableConvert<T>(*entry).value_or(std::vector<T>{});
}

template <typename T>
[[nodiscard]] std::vector<T> getListByType(const Json& map, std::string_view key) {
  return getListOrNullByType<T>(map, key).value_or(std::vector<T>{});
}

// Elements of any kind (a Json array; null elements are left out), or nothing / an empty list.
[[nodiscard]] std::optional<Json> getListOrNull(const Json& map, std::string_view key);
[[nodiscard]] Json getList(const Json& map, std::string_view key);

// The element converters applied to a bare value.
[[nodiscard]] inline std::optional<std::int64_t> safe2IntNullable(const Json& value) {
  return intNullableConvert(value);
}
[[nodiscard]] inline std::optional<QString> safe2StringNullable(const Json& value) {
  return stringNullableConvert(value);
}
[[nodiscard]] inline std::optional<bool> safe2BoolNullable(const Json& value) { return boolNullableConvert(value); }

template <typename K, typename V>
[[nodiscard]] std::optional<OrderedMap<K, V>> safe2MapNullable(const Json& value) {
  return mapNullableConvert<K, V>(value);
}

template <typename T>
[[nodiscard]] std::optional<std::vector<T>> safe2ListNullable(const Json& value) {
  return listNullableConvert<T>(value);
}

template <typename T>
[[nodiscard]] std::vector<T> safe2List(const Json& value) {
  return listConvert<T>(value);
}

}  // namespace qorvi::safe_convert
