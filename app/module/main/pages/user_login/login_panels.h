// The login window's panels other than the SMS form: the QR panel, the
// scanned panel, the signing-in panels, the not-white-listed panel, and the
// auto-login option they share with the form. All are 305 wide, white, drawn
// in the fixed light look of the window.
#pragma once

#include "app/module/main/pages/user_login/login_view_model.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

namespace qorvi::module::main {

class QrCodeInfo;

// The check mark and "下次自动登录": a click, or Enter while focused, toggles it.
class AutoLoginOption final : public QWidget {
  Q_OBJECT

public:
  AutoLoginOption(bool checked, std::function<void()> onToggle, QWidget* parent = nullptr);
  void setChecked(bool checked);
  [[nodiscard]] bool checked() const { return _checked; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool _checked;
  std::function<void()> _onToggle;
};

// An outlined 120 × 36 gold button ("取消登录", "返回").
class OutlinedButton final : public QWidget {
  Q_OBJECT

public:
  OutlinedButton(QString text, std::function<void()> onTap, QWidget* parent = nullptr);
  [[nodiscard]] QString text() const { return _text; }
  [[nodiscard]] QSize sizeHint() const override;
  void click();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QString _text;
  std::function<void()> _onTap;
};

// One panel of a login state; rebuild() takes the view model's values again.
class LoginPanel : public QWidget {
  Q_OBJECT

public:
  explicit LoginPanel(LoginViewModel& model, QWidget* parent = nullptr);
  virtual void rebuild() {}

protected:
  LoginViewModel& _model;
};

// qrCodeUnLogin: the offline tip, the QR box, the scan tip and the auto-login option.
class QrLoginPanel final : public LoginPanel {
  Q_OBJECT

public:
  explicit QrLoginPanel(LoginViewModel& model, QWidget* parent = nullptr);
  void rebuild() override;
  [[nodiscard]] QrCodeInfo* codeInfo() const { return _info; }

private:
  QrCodeInfo* _info;
  AutoLoginOption* _autoLogin;
};

// qrCodeScanSuccess: title, green tick, the two tips, auto-login option, cancel.
class QrScannedPanel final : public LoginPanel {
  Q_OBJECT

public:
  explicit QrScannedPanel(LoginViewModel& model, QWidget* parent = nullptr);
  void rebuild() override;

private:
  AutoLoginOption* _autoLogin;
};

// passwordLoginIng (welcome and the masked number) and qrCodeLoginIng
// (title and a spinner): "登录中..." and the cancel button.
class SigningInPanel final : public LoginPanel {
  Q_OBJECT

public:
  SigningInPanel(LoginViewModel& model, bool byQr, QWidget* parent = nullptr);
  void rebuild() override;
  [[nodiscard]] QString shownNumber() const;

private:
  QLabel* _number = nullptr;
};

// loginFailedNotWhiteList: title, error picture, the message, "返回".
class WhiteListFailedPanel final : public LoginPanel {
  Q_OBJECT

public:
  WhiteListFailedPanel(LoginViewModel& model, const QString& message, QWidget* parent = nullptr);
};

}  // namespace qorvi::module::main
