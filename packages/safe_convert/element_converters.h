// The common conversion rule for one present JSON value: nothing when the value
// cannot become the wanted kind.
#pragma once

#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qorvi::safe_convert {

// Integer itself; real truncated toward zero (NaN, infinities and reals beyond
// 64 bits: nothing); boolean 1 or 0; text by the integer reading, else the real
// reading truncated; lists, maps and null: nothing.
[[nodiscard]] std::optional<std::int64_t> intNullableConvert(const Json& value);

// Integer as a real; real itself; boolean 1.0 or 0.0; text by the real reading
// only ("0x10" is nothing); lists, maps and null: nothing.
[[nodiscard]] std::optional<double> doubleNullableConvert(const Json& value);

// Text itself; numbers and booleans by their text forms; lists, maps and null: nothing.
[[nodiscard]] std::optional<QString> stringNullableConvert(const Json& value);

// Boolean itself; integer not zero; real not zero (NaN is true); text "1" or
// "true" in any case is true, "0" or "false" in any case false, any other text
// nothing; lists, maps and null: nothing.
[[nodiscard]] std::optional<bool> boolNullableConvert(const Json& value);

// The integer held by a JSON number of integer kind; nothing for an unsigned
// value beyond the signed 64-bit range.
[[nodiscard]] std::optional<std::int64_t> jsonInteger(const Json& value);

}  // namespace qorvi::safe_convert
