// A trading account bound to the user. It is signed in for trading while it
// holds a trade session and a last login time.
#pragma once

#include "json/json.h"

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
  // "CNY", "HKD" or "USD".
  QString currencyType = QStringLiteral("HKD");
  // "1" cash, "2" margin; none when unknown.
  std::optional<QString> accountType;
  // "1" normal, "2" global; none when unknown.
  std::optional<QString> accountProp;

  // Signed in: a non-empty trade session and a last login time. When not, the
  // session and the trade key are dropped, so a half-kept login never signs
  // a request.
  [[nodiscard]] bool isLogin();
  // Drops the trade session and the trade key; everything else stays.
  void logout();
  // A new sign-in: its time, session and trade key (none when not given).
  void updateSession(QDateTime loginTime, std::optional<QString> session,
                     std::optional<QString> tradePrivateKey = std::nullopt);
  // The last login time in ms since the epoch; 0 when never signed in.
  [[nodiscard]] qint64 lastLoginTs() const { return lastLoginTime ? lastLoginTime->toMSecsSinceEpoch() : 0; }

  // The twelve keys of the broker's form, in its order.
  [[nodiscard]] Json toJson() const;
  // Tolerant of missing values; a present value of the wrong kind throws
  // std::runtime_error.
  [[nodiscard]] static Account fromJson(const Json& json);
  // A copy fit to leave the main window: a present trade session reads as the
  // placeholder, the biometric token and the trade key are gone.
  [[nodiscard]] Account withoutCredentials() const;
  // The record for logs and the debugger: display settings, type and
  // lifetimes; a held trade key reads as a mask, the trade session and the
  // biometric token are left out.
  [[nodiscard]] QString toString() const;
};

// What the text form of an account shows for a trade key it holds.
inline const QString kTradeKeyMask = QStringLiteral("<hidden>");

// What marks a present session in a window other than the main one.
inline const QString kCredentialPlaceholder = QString(QChar(0x2022));

using AccountPtr = std::shared_ptr<Account>;

// The twelve-key form of an account as JSON text.
[[nodiscard]] QString accountToJson(const Account& account);

}  // namespace qorvi::providers

Q_DECLARE_METATYPE(qorvi::providers::AccountPtr)
