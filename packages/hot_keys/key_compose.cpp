#include "hot_keys/key_compose.h"

namespace qorvi::hot_keys {

QString KeyCompose::currentPlatform() {
#if defined(Q_OS_WIN)
  return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
  return QStringLiteral("macos");
#else
  return QStringLiteral("linux");
#endif
}

bool KeyCompose::matchPlatform() const { return platforms.contains(currentPlatform()); }

bool KeyCompose::matches(const std::optional<KeyCode>& code, const std::optional<KeyModifiers>& mods) const {
  if (!matchPlatform() || keyCode != code) {
    return false;
  }
  return forAnyModifier || sameModifierSet(modifiers, mods);
}

Json KeyCompose::toJson() const {
  Json json = Json::object();
  if (keyCode) {
    json["keyCode"] = KeyCodeParser::name(*keyCode).toStdString();
  }
  json["modifiers"] = modifiersToJson(modifiers);
  json["forAnyModifier"] = forAnyModifier;
  Json list = Json::array();
  for (const QString& p : platforms) {
    list.push_back(p.toStdString());
  }
  json["platforms"] = list;
  return json;
}

KeyCompose KeyCompose::fromJson(const Json& json) {
  KeyCompose compose;
  if (!json.is_object()) {
    return compose;
  }
  if (auto it = json.find("keyCode"); it != json.end() && !it->is_null()) {
    compose.keyCode = KeyCodeParser::parse(it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                           : QString::fromStdString(it->dump()));
  }
  if (auto it = json.find("modifiers"); it != json.end()) {
    compose.modifiers = modifiersFromJson(*it);
  }
  if (auto it = json.find("forAnyModifier"); it != json.end() && it->is_boolean()) {
    compose.forAnyModifier = it->get<bool>();
  }
  if (auto it = json.find("platforms"); it != json.end() && it->is_array()) {
    for (const Json& p : *it) {
      if (p.is_string()) {
        compose.platforms << QString::fromStdString(p.get<std::string>());
      }
    }
  }
  return compose;
}

}  // namespace qorvi::hot_keys
