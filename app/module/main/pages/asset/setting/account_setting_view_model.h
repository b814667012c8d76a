// The settings window's view model: no state of its own, everything it shows
// is the current account of this window's copy of the account state. Changes
// that must hold for the whole application (the second confirmation, the
// login validity, logging out, unbinding) are made by the main window through
// the group "accountSetting"; the shared state that comes back shows them.
#pragma once

#include "app/providers/models/account.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

class QWidget;

namespace qorvi::module::main {

class AccountSettingViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  AccountSettingViewModel();

  // The current account; null when there is none.
  [[nodiscard]] providers::AccountPtr account() const;
  [[nodiscard]] bool isLogin() const;

  // The question, then (on Confirm) the main window turns the flag. The
  // dialog closes when it did and stays open otherwise; either way the switch
  // shows the account's flag.
  QCoro::Task<void> toggleBiology2FA(QWidget* context, bool value);
  // What the question's Confirm runs: true when the main window stored the
  // flag. One at a time; a second press while one runs is dropped (false).
  QCoro::Task<bool> confirmBiology2FA(bool value);
  QCoro::Task<void> updateExpireTime(int minutes);
  QCoro::Task<void> logout(QWidget* context);
  QCoro::Task<void> unbind(QWidget* context);
  // What the SMS code card submits: false keeps the card open; after an
  // unbinding the window closes. One at a time.
  QCoro::Task<bool> submitUnbindCode(QWidget* context, QString code, qint64 captchaId);
  QCoro::Task<void> tapEditAliasName(QWidget* context);
  void changePassword(QWidget* context);

  // The login-validity choices, in their order, and the chosen one.
  [[nodiscard]] static QStringList expireChoices();

private:
  bool _biology2FAInFlight = false;
  bool _unbindInFlight = false;
};

// After the pending shares of the account state are out: closes this window.
QCoro::Task<void> closeAfterShares();

}  // namespace qorvi::module::main
