#include "app/providers/models/user.h"

#include "app/providers/models/account.h"

#include <stdexcept>

namespace qorvi::providers {

namespace {

std::optional<QString> textOf(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::runtime_error(std::string("user: ") + key + " is not a text");
  return json::qstr(*it);
}

Json textOrNull(const std::optional<QString>& value) { return value ? json::str(*value) : Json(nullptr); }

template <class T>
void take(std::optional<T>& mine, const std::optional<T>& theirs) {
  if (theirs) mine = theirs;
}

}  // namespace

User User::fromJson(const Json& json) {
  if (!json.is_object()) throw std::runtime_error("user: not a map");
  User u;
  u.hasSetupUserInfo = textOf(json, "hasSetupUserInfo");
  u.userType = textOf(json, "userType");
  u.uid = textOf(json, "uid");
  u.userSession = textOf(json, "userSession");
  u.secretKey = textOf(json, "secretKey");
  u.openSession = textOf(json, "openSession");
  u.username = textOf(json, "username");
  if (const auto it = json.find("userId"); it != json.end() && !it->is_null()) {
    if (!it->is_number_integer()) throw std::runtime_error("user: userId is not an integer");
    u.userId = it->get<qint64>();
  }
  u.gender = textOf(json, "gender");
  u.signature = textOf(json, "signature");
  u.invCode = textOf(json, "invCode");
  u.avatar = textOf(json, "avatar");
  if (const auto it = json.find("invUserInfo"); it != json.end() && it->is_object()) {
    u.invUserInfo = std::make_shared<const User>(fromJson(*it));
  }
  u.mobileNo = textOf(json, "mobileNo");
  u.fromChannelCode = textOf(json, "fromChannelCode");
  return u;
}

Json User::toJson() const {
  Json out = Json::object();
  out["hasSetupUserInfo"] = textOrNull(hasSetupUserInfo);
  out["uid"] = textOrNull(uid);
  out["userType"] = textOrNull(userType);
  out["userSession"] = textOrNull(userSession);
  out["secretKey"] = textOrNull(secretKey);
  out["openSession"] = textOrNull(openSession);
  out["username"] = textOrNull(username);
  out["userId"] = userId ? Json(*userId) : Json(nullptr);
  out["gender"] = textOrNull(gender);
  out["signature"] = textOrNull(signature);
  out["invCode"] = textOrNull(invCode);
  out["avatar"] = textOrNull(avatar);
  out["mobileNo"] = textOrNull(mobileNo);
  out["fromChannelCode"] = textOrNull(fromChannelCode);
  out["invUserInfo"] = invUserInfo ? invUserInfo->toJson() : Json(nullptr);
  return out;
}

User User::copyWith(const User& other) const {
  User u = *this;
  take(u.hasSetupUserInfo, other.hasSetupUserInfo);
  take(u.userType, other.userType);
  take(u.uid, other.uid);
  take(u.userSession, other.userSession);
  take(u.secretKey, other.secretKey);
  take(u.openSession, other.openSession);
  take(u.username, other.username);
  take(u.userId, other.userId);
  take(u.gender, other.gender);
  take(u.signature, other.signature);
  take(u.invCode, other.invCode);
  take(u.avatar, other.avatar);
  if (other.invUserInfo) u.invUserInfo = other.invUserInfo;
  take(u.mobileNo, other.mobileNo);
  take(u.fromChannelCode, other.fromChannelCode);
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

}  // namespace qorvi::providers
