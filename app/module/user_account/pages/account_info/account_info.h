// The alias of a trading account on a page of its own ("/update-account-info"
// {"account": number, "alias": current}): at most 10 characters, sent as
// typed; blanks only are refused. After a change the bound accounts are
// refetched with this one current, and the page yields the new alias.
#pragma once

#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <memory>

namespace qorvi::ui {
class PrimaryButton;
}

namespace qorvi::module {
class ClearableInput;
}

class QLineEdit;

namespace qorvi::module::user_account {

class AccountInfoStore final : public view_model::Store {
public:
  view_model::ValueState<QString> text = state<QString>();
};

class AccountInfoModel final : public view_model::ViewModel<AccountInfoStore> {
public:
  // True when the broker took the alias (the request layer toasts a refusal).
  // One request at a time: a call while one runs sends nothing (false).
  QCoro::Task<bool> updateAccountInfo(QString accountNo, QString alias);
  [[nodiscard]] bool submitting() const { return _submitting; }

private:
  bool _submitting = false;
};

// The alias dialog of the account management page: at most 8 characters.
// Confirm closes it first; blanks only are then refused with a toast,
// anything else goes out as typed and the accounts are refetched with this
// one current.
class AccountInputWidget final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxLength = 8;

  explicit AccountInputWidget(const QString& alias, QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* input() const { return _input; }

  // Shows the dialog over `context` (the barrier does not close it) and, after
  // a confirm, sends the alias. Done once the dialog and the update are.
  static QCoro::Task<void> present(const QWidget* context, QString accountNo, QString alias);
  // After a confirm with `text`: the toast or the update.
  static QCoro::Task<bool> confirmed(QString accountNo, QString text);

private:
  QLineEdit* _input = nullptr;
};

class AccountInfo final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kMaxLength = 10;

  // An alias equal to the number counts as none: the field starts empty.
  AccountInfo(QString account, QString alias, QWidget* parent = nullptr);
  ~AccountInfo() override;

  [[nodiscard]] AccountInfoModel& model() const { return *_model; }
  [[nodiscard]] ClearableInput* input() const { return _input; }
  [[nodiscard]] ui::PrimaryButton* submitButton() const { return _submit; }
  [[nodiscard]] const QString& account() const { return _account; }

  void submit();

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  void sync();

  QString _account;
  std::unique_ptr<AccountInfoModel> _model;
  ClearableInput* _input = nullptr;
  ui::PrimaryButton* _submit = nullptr;
};

}  // namespace qorvi::module::user_account
