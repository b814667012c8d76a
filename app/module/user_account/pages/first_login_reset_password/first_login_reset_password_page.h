// The route "/retrieve-account-password-first-login": the forced change of
// the initial trade password on a page of its own. Yields true once the
// broker took the change; the back arrow gives nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace qorvi::navigator {
class RouteArguments;
}

namespace qorvi::ui {
class PrimaryButton;
}

namespace qorvi::module {
class ClearableInput;
}

namespace qorvi::module::user_account {

class FirstLoginResetPasswordViewModel;

class FirstLoginResetPasswordPage final : public QWidget {
  Q_OBJECT

public:
  struct Arguments {
    qint64 smsCaptchaId = 0;
    QString smsCode;
    QString signInCacheId;
    QString oldPwd;
  };
  // Absent keys take their defaults (0 and empty texts).
  [[nodiscard]] static Arguments argumentsOf(const navigator::RouteArguments& arguments);

  explicit FirstLoginResetPasswordPage(Arguments arguments, QWidget* parent = nullptr);
  ~FirstLoginResetPasswordPage() override;

  [[nodiscard]] FirstLoginResetPasswordViewModel& viewModel() const { return *_vm; }
  [[nodiscard]] ClearableInput* newPasswordInput() const { return _new; }
  [[nodiscard]] ClearableInput* confirmInput() const { return _confirm; }
  [[nodiscard]] ui::PrimaryButton* submitButton() const { return _submit; }
  [[nodiscard]] QString errorText() const;

  void submit();

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  void sync();

  Arguments _arguments;
  std::unique_ptr<FirstLoginResetPasswordViewModel> _vm;
  ClearableInput* _new = nullptr;
  ClearableInput* _confirm = nullptr;
  QWidget* _error = nullptr;
  ui::PrimaryButton* _submit = nullptr;
};

}  // namespace qorvi::module::user_account
