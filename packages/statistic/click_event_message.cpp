#include "statistic/click_event_message.h"

namespace qorvi::statistic {

ClickEventMessage::ClickEventMessage(QString page, QString element, QString key, std::optional<QString> description,
                                     std::optional<Json> extra)
    : _page(std::move(page)),
      _element(std::move(element)),
      _key(std::move(key)),
      _description(std::move(description)),
      _extra(std::move(extra)) {}

Json ClickEventMessage::toMap() const {
  Json map = Json::object();
  map["page"] = json::str(_page);
  map["element"] = json::str(_element);
  map["key"] = json::str(_key);
  if (_description) {
    map["description"] = json::str(*_description);
  }
  if (_extra) {
    map["extra"] = *_extra;
  }
  return map;
}

std::optional<ClickEventMessage> ClickEventMessage::fromJson(const Json& map) {
  if (!map.is_object()) {
    return std::nullopt;
  }
  const auto text = [&](const char* name) -> const Json* {
    const auto it = map.find(name);
    return it != map.end() && it->is_string() ? &*it : nullptr;
  };
  const Json* page = text("page");
  const Json* element = text("element");
  const Json* key = text("key");
  if (!page || !element || !key) {
    return std::nullopt;
  }
  std::optional<QString> description;
  if (const Json* d = text("description")) {
    description = json::qstr(*d);
  }
  std::optional<Json> extra;
  if (const auto it = map.find("extra"); it != map.end() && it->is_object()) {
    extra = *it;
  }
  return ClickEventMessage(json::qstr(*page), json::qstr(*element), json::qstr(*key), std::move(description),
                           std::move(extra));
}

EventMessage::EventMessage(QString name, std::optional<QString> description, Json extra)
    : _name(std::move(name)), _description(std::move(description)), _extra(std::move(extra)) {}

Json EventMessage::toMap() const {
  Json map = Json::object();
  map["name"] = json::str(_name);
  if (_description) {
    map["description"] = json::str(*_description);
  }
  if (_extra.is_object()) {
    for (auto it = _extra.begin(); it != _extra.end(); ++it) {
      map[it.key()] = it.value();
    }
  }
  return map;
}

}  // namespace qorvi::statistic
