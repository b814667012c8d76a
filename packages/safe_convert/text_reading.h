// How loose texts from the servers read as numbers, and how numbers and
// booleans are written as text. Every tolerant reader uses these.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qorvi::safe_convert {

// Surrounding white space ignored; optional sign; decimal digits, or 0x and
// hexadecimal digits. Nothing for anything else or outside the 64-bit range.
[[nodiscard]] std::optional<std::int64_t> readInteger(std::string_view text);
[[nodiscard]] std::optional<std::int64_t> readInteger(const QString& text);

// Surrounding white space ignored; optional sign; digits with an optional
// fraction (".5" and "5." count) and exponent; also "NaN" and "Infinity" with
// an optional sign. No hexadecimal. An exponent beyond the binary64 range gives
// an infinity (or zero when it is too small).
[[nodiscard]] std::optional<double> readReal(std::string_view text);
[[nodiscard]] std::optional<double> readReal(const QString& text);

// Truncated toward zero; nothing for NaN, infinities and values outside the
// 64-bit range.
[[nodiscard]] std::optional<std::int64_t> truncateReal(double value);

// Decimal digits with a leading minus when negative.
[[nodiscard]] QString integerText(std::int64_t value);
// Shortest round-trip text: "12.0", "0.1", "1e+21", "1e-7", "NaN", "Infinity".
[[nodiscard]] QString realText(double value);
[[nodiscard]] QString boolText(bool value);

}  // namespace qorvi::safe_convert
