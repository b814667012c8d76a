#include "app/module/user_account/pages/login_verification/login_verification.h"

#include "app/config/statistic/click_events.h"
#include "app/module/user_account/pages/user_login/login_page_parts.h"
#include "app/module/utils/sms/pin_code_input.h"
#include "app/module/utils/sms/verfication_send.h"
#include "app/module/utils/base/phone_string.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "navigator/route.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

LoginVerification::LoginVerification(Arguments arguments, QWidget* parent)
    : QWidget(parent), _arguments(std::move(arguments)), _captchaId(_arguments.captchaId) {
  setObjectName(QStringLiteral("loginVerification"));
  const theme::UserLoginPageStyle& st = loginPageStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);
  const bool registered = isRegistered();

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(st.padding);
  column->setSpacing(0);
  column->addWidget(loginTextLine(registered ? texts.login_userLoginTitleLogin() : texts.login_userLoginTitleSign(),
                             st.titlePixelSize, st.titleFg, this));
  column->addSpacing(st.titleGap);
  column->addWidget(loginTextLine(texts.login_userLoginSmsTo() + QLatin1Char(' ') + maskPhoneNo(_arguments.phoneNo),
                             st.tipsPixelSize, st.tipsFg, this));
  column->addSpacing(st.sectionGap);

  _pin = new PinCodeInput({.onChanged = [this](const QString&) { codeChanged(); },
                            .onCompleted = [this](const QString& code) { codeCompleted(code); }},
                           this);
  column->addWidget(_pin);
  auto* resendRow = new QHBoxLayout;
  resendRow->addStretch(1);
  _resend = new VerficationSend({.region = _arguments.region,
                                 .phone = _arguments.phoneNo,
                                 .eventId = registered ? providers::EventID::signIn : providers::EventID::signUp,
                                 .onSend = [this](qint64 id) { codeResent(id); }},
                                this);
  resendRow->addWidget(_resend);
  column->addLayout(resendRow);
  column->addSpacing(st.buttonGap);

  const QString label = registered ? texts.accountFind_login_with_space() : texts.accountFind_register_with_space();
  _verify = new ui::PrimaryButton({.disabled = true, .onPressed = [this] { verify(); }, .text = label}, this);
  _verify->setObjectName(QStringLiteral("btn_verify"));
  _verify->setFixedHeight(st.buttonHeight);
  column->addWidget(_verify);
  column->addStretch(1);
}

void LoginVerification::codeChanged() {
  _code.reset();
  updateButton();
}

void LoginVerification::codeCompleted(const QString& code) {
  _code = code;
  updateButton();
}

void LoginVerification::codeResent(qint64 captchaId) { _captchaId = captchaId; }

void LoginVerification::updateButton() { _verify->setDisabled(!_code || _signingIn); }

void LoginVerification::verify() {
  // One sign-in at a time: the button's throttle does not cover a slow answer.
  if (!_code || _signingIn) return;
  _signingIn = true;
  updateButton();
  const QString label = _verify->options().text;
  ui::QORVLoading::show({.status = label + QStringLiteral("中...")});
  const QString mobileNo = combineRegionAndPhone(_arguments.region, _arguments.phoneNo);
  async::spawn([this, alive = async::guard(this), mobileNo, code = *_code,
                captchaId = _captchaId]() -> QCoro::Task<void> {
    std::optional<core::Result<providers::User, core::CError>> answer;
    try {
      QCoro::Task<core::Result<providers::User, core::CError>> sent =
          providers::UserManager::shared().login(mobileNo, code, captchaId);
      answer = co_await std::move(sent);
    } catch (...) {
      ui::QORVLoading::dismiss();
      if (alive) {
        _signingIn = false;
        updateButton();
      }
      throw;
    }
    const core::Result<providers::User, core::CError>& result = *answer;
    if (result.isFailure()) {
      ui::QORVLoading::showError(result.failure().msg.value_or(QString()));
    } else {
      ui::QORVLoading::showSuccess(l10n::L10n::text(l10n::Msg::login_userLoginLoginOK));
    }
    if (!alive) co_return;
    _signingIn = false;
    updateButton();
    if (result.isSuccess()) signedIn();
  });
}

void LoginVerification::signedIn() {
  (void)config::statistic::ClickEvents::registerSuc().report();
  // Whoever opened the sign-in reads true: the hosting dialog when there is
  // one, else this page's own route.
  if (std::optional<ui::DesktopDialogControl> dialog = ui::DesktopDialogControl::of(this); dialog && dialog->dialog()) {
    dialog->dialog()->pop(true);
  } else if (navigator::Route* own = navigator::Route::of(this); own && own->isCurrent() && own->navigator()) {
    // Only this page's own route: whatever lies above it is not ours to close.
    own->navigator()->pop(true);
  }
}

void LoginVerification::mousePressEvent(QMouseEvent* event) {
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

}  // namespace qorvi::module::user_account
