// Converters for a target kind chosen by the caller, and for lists and maps of
// such kinds. Kinds: bool, integral types, floating types, QString,
// std::string, Json (any value), JsonMap, JsonList; std::optional<X> as the
// value or key kind of a map admits nothing.
#pragma once

#include "json/json.h"
#include "safe_convert/element_converters.h"

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qorvi::safe_convert {

using JsonMap = Json::object_t;
using JsonList = Json::array_t;

// An insertion-ordered map; with std::string keys and Json values it is JsonMap.
template <typename K, typename V>
using OrderedMap = nlohmann::ordered_map<K, V, std::less<>, std::allocator<std::pair<const K, V>>>;

static_assert(std::is_same_v<OrderedMap<std::string, Json>, JsonMap>);

namespace detail {

template <typename T>
struct OptionalKind : std::false_type {
  using type = T;
};
template <typename T>
struct OptionalKind<std::optional<T>> : std::true_type {
  using type = T;
};

template <typename T>
inline constexpr bool kAlwaysFalse = false;

}  // namespace detail

// The entry under `key` of a map; null pointer when `map` is not a map or has no such key.
[[nodiscard]] inline const Json* entryOf(const Json& map, std::string_view key) {
  if (!map.is_object()) return nullptr;
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &*it;
}

// Nothing gives nothing; a value of kind T is returned; scalar kinds use the
// element converters; a map or list is copied when T is JsonMap or JsonList.
template <typename T>
[[nodiscard]] std::optional<T> tNullableConvert(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return boolNullableConvert(value);
  } else if constexpr (std::is_integral_v<T>) {
    const auto i = intNullableConvert(value);
    if (!i || !std::in_range<T>(*i)) return std::nullopt;
    return static_cast<T>(*i);
  } else if constexpr (std::is_floating_point_v<T>) {
    const auto d = doubleNullableConvert(value);
    if (!d) return std::nullopt;
    return static_cast<T>(*d);
  } else if constexpr (std::is_same_v<T, QString>) {
    return stringNullableConvert(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.is_string()) return value.get<std::string>();
    const auto s = stringNullableConvert(value);
    if (!s) return std::nullopt;
    return s->toStdString();
  } else if constexpr (std::is_same_v<T, JsonMap>) {
    if (!value.is_object()) return std::nullopt;
    return value.get_ref<const JsonMap&>();
  } else if constexpr (std::is_same_v<T, JsonList>) {
    if (!value.is_array()) return std::nullopt;
    return value.get_ref<const JsonList&>();
  } else {
    return std::nullopt;
  }
}

// Nothing unless `value` is a list; else its elements converted to T, in
// order, without those whose conversion gave nothing.
template <typename T>
[[nodiscard]] std::optional<std::vector<T>> listNullableConvert(const Json& value) {
  if (!value.is_array()) return std::nullopt;
  using Element = typename detail::OptionalKind<T>::type;
  std::vector<T> out;
  out.reserve(value.size());
  for (const Json& item : value) {
    if (auto converted = tNullableConvert<Element>(item)) out.push_back(T(std::move(*converted)));
  }
  return out;
}

template <typename T>
[[nodiscard]] std::vector<T> listConvert(const Json& value) {
  return listNullableConvert<T>(value).value_or(std::vector<T>{});
}

// Nothing unless `value` is a map; else a new map, in source order, of the
// entries whose key converts to K and whose value converts to V. A kind that
// admits nothing (std::optional, or Json whose null is nothing) keeps what
// converts to nothing.
template <typename K, typename V>
[[nodiscard]] std::optional<OrderedMap<K, V>> mapNullableConvert(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  OrderedMap<K, V> out;
  for (auto it = value.begin(); it != value.end(); ++it) {
    std::optional<K> key;
    if constexpr (detail::OptionalKind<K>::value) {
      key = K(tNullableConvert<typename detail::OptionalKind<K>::type>(Json(it.key())));
    } else {
      key = tNullableConvert<K>(Json(it.key()));
    }
    if (!key) continue;
    std::optional<V> mapped;
    if constexpr (std::is_same_v<V, Json>) {
      mapped = it.value();
    } else if constexpr (detail::OptionalKind<V>::value) {
      mapped = V(tNullableConvert<typename detail::OptionalKind<V>::type>(it.value()));
    } else {
      mapped = tNullableConvert<V>(it.value());
    }
    if (!mapped) continue;
    // A later key that converts to an earlier one replaces its value in place.
    auto found = out.find(*key);
    if (found != out.end()) {
      found->second = std::move(*mapped);
    } else {
      out.emplace(std::move(*key), std::move(*mapped));
    }
  }
  return out;
}

template <typename K, typename V>
[[nodiscard]] OrderedMap<K, V> mapConvert(const Json& value) {
  return mapNullableConvert<K, V>(value).value_or(OrderedMap<K, V>{});
}

}  // namespace qorvi::safe_convert
