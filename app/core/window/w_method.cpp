#include "app/core/window/w_method.h"

#include "app/core/utils/safe_convert.h"

namespace qorvi::window {

namespace {

Json messageJson(const QString& name, Json data, const QString& group) {
  Json out = Json::object();
  out["name"] = json::str(name);
  out["data"] = std::move(data);
  out["group"] = json::str(group);
  return out;
}

Json dataOf(const Json& json) {
  if (!json.is_object()) {
    return nullptr;
  }
  const auto it = json.find("data");
  return it == json.end() ? Json() : *it;
}

}  // namespace

Json WMethod::toJson() const { return messageJson(name, data, group); }

WMethod WMethod::fromJson(const Json& json) {
  return WMethod{core::asString(json, "name"), core::asString(json, "group"), dataOf(json)};
}

Json WEvent::toJson() const { return messageJson(name, data.is_null() ? Json("") : data, group); }

WEvent WEvent::fromJson(const Json& json) {
  return WEvent{core::asString(json, "name"), core::asString(json, "group"), dataOf(json)};
}

}  // namespace qorvi::window
