// The tolerant field readers the Stock Connect records share: a missing key,
// a null or an unreadable value reads as 0, 0.0, "" or false; numbers sent as
// text are parsed and a fraction read into an integer field is cut off.
#pragma once

#include "app/core/utils/safe_convert.h"
#include "json/json.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace qorvi::module::market::hsg::fields {

[[nodiscard]] inline std::int64_t int64Of(const Json& map, std::string_view key) { return core::asInt(map, key); }

[[nodiscard]] inline int intOf(const Json& map, std::string_view key) {
  const std::int64_t v = core::asInt(map, key);
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

[[nodiscard]] inline double doubleOf(const Json& map, std::string_view key) { return core::asDouble(map, key); }
[[nodiscard]] inline QString textOf(const Json& map, std::string_view key) { return core::asString(map, key); }
[[nodiscard]] inline bool boolOf(const Json& map, std::string_view key) { return core::asBool(map, key); }
[[nodiscard]] inline Json textJson(const QString& text) { return Json(text.toStdString()); }

// Every element of the list under `key` read with Item::fromJson; an element
// that is not a map is not an item of the answer and fails the read, or is
// passed over with `skipNonMaps`.
template <class Item>
[[nodiscard]] std::vector<Item> itemsOf(const Json& map, std::string_view key, bool skipNonMaps = false) {
  const Json list = core::asList(map, key);
  std::vector<Item> items;
  if (!list.is_array()) return items;
  items.reserve(list.size());
  for (const Json& element : list) {
    if (!element.is_object()) {
      if (skipNonMaps) continue;
      throw std::invalid_argument("list element is not a map");
    }
    items.push_back(Item::fromJson(element));
  }
  return items;
}

// Every element of a bare list read with Item::fromJson; a payload that is not
// a list fails the read.
template <class Item>
[[nodiscard]] std::vector<Item> listOf(const Json& payload) {
  if (!payload.is_array()) throw std::invalid_argument("answer is not a list");
  std::vector<Item> items;
  items.reserve(payload.size());
  for (const Json& element : payload) {
    if (!element.is_object()) throw std::invalid_argument("list element is not a map");
    items.push_back(Item::fromJson(element));
  }
  return items;
}

template <class Item>
[[nodiscard]] Json itemsJson(const std::vector<Item>& items) {
  Json list = Json::array();
  for (const Item& item : items) list.push_back(item.toJson());
  return list;
}

// The record of a map payload; any other payload fails the read.
[[nodiscard]] inline const Json& requireMap(const Json& payload) {
  if (!payload.is_object()) throw std::invalid_argument("answer is not a map");
  return payload;
}

}  // namespace qorvi::module::market::hsg::fields
