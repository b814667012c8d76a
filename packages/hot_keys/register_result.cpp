#include "hot_keys/register_result.h"

namespace qorvi::hot_keys {

namespace {

constexpr FailedType kTypes[] = {FailedType::repeat, FailedType::unsupported, FailedType::noResponse,
                                 FailedType::errorHotkey, FailedType::unknown};

const Json& member(const Json& map, const char* key) {
  static const Json kEmpty = Json::object();
  auto it = map.find(key);
  return it != map.end() && it->is_object() ? *it : kEmpty;
}

}  // namespace

QString failedTypeName(FailedType type) {
  switch (type) {
    case FailedType::repeat: return QStringLiteral("repeat");
    case FailedType::unsupported: return QStringLiteral("unsupported");
    case FailedType::noResponse: return QStringLiteral("noResponse");
    case FailedType::errorHotkey: return QStringLiteral("errorHotkey");
    case FailedType::unknown: return QStringLiteral("unknown");
  }
  return QStringLiteral("unknown");
}

QString textOf(FailedType type) { return QStringLiteral("FailedType.") + failedTypeName(type); }

RegisterResult RegisterResult::failure(FailedType type, std::optional<HotKey> repeatedHotKey,
                                       std::optional<KeyCompose> unsupportedKeyCompose,
                                       std::optional<KeyCompose> noResponseKeyCompose) {
  RegisterResult r;
  r._success = false;
  r._type = type;
  r._repeatedHotKey = std::move(repeatedHotKey);
  r._unsupported = std::move(unsupportedKeyCompose);
  r._noResponse = std::move(noResponseKeyCompose);
  return r;
}

Json RegisterResult::toJson() const {
  Json json = Json::object();
  json["isSuccess"] = _success;
  if (_success) {
    return json;
  }
  json["type"] = failedTypeName(_type).toStdString();
  if (_repeatedHotKey) {
    json["repeatedHotKey"] = _repeatedHotKey->toJson();
  }
  if (_unsupported) {
    json["unsupportedKeyCompose"] = _unsupported->toJson();
  }
  if (_noResponse) {
    json["noResponseKeyCompose"] = _noResponse->toJson();
  }
  return json;
}

RegisterResult RegisterResult::fromJson(const Json& json) {
  if (json.is_object()) {
    auto ok = json.find("isSuccess");
    if (ok != json.end() && ok->is_boolean() && ok->get<bool>()) {
      return success();
    }
  }
  static const Json kEmpty = Json::object();
  const Json& map = json.is_object() ? json : kEmpty;
  FailedType type = FailedType::unknown;
  if (auto it = map.find("type"); it != map.end() && it->is_string()) {
    const QString name = QString::fromStdString(it->get<std::string>());
    for (FailedType t : kTypes) {
      if (failedTypeName(t) == name) {
        type = t;
      }
    }
  }
  return failure(type, HotKey::fromJson(member(map, "repeatedHotKey")),
                 KeyCompose::fromJson(member(map, "unsupportedKeyCompose")),
                 KeyCompose::fromJson(member(map, "noResponseKeyCompose")));
}

}  // namespace qorvi::hot_keys
