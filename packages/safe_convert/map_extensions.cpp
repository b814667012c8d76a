#include "safe_convert/map_extensions.h"

namespace qorvi::safe_convert {

namespace {

const Json& nullJson() {
  static const Json value;
  return value;
}

const Json& entryOrNull(const Json& map, std::string_view key) {
  const Json* entry = entryOf(map, key);
  return entry ? *entry : nullJson();
}

Json toJsonList(std::vector<Json>&& items) {
  Json out = Json::array();
  out.get_ref<JsonList&>() = std::move(items);
  return out;
}

}  // namespace

std::optional<std::int64_t> getIntOrNull(const Json& map, std::string_view key) {
  return intNullableConvert(entryOrNull(map, key));
}

std::int64_t getInt(const Json& map, std::string_view key, std::int64_t defaultValue) {
  return getIntOrNull(map, key).value_or(defaultValue);
}

std::int64_t asInt(const Json& map, std::string_view key, std::int64_t defaultValue) {
  return getInt(map, key, defaultValue);
}

std::optional<QString> getStringOrNull(const Json& map, std::string_view key) {
  return stringNullableConvert(entryOrNull(map, key));
}

QString getString(const Json& map, std::string_view key) { return getStringOrNull(map, key).value_or(QString()); }

std::optional<bool> getBoolOrNull(const Json& map, std::string_view key) {
  return boolNullableConvert(entryOrNull(map, key));
}

bool getBool(const Json& map, std::string_view key) { return getBoolOrNull(map, key).value_or(false); }

std::optional<Json> getMapOrNull(const Json& map, std::string_view key) {
  auto converted = getMapOrNullByType<std::string, Json>(map, key);
  if (!converted) return std::nullopt;
  return Json(std::move(*converted));
}

Json getMap(const Json& map, std::string_view key) { return getMapOrNull(map, key).value_or(Json::object()); }

std::optional<Json> getListOrNull(const Json& map, std::string_view key) {
  auto converted = getListOrNullByType<Json>(map, key);
  if (!converted) return std::nullopt;
  return toJsonList(std::move(*converted));
}

Json getList(const Json& map, std::string_view key) { return getListOrNull(map, key).value_or(Json::array()); }

}  // namespace qorvi::safe_convert
