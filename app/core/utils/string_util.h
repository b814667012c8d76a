// Text helpers of the application.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::core {

class StringUtil final {
public:
  StringUtil() = delete;

  // The last four characters of a text longer than three (a phone number's tail), else the text.
  [[nodiscard]] static QString endSubstring(const QString& text);
  // "--" for an empty text, else the text.
  [[nodiscard]] static QString ifEmpty(const QString& text);
  // The text decoded as a JSON object; nothing (and a debug record, which a
  // release build drops) when it is not JSON or not an object.
  [[nodiscard]] static std::optional<Json> safeConvertToJson(const QString& text);
};

}  // namespace qorvi::core
