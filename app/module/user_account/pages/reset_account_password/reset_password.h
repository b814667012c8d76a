// The change of a trading account's trade password as a page of the main
// window ("/retrieve-account-password-only_reset" {"tradeSession",
// "account": an account or its number}). The change names its account, so the
// request layer signs it with that account's own session (the current
// account when none is given); a passed session is not used. After a change
// the account is logged out of trading here, its biometric login data is
// forgotten and the window goes back to its first page.
#pragma once

#include "app/providers/models/account.h"
#include "app_core/view_model/view_model_notifier.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <memory>
#include <variant>

namespace qorvi::ui {
class PrimaryButton;
}

namespace qorvi::module {
class ClearableInput;
}

namespace qorvi::module::user_account {

class ResetStore final : public view_model::Store {
public:
  view_model::ValueState<QString> oldPassword = state<QString>();
  view_model::ValueState<QString> newPassword = state<QString>();
  view_model::ValueState<QString> confirmPassword = state<QString>();
  view_model::ValueState<bool> newRejected = state(false);
  view_model::ValueState<bool> confirmDiffers = state(false);

  // An empty old password does not hold the button back by itself.
  [[nodiscard]] bool buttonDisabled() const;
  [[nodiscard]] bool errorShown() const;
  [[nodiscard]] QString errorText() const;
};

class ResetModel final : public view_model::ViewModel<ResetStore> {
public:
  explicit ResetModel(clock::Clock& clock = clock::defaultClock());

  void setOldPassword(const QString& text);
  void setNewPassword(const QString& text);
  void setConfirmPassword(const QString& text);
  // The new-password field lost the focus.
  void newPasswordLeft();

  // True when the broker took the change; a refusal shows its message (or
  // "修改失败"). One change at a time: a call while one runs sends nothing.
  QCoro::Task<bool> resetPassword(QString accountNo, QString newPassword, QString oldPassword);
  [[nodiscard]] bool submitting() const { return _submitting; }

private:
  clock::Clock& _clock;
  bool _submitting = false;
};

class ResetPassword final : public QWidget {
  Q_OBJECT

public:
  // The "account" argument: an account, its number, or none.
  using AccountArgument = std::variant<std::monostate, providers::AccountPtr, QString>;

  explicit ResetPassword(AccountArgument account, QWidget* parent = nullptr);
  ~ResetPassword() override;

  [[nodiscard]] ResetModel& model() const { return *_model; }
  [[nodiscard]] ClearableInput* oldInput() const { return _old; }
  [[nodiscard]] ClearableInput* newInput() const { return _new; }
  [[nodiscard]] ClearableInput* confirmInput() const { return _confirm; }
  [[nodiscard]] ui::PrimaryButton* submitButton() const { return _submit; }
  [[nodiscard]] QString errorText() const;
  // The account the change is for: the given one, else the current one.
  [[nodiscard]] QString accountNo() const;

  void submit();
  void openForgotPassword();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void sync();

  AccountArgument _account;
  std::unique_ptr<ResetModel> _model;
  ClearableInput* _old = nullptr;
  ClearableInput* _new = nullptr;
  ClearableInput* _confirm = nullptr;
  QWidget* _error = nullptr;
  ui::PrimaryButton* _submit = nullptr;
};

}  // namespace qorvi::module::user_account
