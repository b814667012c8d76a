// The field readings and writings the card data records share: optional
// values read as none when missing, null or not convertible (an integer also
// when it leaves 32 bits), written back as null; and a hash that combines
// fields in order.
#pragma once

#include "json/json.h"

#include <QHashFunctions>
#include <QString>
#include <cstddef>
#include <optional>

namespace qorvi::module::custom::card_fields {

[[nodiscard]] std::optional<int> optionalInt(const Json& json, std::string_view key);
[[nodiscard]] std::optional<bool> optionalBool(const Json& json, std::string_view key);
[[nodiscard]] std::optional<QString> optionalText(const Json& json, std::string_view key);

[[nodiscard]] Json nullable(const std::optional<int>& value);
[[nodiscard]] Json nullable(const std::optional<bool>& value);
[[nodiscard]] Json nullable(const std::optional<QString>& value);

// A none hashes apart from every value.
template <class T>
[[nodiscard]] std::size_t hashOf(const std::optional<T>& value) {
  return value ? qHash(*value, 1) : std::size_t(0x9e3779b9U);
}
template <class T>
[[nodiscard]] std::size_t hashOf(const T& value) {
  return qHash(value, 1);
}

// Folds the hashes of the fields in order.
template <class... Fields>
[[nodiscard]] std::size_t combinedHash(std::size_t seed, const Fields&... fields) {
  ((seed = seed * 31 + hashOf(fields)), ...);
  return seed;
}

}  // namespace qorvi::module::custom::card_fields
