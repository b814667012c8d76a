#include "app/module/user_account/pages/trade_login/trade_login_view_model.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/module/user_account/pages/first_login_reset_password/first_login_reset_password_view_model.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/module/utils/user_account/trade_password.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/utils/caps_lock_util.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QRegularExpression>

namespace qorvi::module::user_account {

namespace {

using providers::AccountManager;
using providers::EventID;
using providers::SMSResult;

const QString kLoginFailed = QStringLiteral("登录失败");

TradeLoginViewModel::Links& tradeLoginLinks() {
  static TradeLoginViewModel::Links l;
  return l;
}

l10n::L10n vmTexts() { return l10n::L10nHelper::l10n(); }

// The X11 key code of Caps Lock, and its USB HID usage.
constexpr quint32 kX11CapsLockCode = 66;

}  // namespace

TradeLoginKey TradeLoginKey::of(const QKeyEvent& event) {
  TradeLoginKey key;
  if (event.key() == Qt::Key_CapsLock) key.logicalKey = TradeLoginViewModel::kCapsLockLogicalKey;
  if (event.nativeScanCode() == kX11CapsLockCode) key.physicalKey = TradeLoginViewModel::kCapsLockPhysicalKey;
  return key;
}

void TradeLoginViewModel::setLinks(Links l) { tradeLoginLinks() = std::move(l); }

TradeLoginViewModel::TradeLoginViewModel(providers::AccountPtr account, std::optional<TradeLoginState> state,
                                         clock::Clock& clock, QObject* parent)
    : ViewModelNotifier(parent), _clock(clock), _account(std::move(account)) {
  _state = state ? *state : _account ? TradeLoginState::accountLogin : TradeLoginState::noAccount;
  if (_account) {
    _accountNo = _account->accountNo;
    _accountEditable = _accountNo.isEmpty();
  }
}

TradeLoginViewModel::~TradeLoginViewModel() = default;

void TradeLoginViewModel::setAccount(const QString& text) {
  _accountNo = text;
  _updateLoginEnable();
}

void TradeLoginViewModel::setPassword(const QString& text) {
  _password = text;
  _updateLoginEnable();
}

void TradeLoginViewModel::toggleAgreement() {
  _agreementChecked = !_agreementChecked;
  _updateLoginEnable();
}

void TradeLoginViewModel::_updateLoginEnable() {
  _loginEnabled = !_accountNo.isEmpty() && !_password.isEmpty() &&
                  (_state == TradeLoginState::trade2FA || _agreementChecked);
  notifyListeners();
}

void TradeLoginViewModel::_applyCapsLock(bool lampOn) {
  _lampOn = lampOn;
  _capsLockOn = lampOn && !_passwordVisible;
  notifyListeners();
}

void TradeLoginViewModel::_askCapsLock() {
  const quint64 query = ++_capsQueries;
  async::spawn([this, query, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<bool> asking = ui::CapsLockUtil::capsLockIsOn();
    const bool on = co_await std::move(asking);
    // An older answer must not overwrite a newer one.
    if (!alive || query != _capsQueries) co_return;
    _applyCapsLock(on);
  });
}

void TradeLoginViewModel::refreshCapsLock() { _askCapsLock(); }

void TradeLoginViewModel::onKeyEvent(const TradeLoginKey& key) {
  if (key.logicalKey == kCapsLockLogicalKey || key.physicalKey == kCapsLockPhysicalKey) {
    _askCapsLock();
    return;
  }
  _applyCapsLock(_lampOn);
}

void TradeLoginViewModel::togglePasswordVisible() {
  _passwordVisible = !_passwordVisible;
  _askCapsLock();
  // Shown at once: the warning goes without waiting for the lamp.
  if (_passwordVisible) _applyCapsLock(_lampOn);
}

QCoro::Task<void> TradeLoginViewModel::login(QWidget* context) {
  if (!_loginEnabled || _loggingIn) co_return;
  const async::Alive alive = async::guard(this);
  _loggingIn = true;
  _errorText.clear();
  notifyListeners();
  const QString successText = vmTexts().accountFind_deal_login_success();
  core::Result<providers::TradeLoginResp, core::CError> answer = core::Failure<core::CError>{core::CError{}};
  try {
    QCoro::Task<core::Result<providers::TradeLoginResp, core::CError>> signing =
        AccountManager::shared().login(_accountNo, _password);
    answer = co_await std::move(signing);
  } catch (...) {
    if (alive) _loggingIn = false;
    throw;
  }
  if (!alive) co_return;
  _loggingIn = false;
  if (answer.isFailure()) {
    const QString message = answer.failure().msg.value_or(QString());
    _errorText = message.isEmpty() ? kLoginFailed : message;
    notifyListeners();
    co_return;
  }
  const providers::TradeLoginResp& r = answer.success();
  _signInCacheId = r.signInCacheId;
  if (r.requiredModifyPwd.value_or(false)) {
    _bindMode = false;
    ui::QORVLoading::dismiss();
    QCoro::Task<void> changing = _firstLoginResetPassword(context);
    co_await std::move(changing);
    co_return;
  }
  if (r.required2FA.has_value() && !*r.required2FA) {
    _handleLoginSuccess(successText);
    co_return;
  }
  if (!_signInCacheId) {
    _errorText = kLoginFailed;
    notifyListeners();
    co_return;
  }
  ui::QORVLoading::dismiss();
  _bindMode = true;
  QCoro::Task<std::optional<SMSResult>> sending = popCaptchaDialog(context);
  const std::optional<SMSResult> sent = co_await std::move(sending);
  if (!alive) co_return;
  if (!sent) {
    _loggingIn = false;
    notifyListeners();
  }
}

QCoro::Task<std::optional<SMSResult>> TradeLoginViewModel::popCaptchaDialog(QWidget* context,
                                                                           std::optional<EventID> eventCode) {
  const async::Alive alive = async::guard(this);
  const EventID event = eventCode ? *eventCode : _bindMode ? EventID::accountBind : EventID::accountSignIn;
  std::optional<SMSResult> result;
  if (_smsStep) {
    QCoro::Task<std::optional<SMSResult>> step = _smsStep(_accountNo, context, event, _signInCacheId);
    result = co_await std::move(step);
  } else {
    QCoro::Task<std::optional<SMSResult>> step = showAccountCaptchaDialog(_accountNo, context, event, _signInCacheId);
    result = co_await std::move(step);
  }
  if (!alive) co_return result;
  const bool sent = result && result->smsCaptchaId;
  _smsCaptchaId = sent ? *result->smsCaptchaId : 0;
  if (_state != TradeLoginState::smsCode) {
    _mobileNo = result ? result->mobileNo.value_or(QString()) : QString();
    if (!sent) {
      _errorText = vmTexts().mineTab_accountLoginFailed();
    } else {
      // A resend goes out for the event of this first send.
      _smsEvent = event;
      _state = TradeLoginState::smsCode;
      _errorText.clear();
      _smsCaptcha.clear();
      _setTimeCount();
    }
    notifyListeners();
  } else if (sent) {
    _setTimeCount();
  }
  co_return result;
}

QCoro::Task<void> TradeLoginViewModel::resendSmsCode(QWidget* context) {
  // One resend at a time: a second press while its captcha is up opens no other.
  if (_countdown >= 1 || _resending) co_return;
  const async::Alive alive = async::guard(this);
  _resending = true;
  try {
    QCoro::Task<std::optional<SMSResult>> sending = popCaptchaDialog(context, _smsEvent.value_or(EventID::accountBind));
    (void)co_await std::move(sending);
  } catch (...) {
    if (alive) _resending = false;
    throw;
  }
  if (alive) _resending = false;
}

void TradeLoginViewModel::_setTimeCount() {
  _countdown = kCountdownSeconds;
  notifyListeners();
  _timer = _clock.repeating(std::chrono::seconds(1), [this] {
    --_countdown;
    if (_countdown <= 0) {
      _countdown = 0;
      _timer.stop();
    }
    notifyListeners();
  });
}

QString TradeLoginViewModel::getVerifyString() const {
  return _countdown > 0 ? QString::number(_countdown) + QStringLiteral("s") : vmTexts().login_userLoginSmsReSend();
}

QString TradeLoginViewModel::phoneNum() const { return maskPhoneNo(_mobileNo); }

QCoro::Task<void> TradeLoginViewModel::verifySmsCode(QWidget* context) {
  (void)context;
  if (!_bindMode) {
    _state = TradeLoginState::beforeResetPasswordPrompt;
    notifyListeners();
    co_return;
  }
  if (_verifying) co_return;
  const async::Alive alive = async::guard(this);
  _verifying = true;
  notifyListeners();
  const QString successText = vmTexts().accountFind_deal_login_success();
  (void)ui::QORVLoading::show({.status = vmTexts().accountFind_verify_ing()});
  std::optional<providers::Account> bound;
  try {
    QCoro::Task<std::optional<providers::Account>> binding =
        AccountManager::shared().bindAccount(_accountNo, _signInCacheId.value_or(QString()), _smsCaptcha, _smsCaptchaId);
    bound = co_await std::move(binding);
  } catch (...) {
    if (alive) _verifying = false;
    throw;
  }
  if (!alive) co_return;
  _verifying = false;
  if (!bound) {
    _errorText = kLoginFailed;
    notifyListeners();
    co_return;
  }
  _handleLoginSuccess(successText);
}

void TradeLoginViewModel::goToAccountPassword() {
  _state = TradeLoginState::accountLogin;
  notifyListeners();
}

void TradeLoginViewModel::goToPasswordForget() {
  if (tradeLoginLinks().forgotPassword) tradeLoginLinks().forgotPassword(_accountNo);
}

void TradeLoginViewModel::goToFindAccount() {
  if (tradeLoginLinks().findAccount) tradeLoginLinks().findAccount();
}

void TradeLoginViewModel::goToLoginOrResetPassword() {
  if (_state == TradeLoginState::beforeResetPasswordPrompt) {
    _state = TradeLoginState::resetPasswordPrompt;
  } else if (_state == TradeLoginState::afterResetPasswordPrompt) {
    _state = TradeLoginState::accountLogin;
    _password.clear();
    _loginEnabled = false;
    _updateLoginEnable();
  }
  _errorText.clear();
  notifyListeners();
}

void TradeLoginViewModel::setResetPassword(const QString& text) {
  _newPassword = text;
  _updateResetPasswordInput();
}

void TradeLoginViewModel::setResetPasswordConfirm(const QString& text) {
  _confirmPassword = text;
  _updateResetPasswordInput();
}

void TradeLoginViewModel::toggleResetPasswordVisible() {
  _resetPasswordVisible = !_resetPasswordVisible;
  notifyListeners();
}

bool TradeLoginViewModel::isPasswordValid(const QString& text) { return isTradePasswordValid(text); }

void TradeLoginViewModel::_updateResetPasswordInput() {
  static const QString kRule = QStringLiteral("请输入8~15位数字及大小写字母组合密码");
  _resetPasswordValid = false;
  if (!_confirmPassword.isEmpty()) {
    if (_newPassword != _confirmPassword) {
      _errorText = QStringLiteral("请输入相同的密码");
    } else if (_password == _newPassword) {
      _errorText = QStringLiteral("新密码不可与原密码相同");
    } else if (!_newPassword.isEmpty() && !isPasswordValid(_newPassword)) {
      _errorText = kRule;
    } else {
      _resetPasswordValid = true;
      _errorText.clear();
    }
  } else {
    _errorText = !_newPassword.isEmpty() && !isPasswordValid(_newPassword) ? kRule : QString();
  }
  notifyListeners();
}

QCoro::Task<void> TradeLoginViewModel::_firstLoginResetPassword(QWidget* context) {
  async::spawn(AccountManager::shared().updateAccount(_accountNo, std::nullopt, std::nullopt));
  QCoro::Task<std::optional<SMSResult>> sending = popCaptchaDialog(context);
  (void)co_await std::move(sending);
}

QCoro::Task<void> TradeLoginViewModel::resetPassword(QWidget* context) {
  (void)context;
  // One change at a time: a second press waits for nothing and sends nothing.
  if (!_resetPasswordValid || _resetting) co_return;
  const async::Alive alive = async::guard(this);
  _resetting = true;
  notifyListeners();
  const QString successText = vmTexts().login_tips_change_password_success1();
  const QString ruleText = vmTexts().password_rowItemHint2();
  core::Result<Json, core::CError> answer = core::Failure<core::CError>{core::CError{}};
  try {
    QCoro::Task<core::Result<Json, core::CError>> sent = postFirstLoginChange({.newPassword = _newPassword,
                                                                               .oldPassword = _password,
                                                                               .signInCacheId = _signInCacheId,
                                                                               .smsCaptcha = _smsCaptcha,
                                                                               .smsCaptchaId = _smsCaptchaId},
                                                                              vmTexts().accountFind_tips_reset(), _clock);
    answer = co_await std::move(sent);
  } catch (...) {
    if (alive) _resetting = false;
    throw;
  }
  if (!alive) co_return;
  _resetting = false;
  if (answer.isSuccess()) {
    _state = TradeLoginState::afterResetPasswordPrompt;
    _errorText.clear();
    ui::QORVLoading::showSuccess(successText);
  } else {
    const QString message = answer.failure().msg.value_or(QString());
    _errorText = message.isEmpty() ? ruleText : message;
  }
  notifyListeners();
}

void TradeLoginViewModel::_handleLoginSuccess(const QString& successText) {
  ui::QORVLoading::showSuccess(successText);
  AppUtils::instance().eventBus().fire(events::TradeAccountStatusChangedEvent{true});
  AccountManager& accounts = AccountManager::shared();
  accounts.logoutOtherAccounts(_accountNo);
  (void)accounts.switchToAccount(_accountNo);
  Q_EMIT closeRequested(QVariant());
  if (AccountManager::hooks().showAfterAccountLoginDialog) {
    async::spawn(AccountManager::hooks().showAfterAccountLoginDialog());
  }
}

QCoro::Task<void> TradeLoginViewModel::trade2FA(QWidget* context) {
  (void)context;
  if (!_loginEnabled || _loggingIn) co_return;
  const async::Alive alive = async::guard(this);
  _loggingIn = true;
  notifyListeners();
  core::Result<providers::TradeLoginResp, core::CError> answer = core::Failure<core::CError>{core::CError{}};
  try {
    QCoro::Task<core::Result<providers::TradeLoginResp, core::CError>> checking =
        AccountManager::shared().twoFALoginForPassowrd(_accountNo, _password);
    answer = co_await std::move(checking);
  } catch (...) {
    if (alive) {
      _loggingIn = false;
      notifyListeners();
    }
    throw;
  }
  if (!alive) co_return;
  _loggingIn = false;
  notifyListeners();
  try {
    if (answer.isFailure()) {
      const core::CError& error = answer.failure();
      if (error.code.value_or(QString()) == kSessionExpiredCode) {
        (void)AccountManager::shared().handleSessionInvalid(_accountNo);
        ui::QORVLoading::showError(vmTexts().account_2faLogin_with_deal_password_fail());
      } else {
        const QString message = error.msg.value_or(QString());
        ui::QORVLoading::showError(message.isEmpty() ? vmTexts().accountFind_2faLogin_fail() : message);
      }
      co_return;
    }
    Q_EMIT closeRequested(QVariant(true));
  } catch (const std::exception&) {
    ui::QORVLoading::showError(vmTexts().accountFind_2faLogin_fail());
  }
}

QString TradeLoginViewModel::getTitle() const {
  const l10n::L10n t = vmTexts();
  switch (_state) {
    case TradeLoginState::noAccount:
    case TradeLoginState::accountLogin:
    case TradeLoginState::smsCode: return t.login_tradeLoginTitle();
    case TradeLoginState::beforeResetPasswordPrompt: return t.account_safe_tips();
    case TradeLoginState::resetPasswordPrompt:
    case TradeLoginState::afterResetPasswordPrompt: return t.password_mainTitle();
    case TradeLoginState::trade2FA: return t.login_tradeLoginCertification();
  }
  return t.login_tradeLoginTitle();
}

}  // namespace qorvi::module::user_account
