#include "app/module/user_account/pages/retrieve_account/account_otp.h"

#include "app/core/controller/app_controller.h"
#include "app/module/user_account/pages/retrieve_account/count_down.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/sms/pin_code_input.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/module/utils/user_account/check_button.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/layout/general_app_bar.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/account_check_style.h"
#include "app_theme/app_theme.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace qorvi::module::user_account {

namespace {
const theme::RetrievalPageStyle& otpStyle(const QWidget* w) {
  return theme::accountCheckStyles(theme::AppTheme::of(w)).retrievalPage;
}
}  // namespace

QString mobileText(const QString& nationCode, const QString& phone) {
  QString code = nationCode;
  if (code.startsWith(u'+')) code.remove(0, 1);
  QString text = code + u'-' + phone;
  return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

QVariantMap otpArguments(const QString& title, const QString& phone, const QString& nationCode,
                         providers::EventID eventID, qint64 smsCaptchaId, OtpCompletion completion) {
  QVariantMap arguments;
  arguments.insert(QStringLiteral("title"), title);
  arguments.insert(QStringLiteral("phone"), phone);
  arguments.insert(QStringLiteral("nationCode"), nationCode);
  arguments.insert(QStringLiteral("eventID"), QVariant::fromValue(eventID));
  arguments.insert(QStringLiteral("smsCaptchaId"), smsCaptchaId);
  arguments.insert(QStringLiteral("onCompleted"), QVariant::fromValue(std::move(completion)));
  return arguments;
}

OTPModel::OTPModel(qint64 id) { smsCaptchaId = id; }

QCoro::Task<bool> OTPModel::sendSmsCode(QWidget* context, providers::EventID eventID, QString nationCode,
                                        QString phone) {
  smsCaptchaId = -1;
  const QPointer<OTPModel> self(this);
  QCoro::Task<std::optional<providers::CaptchaResult>> step = showUserCaptchaDialog(
      context, mobileText(nationCode, phone), {.checkIsRegistered = false, .eventId = eventID});
  const std::optional<providers::CaptchaResult> sent = co_await std::move(step);
  if (!sent || !self) co_return false;
  smsCaptchaId = sent->smsCaptchaId;
  co_return true;
}

AccountOTP::AccountOTP(Arguments arguments, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _arguments(std::move(arguments)), _clock(clock), _model(new OTPModel(_arguments.smsCaptchaId)) {
  setObjectName(QStringLiteral("accountOtp"));
  _model->setParent(this);
  const theme::RetrievalPageStyle& st = otpStyle(this);
  const l10n::L10n& texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ui::GeneralAppBar(
      [] {
        if (controller::AppController* app = controller::AppController::instance()) app->pop();
      },
      {.shadowColor = Qt::transparent}, this));
  auto* body = new QVBoxLayout();
  body->setContentsMargins(st.sidePadding, st.topPadding, st.sidePadding, st.topPadding);
  body->setSpacing(0);
  column->addLayout(body, 1);
  body->addWidget(accountText(_arguments.title, st.subTitlePixelSize, 600, st.titleFg, this));
  body->addSpacing(st.labelGap);
  body->addWidget(accountText(texts.login_userLoginSmsTo() + u' ' + _arguments.nationCode + u' ' +
                                  maskPhoneNo(_arguments.phone),
                              st.codeLinePixelSize, 400, st.labelFg, this));
  body->addSpacing(st.labelTop);
  _pin = new PinCodeInput({.onChanged =
                               [this](const QString& text) {
                                 _model->code = text;
                                 // A digit taken back before the delay: that code is not sent.
                                 if (text.size() < PinCodeInput::kLength) _filledTimer.stop();
                               },
                           .onCompleted =
                               [this](const QString& text) {
                                 // The field reports the sixth digit after a short delay.
                                 _filledTimer = _clock.singleShot(std::chrono::milliseconds(kFilledDelayMs),
                                                                  [this, text] { filled(text); });
                               },
                           .digitWeight = QFont::Bold},
                          this);
  body->addWidget(_pin, 0, Qt::AlignLeft);
  body->addSpacing(st.labelGap);
  _countDown = new CountDown(
      {.length = 60,
       .label =
           [texts](QWidget* parent, int remaining) -> QWidget* {
             const theme::RetrievalPageStyle& s = otpStyle(parent);
             if (remaining >= 1) {
               return accountText(QString::number(remaining) + texts.login_userLoginSmsReSendAfter(),
                                  s.countdownPixelSize, 400, s.countdownFg, parent);
             }
             return accountText(texts.login_userLoginSmsReSend(), s.countdownPixelSize, 400, s.accentFg, parent);
           },
       .onEnd = [] { app_core::QORVLog::debug(QStringLiteral("in complete")); },
       .onResend = [this]() { return resend(); }},
      this, _clock);
  _countDown->setObjectName(QStringLiteral("otp_count_down"));
  body->addWidget(_countDown, 0, Qt::AlignRight);
  body->addSpacing(st.buttonTop);
  _next = new ui::PrimaryButton({.disabled = true, .onPressed = [this] { complete(); },
                                 .text = texts.login_userLoginButtonNext()},
                                this);
  _next->setObjectName(QStringLiteral("otp_next"));
  _next->setFixedHeight(st.buttonHeight);
  body->addWidget(_next);
  body->addStretch(1);
  connect(_model, &state::ChangeNotifier::changed, this, [this] { rebuild(); });
  rebuild();
}

AccountOTP::~AccountOTP() { _model->dispose(); }

void AccountOTP::rebuild() { _next->setDisabled(_model->buttonDisabled()); }

void AccountOTP::filled(const QString& text) {
  _model->code = text;
  // An id of 0 enables the button but never completes by itself.
  if (_model->smsCaptchaId.value() > 0) complete();
}

void AccountOTP::complete() {
  // The sixth digit and the button may both start it: one run at a time.
  if (_completing || !_arguments.onCompleted.run) return;
  // A press of the button takes the place of the pending automatic run.
  _filledTimer.stop();
  _completing = true;
  const qint64 id = _model->smsCaptchaId.value();
  const QString code = _model->code.value();
  async::spawn([this, alive = async::guard(this), id, code]() -> QCoro::Task<void> {
    try {
      QCoro::Task<void> ran = _arguments.onCompleted.run(this, id, code);
      co_await std::move(ran);
    } catch (...) {
      if (alive) _completing = false;
      throw;
    }
    if (alive) _completing = false;
  });
}

QCoro::Task<bool> AccountOTP::resend() {
  _model->code = QString();
  _pin->clear();
  _filledTimer.stop();
  QCoro::Task<bool> sent =
      _model->sendSmsCode(this, _arguments.eventID, _arguments.nationCode, _arguments.phone);
  co_return co_await std::move(sent);
}

void AccountOTP::mousePressEvent(QMouseEvent* event) {
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  QWidget::mousePressEvent(event);
}

}  // namespace qorvi::module::user_account
