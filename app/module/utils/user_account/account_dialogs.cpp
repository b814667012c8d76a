#include "app/module/utils/user_account/account_dialogs.h"

#include "app_core/log/qorv_log.h"
#include "app/core/controller/app_controller.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/module/utils/sms/verification_code_input.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module {

namespace {

using providers::AccountManager;
using providers::AccountPtr;
using providers::UserManager;

constexpr qreal kCodeCardWidth = 344;
constexpr qreal kCodeCardHeight = 300;

// An asking dialog with its close button and Cancel, not closed by a click
// beside it; true when confirmed.
QCoro::Task<bool> confirm(QWidget* context, QString message, QString confirmText) {
  ui::DialogBuilder builder = [message, confirmText](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    auto* ok = new ui::QORVDialogAction(
        {.text = confirmText, .onPressed = [dialog] { dialog.pop(true); }, .width = 88, .order = 1, .autofocus = true});
    ok->setObjectName(QStringLiteral("accountDialogConfirm"));
    ui::QORVDialogOptions o;
    o.actions = {ok};
    o.content = message;
    o.type = ui::DialogActionType::ask;
    return new ui::QORVDialog(std::move(o), parent);
  };
  QCoro::Task<QVariant> shown = ui::showDialog(context, std::move(builder));
  const QVariant result = co_await std::move(shown);
  co_return result.typeId() == QMetaType::Bool && result.toBool();
}

// The code card's submit: unbinds with the code; the broker's message stays
// on the card when it fails.
VerificationCodeInput::OnSubmit unbindWith(QString accountNo, std::shared_ptr<ui::DialogContext> card) {
  return [accountNo, card](QString code, qint64 captchaId) -> QCoro::Task<std::optional<QString>> {
    ui::LoadingShowOptions loading;
    loading.status = l10n::L10n::of(nullptr).accountFind_tips_account_unbinding();
    ui::QORVLoading::show(std::move(loading));
    QCoro::Task<std::pair<bool, QString>> unbinding =
        AccountManager::shared().unbindAccount(accountNo, std::move(code), captchaId);
    const auto [ok, message] = co_await std::move(unbinding);
    if (!ok) co_return message;
    ui::QORVLoading::showSuccess(l10n::L10n::of(nullptr).accountFind_tips_unbind_success());
    if (card->isActive()) card->pop(true);
    co_return std::nullopt;
  };
}

}  // namespace

QCoro::Task<void> showUnbind(QWidget* context, AccountPtr account) {
  if (!account) co_return;
  QPointer<QWidget> anchor(context);
  const l10n::L10n texts = l10n::L10n::of(context);
  QCoro::Task<bool> asking = confirm(context, texts.account_unbindDialogTips(), texts.account_unbindDialogSubmit());
  if (!co_await std::move(asking)) co_return;
  UserManager& users = UserManager::shared();
  if (!users.userSession()) {
    AccountManager::shared().userLogout();
    if (controller::AppController* app = controller::AppController::instance()) app->pop2Root();
    co_return;
  }
  const std::optional<QString> mobileNo = users.user() ? users.user()->mobileNo : std::nullopt;
  if (!mobileNo || mobileNo->isEmpty()) {
    ui::QORVLoading::showError(texts.accountFind_get_userinfo_failed());
    co_return;
  }
  if (!anchor) co_return;
  UserCaptchaOptions captchaOptions;
  captchaOptions.checkIsRegistered = false;
  captchaOptions.eventId = providers::EventID::accountUnbind;
  QCoro::Task<std::optional<providers::CaptchaResult>> captcha = showUserCaptchaDialog(anchor, *mobileNo, captchaOptions);
  const std::optional<providers::CaptchaResult> sent = co_await std::move(captcha);
  // The SMS step showed its own messages.
  if (!sent || !anchor) co_return;

  const QString title = texts.login_tradeLoginCertification();
  const QString accountNo = account->accountNo;
  const qint64 captchaId = sent->smsCaptchaId;
  ui::DialogBuilder builder = [=](QWidget* parent, ui::DialogContext dialog) -> QWidget* {
    VerificationCodeInput::Options o;
    o.phone = simplePhoneNo(mobileNo);
    o.region = regionFromPhone(mobileNo);
    o.title = title;
    o.captchaId = captchaId;
    o.eventId = providers::EventID::accountUnbind;
    o.width = kCodeCardWidth;
    o.height = kCodeCardHeight;
    o.onSubmit = unbindWith(accountNo, std::make_shared<ui::DialogContext>(dialog));
    return new VerificationCodeInput(std::move(o), parent);
  };
  QCoro::Task<QVariant> card = ui::showDialog(anchor, std::move(builder));
  (void)co_await std::move(card);
}

QCoro::Task<void> showAccountLogout(QWidget* context, AccountPtr account) {
  if (!account) co_return;
  const l10n::L10n texts = l10n::L10n::of(context);
  QCoro::Task<bool> asking = confirm(context, texts.account_logoutDialogTips(), texts.account_logoutDialogSubmit());
  if (!co_await std::move(asking)) co_return;
  // A local sign-out: the broker's session simply lapses.
  account->logout();
  AccountManager::shared().handleSessionInvalid(account->accountNo);
  ui::QORVLoading::showSuccess(texts.account_logoutDialogSuccess());
}

QCoro::Task<QVariant> runAccountLogin(QVariantMap arguments) {
  const QString path = providers::AccountManager::kTradeLoginAction;
  try {
    if (const auto& invoke = AccountManager::hooks().invokeAction) co_return co_await invoke(path, std::move(arguments));
    co_return co_await controller::AppController::invokePath(path, std::move(arguments));
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("trade login could not open: ") + QString::fromUtf8(e.what()));
  }
  co_return QVariant();
}

}  // namespace qorvi::module
