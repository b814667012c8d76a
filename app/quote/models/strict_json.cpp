#include "app/quote/models/strict_json.h"

#include "safe_convert/generic_converters.h"

#include <cstdint>

namespace qorvi::quote {

Json toJson(const std::optional<JsonNumber>& number) {
  if (!number) return {};
  return std::visit([](auto v) { return Json(v); }, *number);
}

StrictReader::StrictReader(const Json& map) : _map(map) {
  if (!map.is_object()) fail("", "Map");
}

const Json* StrictReader::present(std::string_view key) {
  if (_error) return nullptr;
  const Json* v = safe_convert::entryOf(_map, key);
  return v && !v->is_null() ? v : nullptr;
}

void StrictReader::fail(std::string_view key, const char* expected) {
  if (!_error) _error = JsonTypeError{QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())),
                                      QString::fromLatin1(expected)};
}

std::optional<QString> StrictReader::text(std::string_view key) {
  const Json* v = present(key);
  if (!v) return std::nullopt;
  if (!v->is_string()) {
    fail(key, "String");
    return std::nullopt;
  }
  return QString::fromStdString(v->get_ref<const std::string&>());
}

QString StrictReader::requiredText(std::string_view key) {
  if (_error) return {};
  auto v = text(key);
  if (!v && !_error) fail(key, "String");
  return v.value_or(QString());
}

std::optional<double> StrictReader::real(std::string_view key) {
  const Json* v = present(key);
  if (!v) return std::nullopt;
  if (!v->is_number_float()) {
    fail(key, "double");
    return std::nullopt;
  }
  return v->get<double>();
}

std::optional<double> StrictReader::anyNumberAsReal(std::string_view key) {
  const auto n = number(key);
  if (!n) return std::nullopt;
  return std::visit([](auto v) { return static_cast<double>(v); }, *n);
}

std::optional<JsonNumber> StrictReader::number(std::string_view key) {
  const Json* v = present(key);
  if (!v) return std::nullopt;
  if (v->is_number_float()) return JsonNumber(v->get<double>());
  if (v->is_number_integer()) {
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      return JsonNumber(static_cast<double>(v->get<std::uint64_t>()));
    }
    return JsonNumber(static_cast<qint64>(v->get<std::int64_t>()));
  }
  fail(key, "num");
  return std::nullopt;
}

}  // namespace qorvi::quote
