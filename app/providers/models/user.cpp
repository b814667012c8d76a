#include "app/providers/models/user.h"

#include "app/providers/models/account.h"

namespace qorvi::providers {

namespace {

QString textOf(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end()) return QString();
  if (it->is_string()) return json::qstr(*it);
  if (it->is_number_integer()) return QString::number(it->get<qint64>());
  return QString();
}

std::optional<QString> optTextOf(const Json& json, const char* key) {
  const auto it = json.find(key);
  return it != json.end() && it->is_string() ? std::optional<QString>(json::qstr(*it)) : std::nullopt;
}

Json textOrNull(const std::optional<QString>& value) { return value ? json::str(*value) : Json(nullptr); }

}  // namespace

User User::fromJson(const Json& json) {
  User u;
  if (!json.is_object()) return u;
  u.uid = textOf(json, "uid");
  u.userId = textOf(json, "userId");
  u.username = textOf(json, "username");
  u.mobileNo = textOf(json, "mobileNo");
  u.avatar = textOf(json, "avatar");
  u.userSession = optTextOf(json, "userSession");
  u.openSession = optTextOf(json, "openSession");
  u.secretKey = optTextOf(json, "secretKey");
  return u;
}

Json User::toJson() const {
  Json out = Json::object();
  out["uid"] = json::str(uid);
  bool numeric = false;
  const qint64 id = userId.toLongLong(&numeric);
  out["userId"] = userId.isEmpty() ? Json(nullptr) : numeric ? Json(id) : json::str(userId);
  out["username"] = json::str(username);
  out["userSession"] = textOrNull(userSession);
  out["secretKey"] = textOrNull(secretKey);
  out["openSession"] = textOrNull(openSession);
  out["avatar"] = json::str(avatar);
  out["mobileNo"] = json::str(mobileNo);
  return out;
}

User User::withoutCredentials() const {
  User copy = *this;
  copy.userSession = userSession ? std::optional<QString>(kCredentialPlaceholder) : std::nullopt;
  copy.openSession = openSession ? std::optional<QString>(kCredentialPlaceholder) : std::nullopt;
  copy.secretKey.reset();
  return copy;
}

}  // namespace qorvi::providers
