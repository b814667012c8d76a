#include "ccview/cc_convert.h"

#include "safe_convert/element_converters.h"
#include "safe_convert/text_reading.h"

#include <cmath>
#include <limits>

namespace qorvi::ccview::convert {

namespace {

const Json* entry(const Json& map, std::string_view key) {
  if (!map.is_object()) return nullptr;
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return nullptr;
  return &*it;
}

}  // namespace

QString asString(const Json& map, std::string_view key) {
  const Json* value = entry(map, key);
  if (!value) return {};
  return safe_convert::stringNullableConvert(*value).value_or(QString());
}

std::optional<double> readDouble(const Json& map, std::string_view key) {
  const Json* value = entry(map, key);
  if (!value) return std::nullopt;
  return safe_convert::doubleNullableConvert(*value);
}

double asDouble(const Json& map, std::string_view key, double defaultValue) {
  const auto read = readDouble(map, key);
  return read && std::isfinite(*read) ? *read : defaultValue;
}

int asInt(const Json& map, std::string_view key, int defaultValue) {
  const Json* value = entry(map, key);
  if (!value) return defaultValue;
  // NaN, infinities and reals beyond 64 bits come back as nothing already.
  const auto read = safe_convert::intNullableConvert(*value);
  if (!read || *read < std::numeric_limits<int>::min() || *read > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return static_cast<int>(*read);
}

bool asBool(const Json& map, std::string_view key) {
  const Json* value = entry(map, key);
  if (!value) return false;
  return safe_convert::boolNullableConvert(*value).value_or(false);
}

double getDouble(const Json& map, std::string_view key) { return asDouble(map, key, 0.0); }

const Json* asMap(const Json& map, std::string_view key) {
  static const Json empty = Json::object();
  const Json* value = entry(map, key);
  if (!value) return &empty;
  return value->is_object() ? value : nullptr;
}

QString realText(double value) { return safe_convert::realText(value); }

}  // namespace qorvi::ccview::convert
