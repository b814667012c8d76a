// The answer of a trading-account sign-in. The trade key arrives as
// "secretKey" and is written as "tradePrivateKey".
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::providers {

struct TradeLoginResp {
  // An SMS second factor is needed before the account is signed in.
  std::optional<bool> required2FA;
  std::optional<QString> smsMobileNo;
  std::optional<bool> requiredModifyPwd;
  std::optional<QString> signInCacheId;
  std::optional<QString> accountNo;
  std::optional<QString> tradeSession;
  std::optional<bool> biology2FA;
  std::optional<QString> tradePrivateKey;
  // The biometric login token.
  std::optional<QString> token;

  // A present value of the wrong kind throws std::runtime_error.
  [[nodiscard]] static TradeLoginResp fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
};

}  // namespace qorvi::providers
