// The trade password change of the settings window: old password, new one
// and its confirmation, the rule the new one must meet, and the change
// itself. The request names the account, so the main window signs it with
// that account's own session; this window never holds one.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app_core/view_model/view_model_notifier.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::module::main {

class ChangePasswordViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit ChangePasswordViewModel(QString accountNo, clock::Clock& clock = clock::defaultClock());

  // Each stores the text and clears the server's message.
  void setOldPassword(const QString& text);
  void setNewPassword(const QString& text);
  void setConfirmPassword(const QString& text);

  [[nodiscard]] const QString& accountNo() const { return _accountNo; }
  [[nodiscard]] const QString& oldPassword() const { return _oldPassword; }
  [[nodiscard]] const QString& newPassword() const { return _newPassword; }
  [[nodiscard]] const QString& confirmPassword() const { return _confirmPassword; }
  [[nodiscard]] const QString& serverError() const { return _serverError; }
  [[nodiscard]] bool submitting() const { return _submitting; }

  // Off only with all three filled, the new one confirmed, different from
  // the old one and within the rule.
  [[nodiscard]] bool buttonDisabled() const;
  // The error line.
  [[nodiscard]] QString errorInfo(const l10n::L10n& texts) const;

  // Sends the change. On success: the toast, the account's trading session
  // ended in the main window and its trade login opened there; true. On
  // failure the server's message stays in the error line until an edit;
  // false. One change at a time: a call while one runs sends nothing (false).
  QCoro::Task<bool> resetPassword();

private:
  void edited();

  QString _accountNo;
  clock::Clock& _clock;
  QString _oldPassword;
  QString _newPassword;
  QString _confirmPassword;
  QString _serverError;
  bool _submitting = false;
};

}  // namespace qorvi::module::main
