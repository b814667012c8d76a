// The biometric-login switch of an account's management page. Off clears the
// account's local next-login flag and sends nothing. On checks the client's
// biometrics, runs the account's captcha and SMS code, and binds this
// device's biometric token to the account; the flag is set only when the
// broker took the binding. One switch flow and one bind request at a time.
#pragma once

#include "app/providers/models/account.h"

#include <QCoro/QCoroTask>
#include <functional>

class QWidget;

namespace qorvi::module::user_account {

class BiometricLoginSwitch final {
public:
  struct Callbacks {
    // The flag changed: the page shows it.
    std::function<void()> rebuild;
    // The enrolled biometrics changed: every account was signed out and the
    // page goes.
    std::function<void()> closePage;
  };

  // Whether the management page has the row (status 1 or 5).
  [[nodiscard]] static bool available();
  [[nodiscard]] static bool enabled(const QString& accountNo);

  explicit BiometricLoginSwitch(Callbacks callbacks);

  // The question for `value`, then its flow; the account is signed in. True
  // when the flag changed. A toggle while another runs does nothing.
  QCoro::Task<bool> toggle(QWidget* context, providers::AccountPtr account, bool value);
  // The flow after the question was confirmed for switching on.
  QCoro::Task<bool> switchOn(QWidget* context, providers::AccountPtr account);

  [[nodiscard]] bool running() const { return *_running; }

private:
  Callbacks _callbacks;
  std::shared_ptr<bool> _running = std::make_shared<bool>(false);
};

}  // namespace qorvi::module::user_account
