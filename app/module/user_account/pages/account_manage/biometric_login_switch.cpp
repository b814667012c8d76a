#include "app/module/user_account/pages/account_manage/biometric_login_switch.h"

#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/biometric/biometric.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/module/utils/sms/verification_code_input.h"
#include "app/module/utils/user_account/account_question.h"
#include "app/module/utils/user_account/utils.h"
#include "app/providers/account_manager.h"
#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"

#include <QPointer>

namespace qorvi::module::user_account {

namespace {

using providers::AccountPtr;

// Cleared when the flow ends, however it ends.
struct Running {
  explicit Running(std::shared_ptr<bool> flag) : _flag(std::move(flag)) { *_flag = true; }
  ~Running() { *_flag = false; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

private:
  std::shared_ptr<bool> _flag;
};

// What one code card's submit needs; copied into each submit's frame, so a
// card closed while its request runs leaves nothing dangling.
struct Binding {
  QString accountNo;
  QString checkToken;
  QString mobileNo;
  std::shared_ptr<bool> inFlight;
  std::shared_ptr<bool> bound;
  std::shared_ptr<ui::DialogContext> card;
  std::function<void()> rebuild;
};

QCoro::Task<std::optional<QString>> submitBinding(Binding b, QString code, qint64 codeId) {
  // The bind itself: one request at a time, whatever presses arrive.
  if (*b.inFlight) co_return std::nullopt;
  *b.inFlight = true;
  const l10n::L10n texts = l10n::L10n::of(nullptr);
  QCoro::Task<providers::ApiResult<Json>> binding = providers::APIService::bindBiometric(
      b.accountNo, b.checkToken, texts.accountFind_tips_biometric_update(), b.mobileNo, std::move(code), codeId);
  const providers::ApiResult<Json> result = co_await std::move(binding);
  *b.inFlight = false;
  ui::QORVLoading::dismiss();
  if (!result.isSuccess()) {
    const QString message = result.failure().msg.value_or(QString());
    ui::QORVLoading::showError(message.isEmpty() ? QStringLiteral("绑定失败") : message);
    // No error line on the card: the toast says it.
    co_return std::nullopt;
  }
  Biometric::setNextTimeBiometricLogin(b.accountNo, true);
  *b.bound = true;
  if (b.rebuild) b.rebuild();
  if (b.card->isActive()) b.card->pop(true);
  co_return std::nullopt;
}

}  // namespace

bool BiometricLoginSwitch::available() {
  const int status = Biometric::canCheckBiometrics().status;
  return status == 1 || status == 5;
}

bool BiometricLoginSwitch::enabled(const QString& accountNo) { return Biometric::isNextTimeBiometricLogin(accountNo); }

BiometricLoginSwitch::BiometricLoginSwitch(Callbacks callbacks) : _callbacks(std::move(callbacks)) {}

QCoro::Task<bool> BiometricLoginSwitch::toggle(QWidget* context, AccountPtr account, bool value) {
  if (!account || *_running) co_return false;
  const Running running(_running);
  const l10n::L10n texts = l10n::L10n::of(context);
  const QString accountNo = account->accountNo;
  const Callbacks callbacks = _callbacks;
  bool confirmed = false;
  AccountQuestion question{
      .content = texts.accountFind_tips_use_biometric(value ? texts.accountFind_start_use() : texts.accountFind_close()),
      .confirmText = texts.account_unbindDialogSubmit()};
  if (!value) {
    // Off is local only: the stored token stays.
    question.onConfirm = [accountNo, callbacks, &confirmed]() -> QCoro::Task<bool> {
      Biometric::setNextTimeBiometricLogin(accountNo, false);
      confirmed = true;
      if (callbacks.rebuild) callbacks.rebuild();
      co_return true;
    };
  }
  QCoro::Task<bool> asking = askAccountQuestion(context, std::move(question));
  const bool answered = co_await std::move(asking);
  if (!value || !answered) co_return confirmed;
  QCoro::Task<bool> on = switchOn(context, std::move(account));
  co_return co_await std::move(on);
}

QCoro::Task<bool> BiometricLoginSwitch::switchOn(QWidget* context, AccountPtr account) {
  const QPointer<QWidget> anchor(context);
  const Callbacks callbacks = _callbacks;
  const QString accountNo = account->accountNo;
  const l10n::L10n texts = l10n::L10n::of(context);
  try {
    QCoro::Task<std::optional<biometric::AuthenticateResult>> checking = Biometric::authenticate(context);
    const std::optional<biometric::AuthenticateResult> checked = co_await std::move(checking);
    // None: not usable or nothing enrolled (the check said so).
    if (!checked) co_return false;
    if (!checked->isSuccess) {
      if (checked->errorCode == 1) {
        // The enrolled biometrics changed: their data is gone, so is every sign-in.
        providers::AccountManager::shared().clearAllAccountLoginInfo();
        if (callbacks.closePage) callbacks.closePage();
        co_return false;
      }
      if (checked->errorMessage && !checked->errorMessage->isEmpty()) ui::QORVLoading::showError(*checked->errorMessage);
      co_return false;
    }
    const QString checkToken = checked->token.value_or(QString());
    if (!anchor) co_return false;
    QCoro::Task<std::optional<providers::SMSResult>> sending =
        showAccountCaptchaDialog(accountNo, anchor, providers::EventID::bindFinger);
    const std::optional<providers::SMSResult> sent = co_await std::move(sending);
    if (!sent || !sent->smsCaptchaId || !anchor) co_return false;

    const std::optional<QString> mobileNo = sent->mobileNo;
    const qint64 captchaId = *sent->smsCaptchaId;
    auto bound = std::make_shared<bool>(false);
    auto inFlight = std::make_shared<bool>(false);
    ui::DialogBuilder builder = [=](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
      VerificationCodeInput::Options o;
      o.phone = simplePhoneNo(mobileNo);
      o.region = regionFromPhone(mobileNo);
      o.title = texts.login_tradeLoginCertification();
      o.captchaId = captchaId;
      o.eventId = providers::EventID::bindFinger;
      o.accountNo = accountNo;
      o.signInCacheId = QString();
      auto card = std::make_shared<ui::DialogContext>(dialog);
      o.onSubmit = [=](QString code, qint64 codeId) {
        return submitBinding({accountNo, checkToken, mobileNo.value_or(QString()), inFlight, bound, card, callbacks.rebuild},
                             std::move(code), codeId);
      };
      return new VerificationCodeInput(std::move(o), parent);
    };
    QCoro::Task<QVariant> shown = showDialogSlideFrom(anchor, std::move(builder));
    (void)co_await std::move(shown);
    co_return *bound;
  } catch (const std::exception& e) {
    // Any failure on the way ends the flow quietly.
    app_core::QORVLog::warning(QStringLiteral("biometric login switch: ") + QString::fromUtf8(e.what()));
  }
  co_return false;
}

}  // namespace qorvi::module::user_account
