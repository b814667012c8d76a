#include "app/providers/models/user.h"

#include "app/providers/models/account.h"

#include <stdexcept>

namespace qorvi::providers {

namespace {

std::optional<QString> userField(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::runtime_error(std::string("user: ") + key + " is not a text");
  return json::qstr(*it);
}

Json userFieldOrNull(const std::optional<QString>& value) { return value ? json::str(*value) : Json(nullptr); }

template <class T>
void takeIfSet(std::optional<T>& mine, const std::optional<T>& theirs) {
  if (theirs) mine = theirs;
}

}  // namespace

User User::fromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("user: not a map");
  User u;
  u.hasSetupUserInfo = userField(json, "hasSetupUserInfo");
  u.userType = userField(json, "userType");
  u.uid = userField(json, "uid");
  u.userSession = userField(json, "userSession");
  u.secretKey = userField(json, "secretKey");
  u.openSession = userField(json, "openSession");
  u.username = userField(json, "username");
  if (const auto it = json.find("userId"); it != json.end() && !it->is_null()) {
    if (!it->is_number_integer()) throw std::runtime_error("user: userId is not an integer");
    u.userId = it->get<qint64>();
  }
  u.gender = userField(json, "gender");
  u.signature = userField(json, "signature");
  u.invCode = userField(json, "invCode");
  u.avatar = userField(json, "avatar");
  if (const auto it = json.find("invUserInfo"); it != json.end() && it->is_object()) {
    u.invUserInfo = std::make_shared<const User>(fromJson(*it));
  }
  u.mobileNo = userField(json, "mobileNo");
  u.fromChannelCode = userField(json, "fromChannelCode");
  return u;
}

Json User::toJson() const {
  Json out = Json::object();
  out["hasSetupUserInfo"] = userFieldOrNull(hasSetupUserInfo);
  out["uid"] = userFieldOrNull(uid);
  out["userType"] = userFieldOrNull(userType);
  out["userSession"] = userFieldOrNull(userSession);
  out["secretKey"] = userFieldOrNull(secretKey);
  out["openSession"] = userFieldOrNull(openSession);
  out["username"] = userFieldOrNull(username);
  out["userId"] = userId ? Json(*userId) : Json(nullptr);
  out["gender"] = userFieldOrNull(gender);
  out["signature"] = userFieldOrNull(signature);
  out["invCode"] = userFieldOrNull(invCode);
  out["avatar"] = userFieldOrNull(avatar);
  out["mobileNo"] = userFieldOrNull(mobileNo);
  out["fromChannelCode"] = userFieldOrNull(fromChannelCode);
  out["invUserInfo"] = invUserInfo ? invUserInfo->toJson() : Json(nullptr);
  return out;
}

User User::copyWith(const User& other) const {
  User u = *this;
  takeIfSet(u.hasSetupUserInfo, other.hasSetupUserInfo);
  takeIfSet(u.userType, other.userType);
  takeIfSet(u.uid, other.uid);
  takeIfSet(u.userSession, other.userSession);
  takeIfSet(u.secretKey, other.secretKey);
  takeIfSet(u.openSession, other.openSession);
  takeIfSet(u.username, other.username);
  takeIfSet(u.userId, other.userId);
  takeIfSet(u.gender, other.gender);
  takeIfSet(u.signature, other.signature);
  takeIfSet(u.invCode, other.invCode);
  takeIfSet(u.avatar, other.avatar);
  if (other.invUserInfo) u.invUserInfo = other.invUserInfo;
  takeIfSet(u.mobileNo, other.mobileNo);
  takeIfSet(u.fromChannelCode, other.fromChannelCode);
  return u;
}

User User::withoutCredentials() const {
  User copy = *this;
  copy.userSession = userSession ? std::optional<QString>(kCredentialPlaceholder) : std::nullopt;
  copy.openSession = openSession ? std::optional<QString>(kCredentialPlaceholder) : std::nullopt;
  copy.secretKey.reset();
  if (invUserInfo) copy.invUserInfo = std::make_shared<const User>(invUserInfo->withoutCredentials());
  return copy;
}

bool operator==(const User& a, const User& b) { return a.toJson() == b.toJson(); }

QString User::toString() const {
  const auto orNull = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("null"); };
  const std::pair<const char*, QString> fields[] = {
      {"hasSetupUserInfo", orNull(hasSetupUserInfo)}, {"userType", orNull(userType)}, {"uid", orNull(uid)},
      {"username", orNull(username)},                 {"gender", orNull(gender)},     {"signature", orNull(signature)},
      {"invCode", orNull(invCode)},                   {"avatar", orNull(avatar)},     {"mobileNo", orNull(mobileNo)},
  };
  QString out = QStringLiteral("    { \n");
  for (const auto& [key, value] : fields) out += QStringLiteral("      \"%1\": %2,\n").arg(QLatin1String(key), value);
  out += QStringLiteral("      \"invUserInfo\": {") + (invUserInfo ? invUserInfo->toString() : QStringLiteral("null")) +
         QStringLiteral("}\n");
  return out + QStringLiteral("    }\n     ");
}

}  // namespace qorvi::providers
