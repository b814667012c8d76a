#include "app/module/user_account/pages/trade_login/trade_login_pages.h"

#include "app/config/statistic/account_event.h"
#include "app/module/user_account/pages/trade_login/trade_login_parts_p.h"
#include "app/module/user_account/pages/trade_login/trade_login_view_model.h"
#include "app/module/utils/base/formatter.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/focus/focus_border_widget.h"
#include "app/widgets/indicator/loading_button.h"
#include "app/widgets/utils/trade_account_util.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

using namespace trade_login;

namespace {

constexpr char32_t kEyeShown = 0xE6AF;
constexpr char32_t kEyeMasked = 0xE6AE;
constexpr char32_t kWarningIcon = 0xE6B9;
constexpr char32_t kSuccessIcon = 0xE6B2;

l10n::L10n pageTexts() { return l10n::L10nHelper::l10n(); }

bool isEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

QVBoxLayout* pageColumn(QWidget* page) {
  auto* c = new QVBoxLayout(page);
  const theme::TradeLoginStyle s = trade_login::styleOf(page);
  c->setContentsMargins(s.pagePadding);
  c->setSpacing(0);
  return c;
}

void report(const config::statistic::ClickEventMessage& event) { (void)event.report(); }

// The password field's trailing row: the Caps Lock mark, a gap, the eye.
QWidget* passwordTrailing(CapsLockMark*& caps, GlyphButton*& eye, std::function<void()> toggle, bool handCursor,
                          QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  caps = new CapsLockMark(box);
  eye = new GlyphButton(kEyeMasked, trade_login::styleOf(parent).eyeSize, std::move(toggle), handCursor, box);
  row->addWidget(caps);
  row->addSpacing(trade_login::styleOf(parent).capsLockGap);
  row->addWidget(eye);
  return box;
}

void syncPasswordTrailing(CapsLockMark* caps, GlyphButton* eye, const TradeLoginViewModel& vm) {
  caps->setVisible(vm.capsLockOn());
  eye->setVisible(vm.showVisibleIcon());
  eye->setGlyph(vm.passwordVisible() ? kEyeShown : kEyeMasked);
}

}  // namespace

TradeLoginStepPage::TradeLoginStepPage(TradeLoginViewModel& vm, QWidget* parent) : QWidget(parent), _vm(vm) {}

// --- NoAccountPage

NoAccountPage::NoAccountPage(TradeLoginViewModel& vm, QWidget* parent) : TradeLoginStepPage(vm, parent) {
  const l10n::L10n t = pageTexts();
  const theme::TradeLoginStyle s = trade_login::styleOf(this);
  QVBoxLayout* c = pageColumn(this);
  c->addSpacing(24);
  _login = new MainButton({.text = t.tradeTab_createButton1(), .onPressed = [this] { _vm.goToAccountPassword(); }}, this);
  c->addWidget(_login);
  c->addSpacing(16);
  _create = new MainButton(
      {.text = t.tradeTab_createButton2(), .onPressed = [] { ui::TradeAccountUtil::goToCreateAccount(); }, .outlined = true},
      this);
  c->addWidget(_create);
  c->addSpacing(24);
  _links = new LinkRow({t.tradeTab_createLink1(), [] { ui::TradeAccountUtil::goToCheckAccountCreate(); }},
                       {t.tradeTab_createLink2(), [] { ui::TradeAccountUtil::goToAccountCreateGuide(); }}, this);
  c->addWidget(_links);
  c->addSpacing(55);
  QLabel* slogan = accountText(t.login_slogan(), s.sloganPixelSize, QFont::Normal, s.hintFg, this, false, Qt::AutoText);
  slogan->setAlignment(Qt::AlignCenter);
  c->addWidget(slogan);
  c->addStretch(1);
}

// --- AccountPasswordPage

AccountPasswordPage::AccountPasswordPage(TradeLoginViewModel& vm, QWidget* parent) : TradeLoginStepPage(vm, parent) {
  const l10n::L10n t = pageTexts();
  const theme::TradeLoginStyle s = trade_login::styleOf(this);
  QVBoxLayout* c = pageColumn(this);
  c->addSpacing(14);
  _account = new InputRow(t.login_tradeLoginInputNameAccount(),
                          {.hint = t.retrieve_rowItemHint1(),
                           .onChanged = [this](const QString& text) { _vm.setAccount(text); },
                           .text = _vm.accountNo(),
                           .inputFormatters = {allowOnly(QStringLiteral("[0-9]"))}},
                          this);
  _account->setEnabled(_vm.accountEditable());
  c->addWidget(_account);
  c->addSpacing(8);
  QWidget* trailing = passwordTrailing(_caps, _eye, [this] { _vm.togglePasswordVisible(); }, true, this);
  _password = new InputRow(t.login_tradeLoginInputNamePassword(),
                           {.hint = t.login_tradeLoginInputHintPassword(),
                            .trailing = trailing,
                            .onChanged = [this](const QString& text) { _vm.setPassword(text); },
                            .obscure = true,
                            .inputFormatters = passwordFilters(),
                            .onSubmitted = [this](const QString&) { async::spawn(_vm.login(this)); }},
                           this);
  c->addWidget(_password);
  c->addSpacing(12);
  _error = new ErrorLine(s.accountErrorHeight, this);
  c->addWidget(_error);
  c->addSpacing(14);
  _agreement = new AgreementRow([this] { _vm.toggleAgreement(); }, [] { ui::TradeAccountUtil::goToUserLoginPolicy(); },
                                this);
  c->addWidget(_agreement->withFocusBorder());
  c->addSpacing(16);
  _login = new MainButton({.text = t.login_tradeLoginTitle(),
                           .onPressed =
                               [this] {
                                 report(config::statistic::AccountEvent::clickTradeLoginButton());
                                 async::spawn(_vm.login(this));
                               },
                           .focusable = true},
                          this);
  c->addWidget(_login->withFocusBorder());
  c->addSpacing(16);
  _links = new LinkRow({t.login_password_forget(),
                        [this] {
                          report(config::statistic::AccountEvent::clickTradeLoginForgetPwdButton());
                          _vm.goToPasswordForget();
                        }},
                       {t.login_tradeLoginLinkFindAccount(),
                        [this] {
                          report(config::statistic::AccountEvent::clickTradeLoginFindAccountButton());
                          _vm.goToFindAccount();
                        }},
                       this);
  c->addWidget(_links);
  c->addStretch(1);
  // Tab follows account, password, agreement, button.
  setTabOrder(_account->edit(), _password->edit());
  setTabOrder(_password->edit(), _agreement);
  setTabOrder(_agreement, _login);
  _account->edit()->installEventFilter(this);
  _password->edit()->installEventFilter(this);
  sync();
}

QLineEdit* AccountPasswordPage::accountEdit() const { return _account->edit(); }
QLineEdit* AccountPasswordPage::passwordEdit() const { return _password->edit(); }

void AccountPasswordPage::sync() {
  _account->syncText(_vm.accountNo());
  _password->syncText(_vm.password());
  _password->edit()->setEchoMode(_vm.passwordVisible() ? QLineEdit::Normal : QLineEdit::Password);
  syncPasswordTrailing(_caps, _eye, _vm);
  _error->setText(_vm.errorText());
  _agreement->setChecked(_vm.agreementChecked());
  _login->setEnabledState(_vm.loginEnabled() && !_vm.loggingIn());
  _login->setLoading(_vm.loggingIn());
  _login->setText(_vm.loggingIn() ? pageTexts().login_userLoginLanding() : pageTexts().login_tradeLoginTitle());
}

void AccountPasswordPage::showEvent(QShowEvent* event) {
  TradeLoginStepPage::showEvent(event);
  if (_focused) return;
  _focused = true;
  (_vm.accountEditable() ? _account->edit() : _password->edit())->setFocus(Qt::OtherFocusReason);
}

bool AccountPasswordPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The account field takes Enter and does nothing with it.
    if (watched == _account->edit() && isEnter(key)) return true;
    if (watched == _password->edit()) {
      _vm.onKeyEvent(TradeLoginKey::of(*key));
      if (isEnter(key) && !_vm.loginEnabled()) return true;
    }
  } else if (event->type() == QEvent::KeyRelease && watched == _password->edit()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_CapsLock) _vm.onKeyEvent(TradeLoginKey::of(*key));
  } else if (event->type() == QEvent::FocusIn && watched == _password->edit()) {
    _vm.refreshCapsLock();
  }
  return TradeLoginStepPage::eventFilter(watched, event);
}

// --- SmsCodePage

class SmsCodePage::Resend final : public QWidget {
public:
  Resend(TradeLoginViewModel& vm, QWidget* parent) : QWidget(parent), _vm(vm) { setCursor(Qt::PointingHandCursor); }
  [[nodiscard]] QSize sizeHint() const override {
    QFont f = font();
    f.setPixelSize(trade_login::styleOf(this).resendPixelSize);
    return {QFontMetrics(f).horizontalAdvance(_vm.getVerifyString()) + 4, trade_login::styleOf(this).rowHeight};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::TradeLoginStyle s = trade_login::styleOf(this);
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(s.resendPixelSize);
    p.setFont(f);
    p.setPen(_vm.countdown() > 0 ? s.eyeFg : s.linkFg);
    p.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, _vm.getVerifyString());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton) async::spawn(_vm.resendSmsCode(window()));
  }

private:
  TradeLoginViewModel& _vm;
};

SmsCodePage::SmsCodePage(TradeLoginViewModel& vm, QWidget* parent) : TradeLoginStepPage(vm, parent) {
  const l10n::L10n t = pageTexts();
  const theme::TradeLoginStyle s = trade_login::styleOf(this);
  QVBoxLayout* c = pageColumn(this);
  c->addSpacing(14);
  c->addWidget(accountText(t.login_tradeLoginCertification(), s.smsHeadingPixelSize, QFont::Normal, s.textFg, this,
                           false, Qt::AutoText));
  c->addSpacing(10);
  _sentTo = accountText(t.login_tradeLoginSmsTo() + _vm.phoneNum(), s.smsLinePixelSize, QFont::Normal, s.secondaryFg,
                        this, false, Qt::AutoText);
  c->addWidget(_sentTo);
  c->addSpacing(24);
  _resend = new Resend(_vm, this);
  _code = new InputRow(QString(),
                       {.hint = t.login_tips_input_smscode(),
                        .trailing = _resend,
                        .onChanged = [this](const QString& text) { _vm.setSmsCaptcha(text); },
                        .formatters = {std::make_shared<VerifyCodeFormatter>()},
                        .onSubmitted = [this](const QString&) { async::spawn(_vm.verifySmsCode(this)); }},
                       this);
  c->addWidget(_code);
  c->addSpacing(10);
  _error = new ErrorLine(s.errorHeight, this);
  c->addWidget(_error);
  c->addSpacing(18);
  _submit = new MainButton({.text = t.account_unbindDialogSubmit(),
                            .onPressed = [this] { async::spawn(_vm.verifySmsCode(this)); },
                            .focusable = true,
                            .verticalArrowsOnly = true},
                           this);
  c->addWidget(_submit->withFocusBorder());
  c->addStretch(1);
  setTabOrder(_code->edit(), _submit);
  sync();
}

QLineEdit* SmsCodePage::codeEdit() const { return _code->edit(); }
QWidget* SmsCodePage::resend() const { return _resend; }

QString SmsCodePage::sentToLine() const { return static_cast<QLabel*>(_sentTo)->text(); }

void SmsCodePage::sync() {
  _code->syncText(_vm.smsCaptcha());
  static_cast<QLabel*>(_sentTo)->setText(pageTexts().login_tradeLoginSmsTo() + _vm.phoneNum());
  _resend->updateGeometry();
  _resend->update();
  _error->setText(_vm.errorText());
  _submit->setEnabledState(!_vm.verifying());
  _submit->setLoading(_vm.verifying(), false);
}

void SmsCodePage::showEvent(QShowEvent* event) {
  TradeLoginStepPage::showEvent(event);
  if (_focused) return;
  _focused = true;
  _code->edit()->setFocus(Qt::OtherFocusReason);
}

// --- ResetPasswordPrompt

namespace {

class PromptIcon final : public QWidget {
public:
  PromptIcon(char32_t glyph, QColor color, int size, QWidget* parent)
      : QWidget(parent), _glyph(glyph), _color(std::move(color)), _size(size) {
    setFixedSize(size, size);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ui::paintRedirodoroGlyph(p, QRectF(rect()), _glyph, _size, _color);
  }

private:
  char32_t _glyph;
  QColor _color;
  int _size;
};

}  // namespace

ResetPasswordPrompt::ResetPasswordPrompt(TradeLoginViewModel& vm, QWidget* parent)
    : TradeLoginStepPage(vm, parent), _success(vm.state() == TradeLoginState::afterResetPasswordPrompt) {
  const l10n::L10n t = pageTexts();
  const theme::TradeLoginStyle s = trade_login::styleOf(this);
  QVBoxLayout* c = pageColumn(this);
  c->addSpacing(16);
  auto* icon = new PromptIcon(_success ? kSuccessIcon : kWarningIcon, _success ? s.successFg : s.warningFg,
                              s.promptIconSize, this);
  c->addWidget(icon, 0, Qt::AlignHCenter);
  c->addSpacing(16);
  QLabel* heading = accountText(_success ? t.login_tips_change_password_success1() : t.login_change_initial_password(),
                                s.promptHeadingPixelSize, QFont::Bold, s.textFg, this, false, Qt::AutoText);
  heading->setAlignment(Qt::AlignCenter);
  c->addWidget(heading);
  c->addSpacing(12);
  QLabel* text = accountText(_success ? t.login_tips_change_password_success2() : t.login_tips_change_password(),
                             s.promptTextPixelSize, QFont::Normal, s.secondaryFg, this, false, Qt::AutoText);
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  c->addWidget(text);
  c->addSpacing(26);
  _button = new MainButton(
      {.text = _success ? t.login_at_once() : t.login_edit(), .onPressed = [this] { _vm.goToLoginOrResetPassword(); }},
      this);
  c->addWidget(_button);
  c->addStretch(1);
}

// --- ResetPasswordPage

ResetPasswordPage::ResetPasswordPage(TradeLoginViewModel& vm, QWidget* parent) : TradeLoginStepPage(vm, parent) {
  const l10n::L10n t = pageTexts();
  const theme::TradeLoginStyle s = trade_login::styleOf(this);
  QVBoxLayout* c = pageColumn(this);
  // A label over an obscured field; either eye shows both fields.
  const auto passwordRow = [&](const QString& label, const QString& hint, GlyphButton*& eye,
                               std::function<void(const QString&)> onChanged) {
    c->addWidget(accountText(label, s.labelPixelSize, QFont::Normal, s.labelFg, this, false, Qt::AutoText));
    c->addSpacing(4);
    eye = new GlyphButton(kEyeMasked, s.eyeSize, [this] { _vm.toggleResetPasswordVisible(); }, true, this);
    auto* row = new InputRow(QString(),
                             {.hint = hint,
                              .trailing = eye,
                              .onChanged = std::move(onChanged),
                              .obscure = true,
                              .inputFormatters = passwordFilters()},
                             this);
    c->addWidget(row);
    return row;
  };
  c->addSpacing(8);
  _new = passwordRow(t.password_rowItemText2(), t.password_rowItemHint2(), _eye,
                     [this](const QString& text) { _vm.setResetPassword(text); });
  c->addSpacing(20);
  _confirm = passwordRow(t.password_rowItemText3(), t.password_rowItemHint3(), _confirmEye,
                         [this](const QString& text) { _vm.setResetPasswordConfirm(text); });
  c->addSpacing(10);
  _error = new ErrorLine(s.errorHeight, this);
  c->addWidget(_error);
  c->addSpacing(14);
  _submit = new MainButton({.text = t.login_submit(), .onPressed = [this] { async::spawn(_vm.resetPassword(this)); }},
                           this);
  c->addWidget(_submit);
  c->addStretch(1);
  sync();
}

QLineEdit* ResetPasswordPage::newPasswordEdit() const { return _new->edit(); }
QLineEdit* ResetPasswordPage::confirmEdit() const { return _confirm->edit(); }

void ResetPasswordPage::sync() {
  const auto echo = _vm.resetPasswordVisible() ? QLineEdit::Normal : QLineEdit::Password;
  _new->edit()->setEchoMode(echo);
  _confirm->edit()->setEchoMode(echo);
  _eye->setGlyph(_vm.resetPasswordVisible() ? kEyeShown : kEyeMasked);
  _confirmEye->setGlyph(_vm.resetPasswordVisible() ? kEyeShown : kEyeMasked);
  _error->setText(_vm.errorText());
  _submit->setEnabledState(_vm.resetPasswordValid() && !_vm.resetting());
  _submit->setDimmedText(!_vm.resetPasswordValid());
}

// --- Trade2FAPage

Trade2FAPage::Trade2FAPage(TradeLoginViewModel& vm, QWidget* parent) : TradeLoginStepPage(vm, parent) {
  const l10n::L10n t = pageTexts();
  const theme::TradeLoginStyle s = trade_login::styleOf(this);
  QVBoxLayout* c = pageColumn(this);
  c->addSpacing(14);
  _account = new InputRow(t.login_tradeLoginInputNameAccount(),
                          {.hint = t.retrieve_rowItemHint1(),
                           .onChanged = [this](const QString& text) { _vm.setAccount(text); },
                           .text = _vm.accountNo(),
                           .inputFormatters = {allowOnly(QStringLiteral("[a-zA-Z]|[0-9]"))}},
                          this);
  c->addWidget(_account);
  c->addSpacing(8);
  QWidget* trailing = passwordTrailing(_caps, _eye, [this] { _vm.togglePasswordVisible(); }, false, this);
  _password = new InputRow(t.login_tradeLoginInputNamePassword(),
                           {.hint = t.login_tradeLoginInputHintPassword(),
                            .trailing = trailing,
                            .onChanged = [this](const QString& text) { _vm.setPassword(text); },
                            .obscure = true,
                            .inputFormatters = passwordFilters()},
                           this);
  c->addWidget(_password);
  c->addSpacing(12);
  _error = new ErrorLine(s.errorHeight, this);
  c->addWidget(_error);
  c->addSpacing(14);
  _button = new ui::LoadingButton({.loadingText = t.accountFind_2faLogin_ing(),
                                   .text = t.accountFind_deal_verify_sure(),
                                   .enabled = false,
                                   .onPressed = [this](QWidget*) { async::spawn(_vm.trade2FA(this)); }},
                                  this);
  c->addWidget(_button);
  c->addStretch(1);
  _password->edit()->installEventFilter(this);
  sync();
}

QLineEdit* Trade2FAPage::accountEdit() const { return _account->edit(); }
QLineEdit* Trade2FAPage::passwordEdit() const { return _password->edit(); }
QWidget* Trade2FAPage::confirmButton() const { return _button; }

void Trade2FAPage::sync() {
  _account->syncText(_vm.accountNo());
  _password->syncText(_vm.password());
  _password->edit()->setEchoMode(_vm.passwordVisible() ? QLineEdit::Normal : QLineEdit::Password);
  syncPasswordTrailing(_caps, _eye, _vm);
  _error->setText(_vm.errorText());
  auto* button = static_cast<ui::LoadingButton*>(_button);
  button->setEnabledState(_vm.loginEnabled());
  button->setLoading(_vm.loggingIn());
}

bool Trade2FAPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _password->edit()) {
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      _vm.onKeyEvent(TradeLoginKey::of(*key));
      // Enter does not submit here.
      if (isEnter(key)) return true;
    } else if (event->type() == QEvent::FocusIn) {
      _vm.refreshCapsLock();
    }
  }
  return TradeLoginStepPage::eventFilter(watched, event);
}

TradeLoginStepPage* tradeLoginPageFor(TradeLoginViewModel& vm, QWidget* parent) {
  switch (vm.state()) {
    case TradeLoginState::noAccount: return new NoAccountPage(vm, parent);
    case TradeLoginState::accountLogin: return new AccountPasswordPage(vm, parent);
    case TradeLoginState::smsCode: return new SmsCodePage(vm, parent);
    case TradeLoginState::beforeResetPasswordPrompt:
    case TradeLoginState::afterResetPasswordPrompt: return new ResetPasswordPrompt(vm, parent);
    case TradeLoginState::resetPasswordPrompt: return new ResetPasswordPage(vm, parent);
    case TradeLoginState::trade2FA: return new Trade2FAPage(vm, parent);
  }
  return new AccountPasswordPage(vm, parent);
}

}  // namespace qorvi::module::user_account
