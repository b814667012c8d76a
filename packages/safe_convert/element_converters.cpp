#include "safe_convert/element_converters.h"

#include "safe_convert/text_reading.h"

#include <limits>

namespace qorvi::safe_convert {

namespace {

std::string_view textOf(const Json& value) {
  const auto& s = value.get_ref<const std::string&>();
  return {s.data(), s.size()};
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::optional<std::int64_t> jsonInteger(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  return std::nullopt;
}

std::optional<std::int64_t> intNullableConvert(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return jsonInteger(value);
    case Json::value_t::number_float: return truncateReal(value.get<double>());
    case Json::value_t::boolean: return value.get<bool>() ? 1 : 0;
    case Json::value_t::string: {
      const std::string_view text = textOf(value);
      if (auto i = readInteger(text)) return i;
      if (auto d = readReal(text)) return truncateReal(*d);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::optional<double> doubleNullableConvert(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer: return static_cast<double>(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: return static_cast<double>(value.get<std::uint64_t>());
    case Json::value_t::number_float: return value.get<double>();
    case Json::value_t::boolean: return value.get<bool>() ? 1.0 : 0.0;
    case Json::value_t::string: return readReal(textOf(value));
    default: return std::nullopt;
  }
}

std::optional<QString> stringNullableConvert(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return QString::fromStdString(value.get_ref<const std::string&>());
    case Json::value_t::number_integer: return integerText(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float: return realText(value.get<double>());
    case Json::value_t::boolean: return boolText(value.get<bool>());
    default: return std::nullopt;
  }
}

std::optional<bool> boolNullableConvert(const Json& value) {
  switch (value.type()) {
    case Json::value_t::boolean: return value.get<bool>();
    case Json::value_t::number_integer: return value.get<std::int64_t>() != 0;
    case Json::value_t::number_unsigned: return value.get<std::uint64_t>() != 0;
    // NaN compares unequal to zero, so it reads as true.
    case Json::value_t::number_float: return value.get<double>() != 0.0;
    case Json::value_t::string: {
      const std::string_view text = textOf(value);
      if (text == "1" || equalsIgnoringAsciiCase(text, "true")) return true;
      if (text == "0" || equalsIgnoringAsciiCase(text, "false")) return false;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

}  // namespace qorvi::safe_convert
