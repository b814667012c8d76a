#include "hot_keys/hot_key.h"

#include <algorithm>

namespace qorvi::hot_keys {

namespace {

ScopeRule& rule() {
  static ScopeRule r;
  return r;
}

bool contains(const KeyModifiers& list, KeyModifier m) { return std::find(list.begin(), list.end(), m) != list.end(); }

QString textAt(const Json& map, const char* key) {
  auto it = map.find(key);
  return it != map.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

}  // namespace

QString scopeName(HotKeyScope scope) {
  return scope == HotKeyScope::system ? QStringLiteral("system") : QStringLiteral("inAPP");
}

QString textOf(HotKeyScope scope) { return QStringLiteral("HotKeyScope.") + scopeName(scope); }

void setScopeRule(ScopeRule r) { rule() = std::move(r); }

HotKeyScope scopeByRule(const QString& id) { return rule() ? rule()(id) : HotKeyScope::inAPP; }

bool sameModifierSet(const std::optional<KeyModifiers>& a, const std::optional<KeyModifiers>& b) {
  static const KeyModifiers kEmpty;
  const KeyModifiers& x = a ? *a : kEmpty;
  const KeyModifiers& y = b ? *b : kEmpty;
  // Sets: every modifier of one is in the other, both ways (a list may repeat one).
  return std::all_of(x.begin(), x.end(), [&](KeyModifier m) { return contains(y, m); }) &&
         std::all_of(y.begin(), y.end(), [&](KeyModifier m) { return contains(x, m); });
}

KeyModifiers modifiersFromJson(const Json& list) {
  KeyModifiers out;
  if (!list.is_array()) {
    return out;
  }
  for (const Json& item : list) {
    if (item.is_string()) {
      if (auto m = KeyModifierParser::parse(QString::fromStdString(item.get<std::string>()))) {
        out.push_back(*m);
      }
    }
  }
  return out;
}

Json modifiersToJson(const KeyModifiers& modifiers) {
  Json list = Json::array();
  for (KeyModifier m : modifiers) {
    list.push_back(KeyModifierParser::name(m).toStdString());
  }
  return list;
}

HotKey::HotKey(QString id, std::optional<KeyCode> keyCode, std::optional<KeyModifiers> modifiers,
               std::optional<HotKeyScope> scope)
    : _id(std::move(id)),
      _scope(scope ? *scope : scopeByRule(_id)),
      _keyCode(keyCode),
      _modifiers(std::move(modifiers)) {}

bool HotKey::sameModifiers(const std::optional<KeyModifiers>& other) const {
  return sameModifierSet(_modifiers, other);
}

std::optional<QString> HotKey::keyLabel() const {
  if (!_keyCode) {
    return std::nullopt;
  }
  const QString key = KeyCodeParser::keyLabel(*_keyCode);
  if (!hasModifiers()) {
    return key;
  }
  QStringList parts;
  for (KeyModifier m : *_modifiers) {
    parts << KeyModifierParser::keyLabel(m);
  }
  parts << key;
  return parts.join(QStringLiteral(" + "));
}

Json HotKey::toJson() const {
  Json json = Json::object();
  json["id"] = _id.toStdString();
  json["scope"] = scopeName(_scope).toStdString();
  if (_keyCode) {
    json["keyCode"] = KeyCodeParser::name(*_keyCode).toStdString();
  }
  if (_modifiers) {
    json["modifiers"] = modifiersToJson(*_modifiers);
  }
  return json;
}

HotKey HotKey::fromJson(const Json& json) {
  static const Json kEmpty = Json::object();
  const Json& map = json.is_object() ? json : kEmpty;
  const QString id = textAt(map, "id");
  std::optional<HotKeyScope> scope;
  const QString scopeText = textAt(map, "scope");
  if (scopeText == QLatin1String("inAPP")) {
    scope = HotKeyScope::inAPP;
  } else if (scopeText == QLatin1String("system")) {
    scope = HotKeyScope::system;
  }
  std::optional<KeyCode> keyCode;
  if (auto it = map.find("keyCode"); it != map.end() && !it->is_null()) {
    // A key code that is not even a text cannot name a value either.
    keyCode = KeyCodeParser::parse(it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                   : QString::fromStdString(it->dump()));
  }
  KeyModifiers modifiers;
  if (auto it = map.find("modifiers"); it != map.end()) {
    modifiers = modifiersFromJson(*it);
  }
  return HotKey(id, keyCode, std::move(modifiers), scope);
}

bool operator==(const HotKey& a, const HotKey& b) {
  return a._id == b._id && a._scope == b._scope && a._keyCode == b._keyCode && a._modifiers == b._modifiers;
}

}  // namespace qorvi::hot_keys
