// The tolerant readings of card and canvas records. They are the shared
// conversions of safe_convert; what the workspace reads differently is kept
// here: a number that is not finite reads as the default (a text such as
// "1e999" would otherwise put infinities into the layout), an integer outside
// 32 bits reads as the default, and "data" of the wrong kind is reported to
// the caller instead of failing the whole read.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>
#include <string_view>

namespace qorvi::ccview::convert {

// Text as is; integers in decimal; reals in their shortest form with ".0" for
// integral values; booleans "true"/"false"; anything else the empty text.
[[nodiscard]] QString asString(const Json& map, std::string_view key);

// Numbers, booleans (1.0/0.0) and numeric text; `defaultValue` for anything
// else and for values that are not finite.
[[nodiscard]] double asDouble(const Json& map, std::string_view key, double defaultValue = 0.0);

// Integers; reals truncated toward zero; booleans 1/0; text as a decimal or
// "0x" hexadecimal integer, else as a real truncated. `defaultValue` for
// anything else, for values that are not finite and for values outside the
// range of a 32-bit integer.
[[nodiscard]] int asInt(const Json& map, std::string_view key, int defaultValue = 0);

// true for booleans true, numbers other than 0, and the texts "1" and "true"
// in any letter case; false for everything else.
[[nodiscard]] bool asBool(const Json& map, std::string_view key);

// The number as it reads (infinities and NaN included), nothing for a
// missing, null or unreadable value.
[[nodiscard]] std::optional<double> readDouble(const Json& map, std::string_view key);

// asDouble with 0 for none.
[[nodiscard]] double getDouble(const Json& map, std::string_view key);

// The object under `key`: the value itself when it is an object, an empty
// object when the key is missing or null, null when the value is of another
// kind (a number, a text, a list).
[[nodiscard]] const Json* asMap(const Json& map, std::string_view key);

// How a real is printed in the records' text forms.
[[nodiscard]] QString realText(double value);

}  // namespace qorvi::ccview::convert
