// The SMS-code page of the sign-in dialog: the six-digit code sent to the
// number, a resend control, and the button that signs the user in (or
// registers the number). A sign-in closes the hosting dialog with true; a
// page not inside a dialog is popped with true instead.
#pragma once

#include "app/providers/models/nation_code.h"

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace qorvi::ui {
class PrimaryButton;
}
namespace qorvi::module {
class PinCodeInput;
class VerficationSend;
}  // namespace qorvi::module

namespace qorvi::module::user_account {

class LoginVerification final : public QWidget {
  Q_OBJECT

public:
  struct Arguments {
    QString phoneNo;
    qint64 captchaId = 0;
    providers::NationCodeListElement region;
    // Absent counts as not registered.
    std::optional<bool> isRegistered;
  };

  explicit LoginVerification(Arguments arguments, QWidget* parent = nullptr);

  [[nodiscard]] const Arguments& arguments() const { return _arguments; }
  [[nodiscard]] bool isRegistered() const { return _arguments.isRegistered.value_or(false); }
  // The id the sign-in sends: the route's, then the latest resent one's.
  [[nodiscard]] qint64 captchaId() const { return _captchaId; }
  // Set only while all six digits are in.
  [[nodiscard]] const std::optional<QString>& code() const { return _code; }
  [[nodiscard]] bool isSigningIn() const { return _signingIn; }
  [[nodiscard]] ui::PrimaryButton* verifyButton() const { return _verify; }
  [[nodiscard]] PinCodeInput* pinInput() const { return _pin; }
  [[nodiscard]] VerficationSend* resend() const { return _resend; }

  // The code boxes' hooks.
  void codeChanged();
  void codeCompleted(const QString& code);
  // A new code was sent.
  void codeResent(qint64 captchaId);
  // The button: signs in once; a second press while it runs does nothing.
  void verify();

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  void updateButton();
  void signedIn();

  Arguments _arguments;
  qint64 _captchaId;
  std::optional<QString> _code;
  bool _signingIn = false;
  PinCodeInput* _pin = nullptr;
  VerficationSend* _resend = nullptr;
  ui::PrimaryButton* _verify = nullptr;
};

}  // namespace qorvi::module::user_account
