// What the three statement records (Cash, Balance, Income) share: the value
// kinds of their fields, the strict reading of one element of an answer's
// "data" list and the writing back. Each record declares its fields once, in
// an X-macro list of (kind, field, JSON key); the struct, fromJson, toJson and
// equality are all expanded from that one list.
#pragma once

#include "json/json.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace qorvi::module::finance {

// A value of the wrong JSON type, or a report date that does not read. One such
// value fails the whole list it came in.
class StatementDecodeError final : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

namespace statement_field {

using Text = std::optional<QString>;
using Number = std::optional<double>;
using Integer = std::optional<std::int64_t>;
using Date = std::optional<QDate>;
using Any = std::optional<Json>;

// A string or null.
void readText(const Json& v, std::string_view key, Text& out);
// A real literal, or an integer literal read as that amount (another service
// version writes whole amounts without ".0"), or null. A string or a truth
// value is an error.
void readNumber(const Json& v, std::string_view key, Number& out);
// An integer literal or null; 12.0 is an error.
void readInteger(const Json& v, std::string_view key, Integer& out);
// Required: an ISO-8601 date or date-time text; only its calendar date is kept.
void readDate(const Json& v, std::string_view key, Date& out);
// Taken as it comes; null is nothing.
void readAny(const Json& v, std::string_view key, Any& out);

[[nodiscard]] Json writeText(const Text& v);
[[nodiscard]] Json writeNumber(const Number& v);
[[nodiscard]] Json writeInteger(const Integer& v);
// "yyyy-MM-dd", the year padded to four digits ("0987-01-05").
[[nodiscard]] Json writeDate(const Date& v);
[[nodiscard]] Json writeAny(const Any& v);

// The calendar date of an ISO-8601 date or date-time text ("2023-06-30",
// "2023-06-30 00:00:00", "2023-06-30T00:00:00Z", "20230630"); nothing when it
// does not read or names a day that does not exist ("2023-13-01").
[[nodiscard]] std::optional<QDate> parseIsoDate(QStringView text);

// Key → field index of a record's list, built once per record type.
using KeyIndex = std::unordered_map<std::string_view, int>;

}  // namespace statement_field

// Expands a record's field list into its members, decoding, encoding and
// equality. LIST is the record's X-macro; each entry is F(kind, field, "key").
#define QORVI_STATEMENT_MEMBER(kind, name, key) ::qorvi::module::finance::statement_field::kind name;

#define QORVI_STATEMENT_RECORD_DECLS(Record, LIST)                                  \
  LIST(QORVI_STATEMENT_MEMBER)                                                      \
                                                                                    \
  /* One element of an answer's "data" list; throws StatementDecodeError. */        \
  [[nodiscard]] static Record fromJson(const Json& map);                            \
  /* Every key of the list, nulls included. */                                      \
  [[nodiscard]] Json toJson() const;                                                \
  /* The keys in declaration order. */                                              \
  [[nodiscard]] static const std::vector<std::string_view>& jsonKeys();             \
  friend bool operator==(const Record& a, const Record& b);                          \
  /* For JSON readers that convert by type. */                                      \
  friend void from_json(const Json& j, Record& r) { r = Record::fromJson(j); }

}  // namespace qorvi::module::finance
