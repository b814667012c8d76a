// The recovery of a forgotten trade password: the account number and the
// identity number ("/userAccount/retrieve-account-password", also the home of
// the "retrieve_trade_account_password" window), the SMS code to the mobile
// on file, then the new password twice
// ("/userAccount/retrieve-account-password-reset"), sent with the captcha
// token of the SMS check.
#pragma once

#include "app/module/utils/user_account/trade_password.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class QLabel;
class QVariantAnimation;

namespace qorvi::ui {
class FocusHandle;
class PrimaryButton;
}  // namespace qorvi::ui
namespace qorvi::module {
class ClearableInput;
}

namespace qorvi::module::user_account {

// The mobile on file: "86-13800138000" split at "-".
struct PhoneInfo {
  QString phone;
  QString regionCode;

  // Exactly two parts: code and phone; otherwise no code and the whole text.
  [[nodiscard]] static PhoneInfo fromMobileNo(const QString& mobileNo);
  // The code without its first "+", "-", the phone.
  [[nodiscard]] QString toString() const;
};

// "^[0-9]{8}$"
[[nodiscard]] bool isAccountNumber(const QString& text);

namespace retrieve_account_password {

class RetrieveModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  view_model::ValueState<QString> accountNo = state(QString());
  view_model::ValueState<QString> idNo = state(QString());

  static QCoro::Task<std::optional<PhoneInfo>> fetchOpenPhone(QString accountNo, QString idNo);
  static QCoro::Task<std::optional<QString>> verifySmsCaptcha(QString mobile, QString code, qint64 smsCaptchaId);
  [[nodiscard]] bool buttonDisabled() const { return accountNo->isEmpty() || idNo->isEmpty(); }
};

class ResetModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  view_model::ValueState<QString> newPassword = state(QString());
  view_model::ValueState<QString> confirmation = state(QString());
  view_model::ValueState<bool> newPasswordRejected = state(false);
  view_model::ValueState<bool> confirmationDiffers = state(false);

  // One request at a time: a call while one runs yields false at once.
  QCoro::Task<bool> resetPassword(QString accountNo, QString captchaToken, QString idNo, QString newPassword,
                                  QString mobileNo);
  [[nodiscard]] bool buttonDisabled() const;
  [[nodiscard]] bool resetting() const { return _resetting; }

private:
  bool _resetting = false;
};

}  // namespace retrieve_account_password

class RetrieveAccountPassword final : public QWidget {
  Q_OBJECT

public:
  explicit RetrieveAccountPassword(QString account = QString(), QWidget* parent = nullptr);
  ~RetrieveAccountPassword() override;

  [[nodiscard]] retrieve_account_password::RetrieveModel& model() const { return *_model; }
  [[nodiscard]] ClearableInput* accountInput() const { return _account; }
  [[nodiscard]] ClearableInput* idInput() const { return _id; }
  [[nodiscard]] ui::PrimaryButton* confirmButton() const { return _confirm; }
  [[nodiscard]] bool accountFormatError() const { return _accountFormatError; }
  [[nodiscard]] QWidget* errorLine() const { return _errorBox; }
  // The account field's focus handle ("account").
  [[nodiscard]] ui::FocusHandle* accountNode() const { return _accountNode; }

  void judgeAccountChange();
  void confirm();

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  void rebuild();

  retrieve_account_password::RetrieveModel* _model;
  ui::FocusHandle* _accountNode = nullptr;
  ClearableInput* _account = nullptr;
  ClearableInput* _id = nullptr;
  QWidget* _errorBox = nullptr;
  QLabel* _error = nullptr;
  QVariantAnimation* _errorSlide = nullptr;
  ui::PrimaryButton* _confirm = nullptr;
  bool _accountFormatError = false;
  bool _running = false;
};

class RetrievePassword final : public QWidget {
  Q_OBJECT

public:
  struct Arguments {
    QString accountNum;
    QString idNum;
    QString phone;
    QString token;
  };

  explicit RetrievePassword(Arguments arguments, QWidget* parent = nullptr);
  ~RetrievePassword() override;

  [[nodiscard]] retrieve_account_password::ResetModel& model() const { return *_model; }
  [[nodiscard]] ClearableInput* newInput() const { return _new; }
  [[nodiscard]] ClearableInput* confirmInput() const { return _confirmation; }
  [[nodiscard]] QLabel* errorLine() const { return _error; }
  [[nodiscard]] ui::PrimaryButton* resetButton() const { return _reset; }

  void submit();
  // The new-password field lost the focus.
  void newPasswordLeft();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void rebuild();

  Arguments _arguments;
  retrieve_account_password::ResetModel* _model;
  ClearableInput* _new = nullptr;
  ClearableInput* _confirmation = nullptr;
  QLabel* _error = nullptr;
  ui::PrimaryButton* _reset = nullptr;
};

}  // namespace qorvi::module::user_account
