// The SMS login form (state passwordUnLogin): title, offline tip, the calling
// code and number row, the code row with the send button, the error line,
// the auto-login option, the agreement row and the login button. Tab follows
// the orders 1 (number) to 6 (login button).
#pragma once

#include "app/module/main/pages/user_login/login_panels.h"

#include <QPointer>

class QLineEdit;

namespace qorvi::ui {
class GeneralTextFormField;
class FocusTraversalWidget;
}
namespace qorvi::overlay {
class DropdownOverlay;
}

namespace qorvi::module::main {

class SmsLoginForm final : public LoginPanel {
  Q_OBJECT

public:
  explicit SmsLoginForm(LoginViewModel& model, QWidget* parent = nullptr);
  void rebuild() override;

  [[nodiscard]] QLineEdit* phoneEdit() const;
  [[nodiscard]] QLineEdit* codeEdit() const;
  [[nodiscard]] QWidget* sendButton() const { return _send; }
  [[nodiscard]] QWidget* loginButton() const { return _login; }
  [[nodiscard]] QWidget* agreementRow() const { return _agreement; }
  [[nodiscard]] AutoLoginOption* autoLoginOption() const { return _autoLogin; }
  [[nodiscard]] QString errorText() const;
  [[nodiscard]] QWidget* regionButton() const { return _region; }
  // The region drop-down and the list in it (null until first opened).
  [[nodiscard]] overlay::DropdownOverlay* regionDropdown() const { return _dropdown; }
  [[nodiscard]] QWidget* regionList() const { return _regionList; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void syncRegionList();

  ui::GeneralTextFormField* _phone;
  ui::GeneralTextFormField* _code;
  QWidget* _region;
  QWidget* _send;
  QWidget* _error;
  AutoLoginOption* _autoLogin;
  QWidget* _agreement;
  QWidget* _login;
  ui::FocusTraversalWidget* _sendTraversal = nullptr;
  overlay::DropdownOverlay* _dropdown = nullptr;
  QWidget* _regionHost = nullptr;
  QPointer<QWidget> _regionList;
  int _codeFocusRequests = 0;
};

}  // namespace qorvi::module::main
