// The management page of one bound trading account ("/account_manage"
// {"account"}): its card, the rows (personal data, alias, second
// confirmation, unbind, login validity, password) and the log-in or log-out
// button. It shows the account manager's object for the number whenever there
// is one (the passed object otherwise) and rebuilds whenever the accounts
// change. Rows that change the account ask a signed-out account to log in
// first, and only that.
#pragma once

#include "app/module/user_account/pages/account_manage/biometric_login_switch.h"
#include "app/providers/models/account.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

namespace qorvi::ui {
class QORVSwitch;
class Select;
class QORVButton;
}  // namespace qorvi::ui

namespace qorvi::module {
class AccountListTile;
class AccountManageRow;
}  // namespace qorvi::module

namespace qorvi::module::user_account {

class AccountManage final : public QWidget {
  Q_OBJECT

public:
  explicit AccountManage(providers::AccountPtr given, QWidget* parent = nullptr);

  // The manager's object for the number, else the one passed.
  [[nodiscard]] providers::AccountPtr account() const;
  [[nodiscard]] QList<AccountManageRow*> rows() const { return _rows; }
  [[nodiscard]] ui::QORVSwitch* secondConfirmationSwitch() const { return _switch; }
  // Only where biometrics can be checked (status 1 or 5); null elsewhere.
  [[nodiscard]] ui::QORVSwitch* biometricSwitch() const { return _biometricSwitch; }
  [[nodiscard]] BiometricLoginSwitch& biometric() { return _biometric; }
  [[nodiscard]] ui::Select* expireSelect() const { return _select; }
  [[nodiscard]] QString buttonText() const;

  // Runs `action` for a signed-in account; otherwise opens the trade login
  // (the action does not run after it: the client taps again).
  QCoro::Task<void> checkIsLogin(std::function<QCoro::Task<void>()> action);
  // The switch turned to `value`: the question, then the update.
  QCoro::Task<void> toggleSecondConfirmation(bool value);
  // The question's confirm: true when the change held (the dialog closes).
  // A refusal, or an answer false, turns the flag back.
  QCoro::Task<bool> confirmSecondConfirmation(bool value);
  void pressButton();
  // The biometric switch turned to `value`: the gate, the question, the flow.
  QCoro::Task<void> toggleBiometricLogin(bool value);

private:
  void sync();

  providers::AccountPtr _given;
  AccountListTile* _tile = nullptr;
  QList<AccountManageRow*> _rows;
  ui::QORVSwitch* _switch = nullptr;
  ui::QORVSwitch* _biometricSwitch = nullptr;
  BiometricLoginSwitch _biometric;
  ui::Select* _select = nullptr;
  ui::QORVButton* _button = nullptr;
  QWidget* _buttonHost = nullptr;
  bool _updating = false;
};

}  // namespace qorvi::module::user_account
