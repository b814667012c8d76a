#include "app/providers/models/sms_code.h"

namespace qorvi::providers {

QString rawValue(EventID id) {
  switch (id) {
    case EventID::signUpIn: return QStringLiteral("USER.CAPTCHA.SIGNUPIN");
    case EventID::signIn: return QStringLiteral("USER.CAPTCHA.SIGNIN");
    case EventID::signUp: return QStringLiteral("USER.CAPTCHA.SIGNUP");
    case EventID::accountBind: return QStringLiteral("ACCOUNT.CAPTCHA.BIND");
    case EventID::accountUnbind: return QStringLiteral("ACCOUNT.CAPTCHA.UNBIND");
    case EventID::accountSignIn: return QStringLiteral("ACCOUNT.CAPTCHA.SIGNIN");
    case EventID::account2FASignIn: return QStringLiteral("ACCOUNT.2FA.SIGNIN");
    case EventID::changePhone: return QStringLiteral("USER.CAPTCHA.CHANGEMOBILE");
    case EventID::retrieveAccount: return QStringLiteral("ACCOUNT.CAPTCHA.RETRIEVEACC");
    case EventID::changePassword: return QStringLiteral("ACCOUNT.CAPTCHA.CHANGEPWD");
    case EventID::resetPassword: return QStringLiteral("ACCOUNT.CAPTCHA.RESETPWD");
    case EventID::unsubscribe: return QStringLiteral("USER.CAPTCHA.LOGOFF");
    case EventID::bindFinger: return QStringLiteral("ACCOUNT.CAPTCHA.BINDFINGER");
  }
  return QString();
}

QString CaptchaResult::toString() const {
  return QStringLiteral("CaptchaResult(smsCaptchaId: %1, isRegistered: %2)")
      .arg(smsCaptchaId)
      .arg(isRegistered ? QStringLiteral("true") : QStringLiteral("false"));
}

QString PhoneInfo::toString() const {
  QString code = nationCode;
  if (code.startsWith(QLatin1Char('+'))) code.remove(0, 1);
  return code + QLatin1Char('-') + phone;
}

}  // namespace qorvi::providers
