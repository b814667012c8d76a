// The SMS code step of the retrieval flows ("/userAccount/retrieve-account-otp"):
// the six digits of the code just sent, a 60-second resend countdown, and
// "下一步". It does not check the code: it hands the id and the code to the
// completion action of the flow that pushed it, one run at a time.
#pragma once

#include "app/providers/models/sms_code.h"
#include "app_core/view_model/view_model_notifier.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLabel;

namespace qorvi::ui {
class PrimaryButton;
}

namespace qorvi::module {
class PinCodeInput;
}

namespace qorvi::module::user_account {

class CountDown;

// The flow's completion: (page, SMS captcha id, code).
struct OtpCompletion {
  std::function<QCoro::Task<void>(QWidget* context, qint64 smsCaptchaId, QString code)> run;
};

// The arguments of "/retrieve-account-otp".
[[nodiscard]] QVariantMap otpArguments(const QString& title, const QString& phone, const QString& nationCode,
                                       providers::EventID eventID, qint64 smsCaptchaId, OtpCompletion completion);

// "86-13800138000": the region code without "+", "-", the phone, no blanks.
[[nodiscard]] QString mobileText(const QString& nationCode, const QString& phone);

class OTPModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit OTPModel(qint64 smsCaptchaId);

  view_model::ValueState<QString> code = state(QString());
  view_model::ValueState<qint64> smsCaptchaId = state<qint64>(-1);

  // The captcha and a new code; false (id -1) when it was cancelled.
  QCoro::Task<bool> sendSmsCode(QWidget* context, providers::EventID eventID, QString nationCode, QString phone);
  [[nodiscard]] bool buttonDisabled() const { return code->size() < 6 || smsCaptchaId.value() < 0; }
};

class AccountOTP final : public QWidget {
  Q_OBJECT

public:
  // The field reports the sixth digit this long after it was typed.
  static constexpr int kFilledDelayMs = 300;

  struct Arguments {
    QString title;
    QString phone;
    QString nationCode;
    providers::EventID eventID = providers::EventID::retrieveAccount;
    qint64 smsCaptchaId = -1;
    OtpCompletion onCompleted;
  };

  explicit AccountOTP(Arguments arguments, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~AccountOTP() override;

  [[nodiscard]] OTPModel& model() const { return *_model; }
  [[nodiscard]] PinCodeInput* pin() const { return _pin; }
  [[nodiscard]] CountDown* countDown() const { return _countDown; }
  [[nodiscard]] ui::PrimaryButton* nextButton() const { return _next; }
  [[nodiscard]] bool completing() const { return _completing; }

  // The six places are filled (after the field's delay).
  void filled(const QString& text);
  // "下一步".
  void complete();
  // The countdown's resend.
  QCoro::Task<bool> resend();

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  void rebuild();

  Arguments _arguments;
  clock::Clock& _clock;
  OTPModel* _model;
  PinCodeInput* _pin = nullptr;
  CountDown* _countDown = nullptr;
  ui::PrimaryButton* _next = nullptr;
  clock::Timer _filledTimer;
  bool _completing = false;
};

}  // namespace qorvi::module::user_account

Q_DECLARE_METATYPE(qorvi::module::user_account::OtpCompletion)
