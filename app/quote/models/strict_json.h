// Strict reading of the answers whose models refuse values of the wrong JSON
// kind: the first such value fails the whole parse with a type error, which
// the HTTP layer reports as a parse failure of the answer.
#pragma once

#include "app_core/request/result/result.h"
#include "json/json.h"

#include <QString>
#include <optional>
#include <string_view>
#include <variant>

namespace qorvi::quote {

struct JsonTypeError final {
  QString key;
  QString expected;  // "String", "double", "num"
  [[nodiscard]] QString message() const {
    return QStringLiteral("type error at \"%1\": expected %2").arg(key, expected);
  }
  friend bool operator==(const JsonTypeError&, const JsonTypeError&) = default;
};

template <typename T>
using StrictResult = app_core::Result<T, JsonTypeError>;

// A JSON number kept as received: whole or real.
using JsonNumber = std::variant<qint64, double>;

[[nodiscard]] Json toJson(const std::optional<JsonNumber>& number);

// Reads members of one object; after the first refused value every read gives
// nothing and `error()` tells which. A map that is not an object is refused.
class StrictReader final {
public:
  explicit StrictReader(const Json& map);

  // A string, or nothing for a missing or null member.
  [[nodiscard]] std::optional<QString> text(std::string_view key);
  // A string that must be there.
  [[nodiscard]] QString requiredText(std::string_view key);
  // A floating value (an integer literal such as 12 is refused), or nothing.
  [[nodiscard]] std::optional<double> real(std::string_view key);
  // Any JSON number turned into a double, or nothing.
  [[nodiscard]] std::optional<double> anyNumberAsReal(std::string_view key);
  // Any JSON number as received, or nothing.
  [[nodiscard]] std::optional<JsonNumber> number(std::string_view key);

  [[nodiscard]] const std::optional<JsonTypeError>& error() const { return _error; }

private:
  // The member, or nullptr when missing/null or after an error.
  const Json* present(std::string_view key);
  void fail(std::string_view key, const char* expected);

  const Json& _map;
  std::optional<JsonTypeError> _error;
};

}  // namespace qorvi::quote
