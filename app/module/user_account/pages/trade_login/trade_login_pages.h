// The six pages of the trade sign-in dialog, one per step of
// TradeLoginState. Each reads its dialog's view model and calls its
// operations; sync() brings it up to date after a notification.
#pragma once

#include <QWidget>

class QLineEdit;

namespace qorvi::module::user_account {

class TradeLoginViewModel;

namespace trade_login {
class AgreementRow;
class ErrorLine;
class GlyphButton;
class InputRow;
class LinkRow;
class MainButton;
class CapsLockMark;
}  // namespace trade_login

class TradeLoginStepPage : public QWidget {
  Q_OBJECT

public:
  virtual void sync() = 0;

protected:
  TradeLoginStepPage(TradeLoginViewModel& vm, QWidget* parent);
  TradeLoginViewModel& _vm;
};

// Users without an account: sign in, open an account, the two links, the slogan.
class NoAccountPage final : public TradeLoginStepPage {
  Q_OBJECT

public:
  NoAccountPage(TradeLoginViewModel& vm, QWidget* parent = nullptr);
  void sync() override {}
  [[nodiscard]] trade_login::MainButton* loginButton() const { return _login; }
  [[nodiscard]] trade_login::MainButton* createButton() const { return _create; }
  [[nodiscard]] trade_login::LinkRow* links() const { return _links; }

private:
  trade_login::MainButton* _login;
  trade_login::MainButton* _create;
  trade_login::LinkRow* _links;
};

class AccountPasswordPage final : public TradeLoginStepPage {
  Q_OBJECT

public:
  AccountPasswordPage(TradeLoginViewModel& vm, QWidget* parent = nullptr);
  void sync() override;

  [[nodiscard]] QLineEdit* accountEdit() const;
  [[nodiscard]] QLineEdit* passwordEdit() const;
  [[nodiscard]] trade_login::AgreementRow* agreement() const { return _agreement; }
  [[nodiscard]] trade_login::MainButton* loginButton() const { return _login; }
  [[nodiscard]] trade_login::ErrorLine* errorLine() const { return _error; }
  [[nodiscard]] trade_login::GlyphButton* eye() const { return _eye; }
  [[nodiscard]] trade_login::CapsLockMark* capsLockMark() const { return _caps; }
  [[nodiscard]] trade_login::LinkRow* links() const { return _links; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  trade_login::InputRow* _account;
  trade_login::InputRow* _password;
  trade_login::CapsLockMark* _caps;
  trade_login::GlyphButton* _eye;
  trade_login::ErrorLine* _error;
  trade_login::AgreementRow* _agreement;
  trade_login::MainButton* _login;
  trade_login::LinkRow* _links;
  bool _focused = false;
};

class SmsCodePage final : public TradeLoginStepPage {
  Q_OBJECT

public:
  SmsCodePage(TradeLoginViewModel& vm, QWidget* parent = nullptr);
  void sync() override;

  [[nodiscard]] QLineEdit* codeEdit() const;
  [[nodiscard]] QWidget* resend() const;
  [[nodiscard]] trade_login::MainButton* submitButton() const { return _submit; }
  [[nodiscard]] trade_login::ErrorLine* errorLine() const { return _error; }
  [[nodiscard]] QString sentToLine() const;

protected:
  void showEvent(QShowEvent* event) override;

private:
  class Resend;
  trade_login::InputRow* _code;
  Resend* _resend;
  trade_login::ErrorLine* _error;
  trade_login::MainButton* _submit;
  QWidget* _sentTo;
  bool _focused = false;
};

class ResetPasswordPrompt final : public TradeLoginStepPage {
  Q_OBJECT

public:
  ResetPasswordPrompt(TradeLoginViewModel& vm, QWidget* parent = nullptr);
  void sync() override {}
  [[nodiscard]] trade_login::MainButton* button() const { return _button; }
  [[nodiscard]] bool isSuccess() const { return _success; }

private:
  bool _success;
  trade_login::MainButton* _button;
};

class ResetPasswordPage final : public TradeLoginStepPage {
  Q_OBJECT

public:
  ResetPasswordPage(TradeLoginViewModel& vm, QWidget* parent = nullptr);
  void sync() override;

  [[nodiscard]] QLineEdit* newPasswordEdit() const;
  [[nodiscard]] QLineEdit* confirmEdit() const;
  [[nodiscard]] trade_login::MainButton* submitButton() const { return _submit; }
  [[nodiscard]] trade_login::ErrorLine* errorLine() const { return _error; }
  [[nodiscard]] trade_login::GlyphButton* eye() const { return _eye; }

private:
  trade_login::InputRow* _new;
  trade_login::InputRow* _confirm;
  trade_login::GlyphButton* _eye;
  trade_login::GlyphButton* _confirmEye;
  trade_login::ErrorLine* _error;
  trade_login::MainButton* _submit;
};

class Trade2FAPage final : public TradeLoginStepPage {
  Q_OBJECT

public:
  Trade2FAPage(TradeLoginViewModel& vm, QWidget* parent = nullptr);
  void sync() override;

  [[nodiscard]] QLineEdit* accountEdit() const;
  [[nodiscard]] QLineEdit* passwordEdit() const;
  [[nodiscard]] QWidget* confirmButton() const;
  [[nodiscard]] trade_login::ErrorLine* errorLine() const { return _error; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  trade_login::InputRow* _account;
  trade_login::InputRow* _password;
  trade_login::CapsLockMark* _caps;
  trade_login::GlyphButton* _eye;
  trade_login::ErrorLine* _error;
  QWidget* _button;
};

// The page of a step.
[[nodiscard]] TradeLoginStepPage* tradeLoginPageFor(TradeLoginViewModel& vm, QWidget* parent);

}  // namespace qorvi::module::user_account
