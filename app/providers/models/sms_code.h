// The purposes of an SMS code (the event code the broker expects) and the
// small records of the SMS-code pages.
#pragma once

#include "utils/enum_support.h"

#include <QString>

namespace qorvi::providers {

QORVI_ENUM(EventID, signUpIn, signIn, signUp, accountBind, accountUnbind, accountSignIn, account2FASignIn,
           changePhone, retrieveAccount, changePassword, resetPassword, unsubscribe, bindFinger);

// The name the account records give the second factor of a trade login.
inline constexpr EventID kAccountTwoFactor = EventID::account2FASignIn;

// The event code sent with an SMS request, "USER.CAPTCHA.SIGNIN", ...
[[nodiscard]] QString rawValue(EventID id);

// The outcome of the user captcha step.
struct CaptchaResult {
  qint64 smsCaptchaId = 0;
  bool isRegistered = false;

  [[nodiscard]] QString toString() const;
};

// A phone number with its calling code, as password retrieval sends it.
struct PhoneInfo {
  // With its "+".
  QString nationCode;
  QString phone;

  // The calling code without "+", "-", then the number.
  [[nodiscard]] QString toString() const;
};

// Preference: when the last SMS code was sent, in ms since the epoch.
inline constexpr const char* kLeastSmsCodeSendKey = "LeastSmsCodeSend";

}  // namespace qorvi::providers
