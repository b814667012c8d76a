// Strict readers and writers shared by the Hong Kong tab's row records: a
// field of the wrong kind throws (the market-data layer then fails the whole
// answer), an absent or null one reads as none. Whole numbers are accepted
// where a real is expected.
#pragma once

#include "json/json.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <string_view>

namespace qorvi::module::main2::market::rank_fields {

[[nodiscard]] std::optional<double> real(const Json& map, std::string_view key);
[[nodiscard]] std::optional<QString> text(const Json& map, std::string_view key);
// Required text; throws when absent, null or not a text.
[[nodiscard]] QString requiredText(const Json& map, std::string_view key);
// Required ISO-8601 date-time (a bare "yyyy-MM-dd" is midnight of that day).
[[nodiscard]] QDateTime requiredDateTime(const Json& map, std::string_view key);

// A real as the JSON number it was: whole values of integer-typed fields
// go out as integers, so a record written back reads the same.
[[nodiscard]] Json number(const std::optional<double>& value);
[[nodiscard]] Json realJson(const std::optional<double>& value);
[[nodiscard]] Json textJson(const std::optional<QString>& value);
[[nodiscard]] Json isoJson(const std::optional<QDateTime>& value);
// "yyyy-MM-dd", year zero-filled to four digits.
[[nodiscard]] QString dateText(const QDate& date);

}  // namespace qorvi::module::main2::market::rank_fields
