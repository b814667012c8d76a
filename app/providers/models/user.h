// The signed-in application user as the server describes it.
#pragma once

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

  friend bool operator==(const User&, const User&) = default;
};

}  // namespace qorvi::providers
