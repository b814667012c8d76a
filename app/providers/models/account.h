// A trading account bound to the user. It is signed in for trading while it
// holds a trade session and a last login time.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <memory>
#include <optional>

namespace qorvi::providers {

struct Account {
  QString accountNo;
  QString accountAlias;
  std::optional<QString> tradeSession;
  QString token;
  // The trade private key.
  std::optional<QString> secretKey;
  std::optional<QDateTime> lastLoginTime;
  // Session lifetime in minutes.
  int expireConfig = 180;
  bool isPrivateMode = false;
  bool biology2FA = false;

  // Signed in: a non-empty trade session and a last login time. When not, the
  // session and the trade key are dropped, so a half-kept login never signs
  // a request.
  [[nodiscard]] bool isLogin();
};

using AccountPtr = std::shared_ptr<Account>;

}  // namespace qorvi::providers

Q_DECLARE_METATYPE(qorvi::providers::AccountPtr)
