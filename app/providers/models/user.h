// The signed-in internet user as the server describes it. Every field may be
// absent; the record is also the stored and the shared form of the user.
#pragma once

#include "json/json.h"

#include <QString>
#include <memory>
#include <optional>

namespace qorvi::providers {

struct User {
  std::optional<QString> hasSetupUserInfo;
  std::optional<QString> userType;
  std::optional<QString> uid;
  std::optional<QString> userSession;
  // The user's private key (base64 body of a PKCS#8 key).
  std::optional<QString> secretKey;
  std::optional<QString> openSession;
  std::optional<QString> username;
  std::optional<qint64> userId;
  std::optional<QString> gender;
  std::optional<QString> signature;
  std::optional<QString> invCode;
  std::optional<QString> avatar;
  // The inviting user.
  std::shared_ptr<const User> invUserInfo;
  // Region digits, "-" and the number, or a bare number.
  std::optional<QString> mobileNo;
  std::optional<QString> fromChannelCode;

  // Each text must be a text or null and "userId" an integer or null; a
  // present value of another kind throws std::runtime_error. "invUserInfo"
  // is read only when it is a map.
  [[nodiscard]] static User fromJson(const Json& json);
  // Fifteen keys in the broker's order, absent values as null.
  [[nodiscard]] Json toJson() const;
  // Every field the other record has wins; the rest stay (the inviting user
  // included).
  [[nodiscard]] User copyWith(const User& other) const;
  // The record without its session, open session and key: what may leave the
  // main window. A present session reads as the placeholder.
  [[nodiscard]] User withoutCredentials() const;

  // The record for logs and the debugger: the profile fields and the
  // inviting user's; never a session or a key.
  [[nodiscard]] QString toString() const;

  [[nodiscard]] QString uidText() const { return uid.value_or(QString()); }
  [[nodiscard]] QString mobileNoText() const { return mobileNo.value_or(QString()); }

  friend bool operator==(const User& a, const User& b);
};

}  // namespace qorvi::providers
