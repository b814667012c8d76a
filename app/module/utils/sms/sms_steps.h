// The step every SMS flow runs before a code is sent: the captcha, then
// (user variant) the registration check and the SMS request for an event, or
// (account variant) the request that sends the code to the mobile number on
// file for a trading account. The captcha stays open while a step fails, so
// the user can try again; closing it gives nothing. Each success stores when
// the code went out ("LeastSmsCodeSend").
#pragma once

#include "app/module/utils/captcha/captcha_utility.h"
#include "app/providers/models/account_records.h"
#include "app/providers/models/nation_code.h"
#include "app/providers/models/sms_code.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QWidget;

namespace qorvi::module {

struct UserCaptchaOptions {
  bool checkIsRegistered = true;
  // None: signIn for a registered number, signUp otherwise.
  std::optional<providers::EventID> eventId;
  std::optional<providers::NationCodeListElement> region;
};

// The user variant: captcha, registration check, SMS to the typed number.
QCoro::Task<std::optional<providers::CaptchaResult>> showUserCaptchaDialog(QWidget* context, QString mobileNo,
                                                                          UserCaptchaOptions options = {});
// The user variant's body after the captcha.
QCoro::Task<std::optional<providers::CaptchaResult>> verifyUserCaptcha(
    CaptchaValues values, bool checkIsRegistered, std::optional<providers::EventID> eventId, QString mobileNo,
    std::optional<providers::NationCodeListElement> region);
// The SMS request; the id of the code sent, or none (its toast was shown).
QCoro::Task<std::optional<qint64>> sendSMSCaptcha(providers::EventID eventId, QString fullMobileNo,
                                                  CaptchaValues values);

// The account variant: the captcha of the trading path, then the code to the
// account's mobile number on file.
QCoro::Task<std::optional<providers::SMSResult>> showAccountCaptchaDialog(
    QString accountNo, QWidget* context, providers::EventID eventId,
    std::optional<QString> signInCacheId = std::nullopt);
QCoro::Task<std::optional<providers::SMSResult>> verifyAccountCaptcha(QString accountNo, CaptchaValues values,
                                                                      providers::EventID eventId,
                                                                      std::optional<QString> signInCacheId);

// Stores "LeastSmsCodeSend" (and its monotonic twin) for a code sent now.
void recordSmsCodeSent();

}  // namespace qorvi::module
