#include "app/providers/dynamic_config/json_utils.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace qorvi::providers::JsonUtils {

namespace {

const Json* field(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

[[noreturn]] void wrongType(const char* key, const char* due, const Json& found) {
  detail::fail(QStringLiteral("\"%1\" must be %2, found %3").arg(QLatin1String(key), QLatin1String(due), detail::kindOf(found)));
}

}  // namespace

std::optional<QString> optionalText(const Json& object, const char* key) {
  const Json* value = field(object, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) wrongType(key, "a text", *value);
  return json::qstr(*value);
}

std::optional<qint64> optionalInt(const Json& object, const char* key) {
  const Json* value = field(object, key);
  if (!value) return std::nullopt;
  if (value->is_number_unsigned()) {
    if (value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
      return static_cast<qint64>(value->get<std::uint64_t>());
    }
  } else if (value->is_number_integer()) {
    return value->get<qint64>();
  } else if (value->is_number_float()) {
    // A whole number written with a fraction part still counts.
    const double d = value->get<double>();
    if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.0e18) return static_cast<qint64>(d);
  }
  wrongType(key, "an integer", *value);
}

std::optional<Json> optionalObject(const Json& object, const char* key) {
  const Json* value = field(object, key);
  if (!value) return std::nullopt;
  if (!value->is_object()) wrongType(key, "a map", *value);
  return *value;
}

QString requiredText(const Json& object, const char* key) {
  const Json* value = field(object, key);
  if (!value) detail::fail(QStringLiteral("\"%1\" is missing").arg(QLatin1String(key)));
  if (!value->is_string()) wrongType(key, "a text", *value);
  return json::qstr(*value);
}

namespace detail {

const Json& decoded(const Json& value, Json& storage) {
  if (!value.is_string()) return value;
  std::optional<Json> parsed = json::parse(value.get_ref<const std::string&>());
  while (parsed && parsed->is_string()) parsed = json::parse(parsed->get_ref<const std::string&>());
  if (!parsed) fail(QStringLiteral("a text that is not JSON"));
  storage = std::move(*parsed);
  return storage;
}

void fail(const QString& message) { throw ConfigFormatError(message); }

void checkNested(const Json& list, const std::function<void(const Json& object)>& readItem) {
  Json storage;
  for (const Json& element : list) {
    const Json& item = decoded(element, storage);
    if (item.is_object()) {
      readItem(item);
    } else if (item.is_array()) {
      checkNested(item, readItem);
    } else {
      fail(QStringLiteral("an item is due, found ") + kindOf(item));
    }
  }
}

QString kindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return QStringLiteral("null");
    case Json::value_t::object: return QStringLiteral("a map");
    case Json::value_t::array: return QStringLiteral("a list");
    case Json::value_t::string: return QStringLiteral("a text");
    case Json::value_t::boolean: return QStringLiteral("a boolean");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return QStringLiteral("a number");
    default: return QStringLiteral("an unknown value");
  }
}

}  // namespace detail

}  // namespace qorvi::providers::JsonUtils
