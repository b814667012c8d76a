// The signed-in application user as the server describes it.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::providers {

struct User {
  QString uid;
  QString userId;
  QString username;
  QString mobileNo;
  QString avatar;
  std::optional<QString> userSession;
  std::optional<QString> openSession;
  // The user's private key (base64 body of a PKCS#8 key).
  std::optional<QString> secretKey;

  // The server's and the stored form: "uid", "userId", "username",
  // "mobileNo", "avatar", "userSession", "openSession", "secretKey".
  // Tolerant: a value of another kind reads as absent.
  [[nodiscard]] static User fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  // The record without its session, open session and key: what may leave the
  // main window. A present session reads as the placeholder.
  [[nodiscard]] User withoutCredentials() const;

  friend bool operator==(const User&, const User&) = default;
};

}  // namespace qorvi::providers
