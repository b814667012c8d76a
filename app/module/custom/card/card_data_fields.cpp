#include "app/module/custom/card/card_data_fields.h"

#include "safe_convert/map_extensions.h"

#include <limits>

namespace qorvi::module::custom::card_fields {

std::optional<int> optionalInt(const Json& json, std::string_view key) {
  const auto value = safe_convert::getIntOrNull(json, key);
  if (!value || *value > std::numeric_limits<int>::max() || *value < std::numeric_limits<int>::min()) {
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

std::optional<bool> optionalBool(const Json& json, std::string_view key) { return safe_convert::getBoolOrNull(json, key); }

std::optional<QString> optionalText(const Json& json, std::string_view key) {
  return safe_convert::getStringOrNull(json, key);
}

Json nullable(const std::optional<int>& value) { return value ? Json(*value) : Json(); }

Json nullable(const std::optional<bool>& value) { return value ? Json(*value) : Json(); }

Json nullable(const std::optional<QString>& value) { return value ? json::str(*value) : Json(); }

}  // namespace qorvi::module::custom::card_fields
