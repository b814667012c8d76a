// The trade sign-in dialog's logic: one state machine over the steps of
// TradeLoginState (no account, account and password, the SMS second factor,
// the forced change of the initial trade password, the trade-password
// check). The requests go through AccountManager; the typed password lives
// here only, for the life of the dialog, and is never logged.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/providers/models/account.h"
#include "app/providers/models/account_records.h"
#include "app/providers/models/sms_code.h"
#include "app_core/view_model/view_model_notifier.h"
#include "clock/clock.h"
#include "clock/timer.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace qorvi::module::user_account {

using core::TradeLoginState;

// A key of the password field as the Caps Lock check reads it: the logical
// key id and the USB HID usage of the physical key.
struct TradeLoginKey {
  quint64 logicalKey = 0;
  quint64 physicalKey = 0;

  [[nodiscard]] static TradeLoginKey of(const QKeyEvent& event);
};

class TradeLoginViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  static constexpr quint64 kCapsLockLogicalKey = 0x100000104;
  static constexpr quint64 kCapsLockPhysicalKey = 0x70039;
  static constexpr int kCountdownSeconds = 60;
  // The trade-password check's answer for a session gone.
  inline static const QString kSessionExpiredCode = QStringLiteral("30028");

  // The captcha and SMS step (unset: the account step of the SMS area).
  using SmsStep = std::function<QCoro::Task<std::optional<providers::SMSResult>>(
      QString accountNo, QWidget* context, providers::EventID eventId, std::optional<QString> signInCacheId)>;
  // The retrieval windows (unset: nothing opens).
  struct Links {
    std::function<void(const QString& accountNo)> forgotPassword;
    std::function<void()> findAccount;
  };
  static void setLinks(Links links);

  TradeLoginViewModel(providers::AccountPtr account, std::optional<TradeLoginState> state,
                      clock::Clock& clock = clock::defaultClock(), QObject* parent = nullptr);
  ~TradeLoginViewModel() override;

  void setSmsStepForTesting(SmsStep step) { _smsStep = std::move(step); }

  [[nodiscard]] const providers::AccountPtr& account() const { return _account; }
  [[nodiscard]] TradeLoginState state() const { return _state; }
  [[nodiscard]] const QString& accountNo() const { return _accountNo; }
  [[nodiscard]] const QString& password() const { return _password; }
  [[nodiscard]] const QString& smsCaptcha() const { return _smsCaptcha; }
  [[nodiscard]] qint64 smsCaptchaId() const { return _smsCaptchaId; }
  [[nodiscard]] const std::optional<QString>& signInCacheId() const { return _signInCacheId; }
  [[nodiscard]] const QString& mobileNo() const { return _mobileNo; }
  [[nodiscard]] const QString& errorText() const { return _errorText; }
  [[nodiscard]] bool agreementChecked() const { return _agreementChecked; }
  [[nodiscard]] bool passwordVisible() const { return _passwordVisible; }
  [[nodiscard]] bool loginEnabled() const { return _loginEnabled; }
  [[nodiscard]] bool loggingIn() const { return _loggingIn; }
  [[nodiscard]] bool bindMode() const { return _bindMode; }
  [[nodiscard]] bool verifying() const { return _verifying; }
  [[nodiscard]] int countdown() const { return _countdown; }
  [[nodiscard]] const QString& newPassword() const { return _newPassword; }
  [[nodiscard]] const QString& confirmPassword() const { return _confirmPassword; }
  [[nodiscard]] bool resetPasswordValid() const { return _resetPasswordValid; }
  [[nodiscard]] bool resetPasswordVisible() const { return _resetPasswordVisible; }
  [[nodiscard]] bool resetting() const { return _resetting; }
  [[nodiscard]] bool capsLockOn() const { return _capsLockOn; }
  [[nodiscard]] bool accountEditable() const { return _accountEditable; }
  // The event the first SMS code of this dialog went out with.
  [[nodiscard]] std::optional<providers::EventID> smsEvent() const { return _smsEvent; }

  void setAccount(const QString& text);
  void setPassword(const QString& text);
  // The SMS code field: stored without a notification.
  void setSmsCaptcha(const QString& text) { _smsCaptcha = text; }
  void toggleAgreement();
  void togglePasswordVisible();
  // The password field's key listener.
  void onKeyEvent(const TradeLoginKey& key);
  // The password key listener gained the focus.
  void refreshCapsLock();

  QCoro::Task<void> login(QWidget* context);
  QCoro::Task<std::optional<providers::SMSResult>> popCaptchaDialog(
      QWidget* context, std::optional<providers::EventID> eventCode = std::nullopt);
  QCoro::Task<void> resendSmsCode(QWidget* context);
  [[nodiscard]] QString getVerifyString() const;
  [[nodiscard]] QString phoneNum() const;
  [[nodiscard]] bool showVisibleIcon() const { return !_password.isEmpty(); }
  QCoro::Task<void> verifySmsCode(QWidget* context);
  void goToAccountPassword();
  void goToPasswordForget();
  void goToFindAccount();
  void goToLoginOrResetPassword();
  void setResetPassword(const QString& text);
  void setResetPasswordConfirm(const QString& text);
  void toggleResetPasswordVisible();
  [[nodiscard]] static bool isPasswordValid(const QString& text);
  QCoro::Task<void> resetPassword(QWidget* context);
  QCoro::Task<void> trade2FA(QWidget* context);
  [[nodiscard]] QString getTitle() const;

Q_SIGNALS:
  // The dialog closes with this result (none: a sign-in; true: the check passed).
  void closeRequested(const QVariant& result);

private:
  void _updateLoginEnable();
  void _updateResetPasswordInput();
  void _setTimeCount();
  void _applyCapsLock(bool lampOn);
  void _askCapsLock();
  QCoro::Task<void> _firstLoginResetPassword(QWidget* context);
  void _handleLoginSuccess(const QString& successText);

  clock::Clock& _clock;
  SmsStep _smsStep;
  providers::AccountPtr _account;
  TradeLoginState _state;
  QString _accountNo;
  QString _password;
  QString _smsCaptcha;
  qint64 _smsCaptchaId = 0;
  std::optional<QString> _signInCacheId;
  QString _mobileNo;
  QString _errorText;
  bool _agreementChecked = false;
  bool _passwordVisible = false;
  bool _loginEnabled = false;
  bool _loggingIn = false;
  bool _bindMode = true;
  bool _verifying = false;
  bool _resetting = false;
  bool _resending = false;
  int _countdown = 0;
  QString _newPassword;
  QString _confirmPassword;
  bool _resetPasswordValid = false;
  bool _resetPasswordVisible = false;
  bool _capsLockOn = false;
  bool _lampOn = false;
  bool _accountEditable = true;
  std::optional<providers::EventID> _smsEvent;
  quint64 _capsQueries = 0;
  clock::Timer _timer;
};

}  // namespace qorvi::module::user_account
