#include "app/core/utils/safe_convert.h"

#include "safe_convert/text_reading.h"

#include <cmath>

namespace qorvi::core {

namespace sc = safe_convert;

namespace {

const Json& nullJson() {
  static const Json value;
  return value;
}

// The present entry, or a null JSON value for an absent map or key.
const Json& entry(const Json& map, std::string_view key) {
  const Json* e = sc::entryOf(map, key);
  return e ? *e : nullJson();
}

std::string_view textOf(const Json& value) {
  const auto& s = value.get_ref<const std::string&>();
  return {s.data(), s.size()};
}

}  // namespace

std::int64_t asInt(const Json& map, std::string_view key, std::int64_t defaultValue) {
  return sc::intNullableConvert(entry(map, key)).value_or(defaultValue);
}

double asDouble(const Json& map, std::string_view key) {
  return sc::doubleNullableConvert(entry(map, key)).value_or(0.0);
}

QString asString(const Json& map, std::string_view key, const QString& defaultValue) {
  return sc::stringNullableConvert(entry(map, key)).value_or(defaultValue);
}

bool asBool(const Json& map, std::string_view key) { return sc::boolNullableConvert(entry(map, key)).value_or(false); }

Json asMap(const Json& map, std::string_view key) {
  const Json& value = entry(map, key);
  return value.is_object() ? value : Json::object();
}

Json asList(const Json& map, std::string_view key, const std::optional<Json>& defaultValue) {
  const Json& value = entry(map, key);
  if (value.is_array()) return value;
  return defaultValue ? *defaultValue : Json::array();
}

namespace detail {

std::optional<std::int64_t> genericInt(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return sc::jsonInteger(value);
    case Json::value_t::number_float: return sc::truncateReal(value.get<double>());
    case Json::value_t::boolean: return value.get<bool>() ? 1 : 0;
    case Json::value_t::string: {
      if (auto i = sc::readInteger(textOf(value))) return i;
      if (auto d = sc::readReal(textOf(value))) return sc::truncateReal(*d);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::optional<double> genericReal(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer: return static_cast<double>(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: return static_cast<double>(value.get<std::uint64_t>());
    case Json::value_t::number_float: return value.get<double>();
    case Json::value_t::boolean: return value.get<bool>() ? 1.0 : 0.0;
    case Json::value_t::string: {
      if (auto d = sc::readReal(textOf(value))) return d;
      if (auto i = sc::readInteger(textOf(value))) return static_cast<double>(*i);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

QString genericText(const Json& value) {
  if (auto s = sc::stringNullableConvert(value)) return *s;
  // Lists and maps read as their compact JSON text.
  return json::toQString(value);
}

std::optional<bool> genericBool(const Json& value) {
  switch (value.type()) {
    case Json::value_t::boolean: return value.get<bool>();
    case Json::value_t::number_integer: return value.get<std::int64_t>() != 0;
    case Json::value_t::number_unsigned: return value.get<std::uint64_t>() != 0;
    case Json::value_t::number_float: {
      const double d = value.get<double>();
      return d != 0.0 && !std::isnan(d);
    }
    // Only the exact lower-case word: these readers are stricter than asBool.
    case Json::value_t::string: return textOf(value) == "true";
    default: return std::nullopt;
  }
}

}  // namespace detail

std::optional<std::int64_t> JsonSafeConvert::getIntOrNull(std::string_view key) const {
  return sc::intNullableConvert(entry(_map, key));
}

std::optional<double> JsonSafeConvert::getDoubleOrNull(std::string_view key) const {
  return sc::doubleNullableConvert(entry(_map, key));
}

std::optional<QString> JsonSafeConvert::getStringOrNull(std::string_view key) const {
  return sc::stringNullableConvert(entry(_map, key));
}

std::optional<bool> JsonSafeConvert::getBoolOrNull(std::string_view key) const {
  return sc::boolNullableConvert(entry(_map, key));
}

const Json* JsonSafeConvert::getMapOrNull(std::string_view key) const {
  const Json* e = sc::entryOf(_map, key);
  return e && e->is_object() ? e : nullptr;
}

const Json* JsonSafeConvert::getListOrNull(std::string_view key) const {
  const Json* e = sc::entryOf(_map, key);
  return e && e->is_array() ? e : nullptr;
}

const Json& JsonSafeConvert::getMap(std::string_view key) const {
  static const Json empty = Json::object();
  const Json* e = getMapOrNull(key);
  return e ? *e : empty;
}

const Json& JsonSafeConvert::getList(std::string_view key) const {
  static const Json empty = Json::array();
  const Json* e = getListOrNull(key);
  return e ? *e : empty;
}

}  // namespace qorvi::core
