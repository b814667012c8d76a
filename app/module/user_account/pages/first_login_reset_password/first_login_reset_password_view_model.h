// The forced change of the initial trade password as a page of its own: the
// new password twice, checked against the password rule, sent with the proof
// of the sign-in that asked for it (old password, sign-in cache id, SMS code).
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app_core/view_model/view_model_notifier.h"
#include "clock/clock.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::module::user_account {

// The forced change of an initial trade password, as the trade sign-in dialog
// and this page send it.
struct FirstLoginChange {
  QString newPassword;
  QString oldPassword;
  std::optional<QString> signInCacheId;
  QString smsCaptcha;
  qint64 smsCaptchaId = 0;
};

// POST "/account/changePwdFirstLogin" without a trade session: both passwords
// encrypted, each with its own millisecond reading, in the broker's key
// order. A password that cannot be encrypted sends nothing (a failure
// without a message).
QCoro::Task<core::Result<Json, core::CError>> postFirstLoginChange(FirstLoginChange change, QString loadingText,
                                                                   clock::Clock& clock = clock::defaultClock());

class FirstLoginResetPasswordStore final : public view_model::Store {
public:
  view_model::ValueState<QString> oldPassword = state<QString>();
  view_model::ValueState<QString> newPassword = state<QString>();
  view_model::ValueState<QString> confirmPassword = state<QString>();
  view_model::ValueState<bool> newPasswordTip = state(false);
  view_model::ValueState<bool> confirmMismatch = state(false);

  // 8 to 15 characters with a digit, a lower-case and an upper-case letter.
  [[nodiscard]] static bool isPasswordValid(const QString& text);
  [[nodiscard]] bool isPasswordValid() const { return isPasswordValid(*newPassword); }
  [[nodiscard]] bool buttonDisabled() const;
  // The error line: empty when none shows.
  [[nodiscard]] QString errorText() const;
};

class FirstLoginResetPasswordViewModel final : public view_model::ViewModel<FirstLoginResetPasswordStore> {
public:
  inline static const QString kPath = QStringLiteral("/account/changePwdFirstLogin");

  explicit FirstLoginResetPasswordViewModel(clock::Clock& clock = clock::defaultClock());

  // The first input's edits.
  void setNewPassword(const QString& text);
  // The second input's edits.
  void setConfirmPassword(const QString& text);

  // True when the broker took the change. One change at a time: a call
  // while one is under way sends nothing and yields false.
  QCoro::Task<bool> firstLoginResetPassword(QString newPassword, QString oldPassword, QString signInCacheId,
                                            qint64 smsCaptchaId, QString smsCode);
  [[nodiscard]] bool submitting() const { return _submitting; }

private:
  clock::Clock& _clock;
  bool _submitting = false;
};

}  // namespace qorvi::module::user_account
