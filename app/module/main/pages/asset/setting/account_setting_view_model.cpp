#include "app/module/main/pages/asset/setting/account_setting_view_model.h"

#include "app/core/controller/app_controller.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/asset/setting/change_password_container.h"
#include "app/module/main/pages/asset/setting/edit_alias_page.h"
#include "app/module/utils/base/phone_string.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/module/utils/sms/verification_code_input.h"
#include "app/module/utils/user_account/account_question.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/providers/user_manager.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "navigator/navigator.h"

#include <exception>

namespace qorvi::module::main {

using providers::AccountManager;
using providers::AccountPtr;

namespace {

l10n::L10n textsOf(const QWidget* context) { return l10n::L10n::of(context); }

// The SMS code card of the unbinding.
constexpr QSize kUnbindCardSize{344, 300};

void toastNotLogin(const QWidget* context) { ui::QORVLoading::showInfo(textsOf(context).trade_toastNotLogin()); }

}  // namespace

QCoro::Task<void> closeAfterShares() {
  // The main window must hold the new state before this engine goes away.
  QCoro::Task<void> waiting = AccountManager::shared().onShareCompleted([] {});
  co_await std::move(waiting);
  QCoro::Task<void> closing = window::WindowManager::closeCurrentWindow();
  co_await std::move(closing);
}

AccountSettingViewModel::AccountSettingViewModel() {
  connect(&AccountManager::shared(), &state::ChangeNotifier::changed, this, [this] { notifyListeners(); });
}

AccountPtr AccountSettingViewModel::account() const { return AccountManager::shared().account(); }

bool AccountSettingViewModel::isLogin() const {
  const AccountPtr current = account();
  return current && current->isLogin();
}

QStringList AccountSettingViewModel::expireChoices() {
  return {QStringLiteral("180"), QStringLiteral("60"), QStringLiteral("30")};
}

QCoro::Task<bool> AccountSettingViewModel::confirmBiology2FA(bool value) {
  const AccountPtr current = account();
  if (_biology2FAInFlight || !current) co_return false;
  const async::Alive alive = async::guard(this);
  _biology2FAInFlight = true;
  bool stored = false;
  try {
    QCoro::Task<bool> updating = AccountSettingWindowMethods::updateBiology2FA(current->accountNo, value);
    stored = co_await std::move(updating);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("account setting: the second confirmation was not updated: ") +
                               QString::fromUtf8(e.what()));
  }
  if (!alive) co_return stored;
  _biology2FAInFlight = false;
  // The switch shows the account's flag: the new one once the main window's
  // share arrived, the old one when it refused.
  notifyListeners();
  co_return stored;
}

QCoro::Task<void> AccountSettingViewModel::toggleBiology2FA(QWidget* context, bool value) {
  if (!isLogin()) {
    toastNotLogin(context);
    notifyListeners();
    co_return;
  }
  const l10n::L10n texts = textsOf(context);
  const QString word = value ? texts.accountFind_start_use() : texts.accountFind_close();
  QCoro::Task<bool> asking = askAccountQuestion(
      context,
      {.content = texts.accountFind_tips_2fa(word),
       .confirmText = texts.account_unbindDialogSubmit(),
       .barrierDismissible = true,
       .onConfirm = [this, value]() -> QCoro::Task<bool> { return confirmBiology2FA(value); }});
  (void)co_await std::move(asking);
  // Cancelled or refused: the switch goes back to the flag.
  notifyListeners();
}

QCoro::Task<void> AccountSettingViewModel::updateExpireTime(int minutes) {
  const AccountPtr current = account();
  if (!current || !current->isLogin()) {
    toastNotLogin(nullptr);
    co_return;
  }
  try {
    QCoro::Task<void> updating = AccountSettingWindowMethods::updateExpireTime(current->accountNo, minutes);
    co_await std::move(updating);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("account setting: the login validity was not updated: ") +
                               QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> AccountSettingViewModel::logout(QWidget* context) {
  const l10n::L10n texts = textsOf(context);
  QCoro::Task<bool> asking = askAccountQuestion(context, {.content = texts.account_logoutDialogTips(),
                                                          .confirmText = texts.account_logoutDialogSubmit()});
  if (!co_await std::move(asking)) co_return;
  const async::Alive alive = async::guard(this);
  if (isLogin()) {
    try {
      QCoro::Task<bool> loggingOut = AccountSettingWindowMethods::logout();
      (void)co_await std::move(loggingOut);
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("account setting: logout failed: ") + QString::fromUtf8(e.what()));
      co_return;
    }
  }
  ui::QORVLoading::showSuccess(texts.account_logoutDialogSuccess());
  QCoro::Task<void> closing = closeAfterShares();
  co_await std::move(closing);
}

QCoro::Task<void> AccountSettingViewModel::unbind(QWidget* context) {
  if (!isLogin()) {
    try {
      QCoro::Task<Json> opening = AccountSettingWindowMethods::callAccountLogin();
      (void)co_await std::move(opening);
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("account setting: no trade login: ") + QString::fromUtf8(e.what()));
    }
    co_return;
  }
  const l10n::L10n texts = textsOf(context);
  QCoro::Task<bool> asking = askAccountQuestion(context, {.content = texts.account_unbindDialogTips(),
                                                          .confirmText = texts.account_unbindDialogSubmit()});
  if (!co_await std::move(asking)) co_return;
  const auto& user = providers::UserManager::shared().user();
  const std::optional<QString> mobileNo = user ? user->mobileNo : std::nullopt;
  if (!mobileNo || mobileNo->isEmpty()) {
    ui::QORVLoading::showError(texts.accountFind_get_userinfo_failed());
    co_return;
  }
  const QPointer<QWidget> page(context);
  QCoro::Task<std::optional<providers::CaptchaResult>> captcha = showUserCaptchaDialog(
      context, *mobileNo, {.checkIsRegistered = false, .eventId = providers::EventID::accountUnbind});
  const std::optional<providers::CaptchaResult> sent = co_await std::move(captcha);
  if (!sent || !page) co_return;
  const QString title = texts.login_tradeLoginCertification();
  QCoro::Task<QVariant> card = ui::showDialog(
      page,
      [self = QPointer<AccountSettingViewModel>(this), page, mobileNo, title, id = sent->smsCaptchaId](
          QWidget* parent, ui::DialogContext dialog) -> QWidget* {
        return new VerificationCodeInput(
            {.phone = simplePhoneNo(mobileNo),
             .region = regionFromPhone(mobileNo),
             .captchaId = id,
             .title = title,
             .eventId = providers::EventID::accountUnbind,
             .onSubmit = [self, page, dialog](QString code, qint64 captchaId) -> QCoro::Task<std::optional<QString>> {
               if (!self) co_return std::nullopt;
               QCoro::Task<bool> unbinding = self->submitUnbindCode(page, std::move(code), captchaId);
               if (co_await std::move(unbinding)) dialog.pop(true);
               co_return std::nullopt;
             },
             .width = qreal(kUnbindCardSize.width()),
             .height = qreal(kUnbindCardSize.height())},
            parent);
      },
      {.barrierDismissible = true});
  (void)co_await std::move(card);
}

QCoro::Task<bool> AccountSettingViewModel::submitUnbindCode(QWidget* context, QString code, qint64 captchaId) {
  const AccountPtr current = account();
  if (_unbindInFlight || !current) co_return false;
  const l10n::L10n texts = textsOf(context);
  if (!current->isLogin()) {
    // Logged out meanwhile: nothing is sent, the card stays.
    ui::QORVLoading::showInfo(QStringLiteral(" ") + texts.accountFind_deal_account() + current->accountAlias +
                              QStringLiteral(" ") + texts.accountFind_tips_offline());
    co_return false;
  }
  const async::Alive alive = async::guard(this);
  _unbindInFlight = true;
  ui::QORVLoading::show({.status = texts.accountFind_tips_account_unbinding()});
  std::pair<bool, QString> outcome{false, QString()};
  try {
    QCoro::Task<std::pair<bool, QString>> unbinding =
        AccountSettingWindowMethods::unbindAccount(current->accountNo, captchaId, std::move(code));
    outcome = co_await std::move(unbinding);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("account setting: unbind failed: ") + QString::fromUtf8(e.what()));
  }
  ui::QORVLoading::dismiss();
  if (!alive) co_return outcome.first;
  _unbindInFlight = false;
  if (!outcome.first) {
    if (!outcome.second.isEmpty()) ui::QORVLoading::showError(outcome.second);
    co_return false;
  }
  ui::QORVLoading::showSuccess(texts.accountFind_tips_unbind_success());
  // The main window holds the new list before this window goes.
  async::spawn(closeAfterShares());
  co_return true;
}

QCoro::Task<void> AccountSettingViewModel::tapEditAliasName(QWidget* context) {
  const AccountPtr current = account();
  if (!current || !current->isLogin()) {
    toastNotLogin(context);
    co_return;
  }
  QCoro::Task<void> editing = EditAliasPage::present(context, current->accountNo, current->accountAlias);
  co_await std::move(editing);
}

void AccountSettingViewModel::changePassword(QWidget* context) {
  const AccountPtr current = account();
  if (!current || !current->isLogin()) {
    toastNotLogin(context);
    return;
  }
  navigator::Navigator* nav = navigator::Navigator::of(context);
  if (nav == nullptr) return;
  const QString accountNo = current->accountNo;
  (void)nav->push(navigator::Route::page({.name = QStringLiteral("change_password")},
                                         [accountNo](QWidget* parent, const navigator::RouteSettings&) -> QWidget* {
                                           return new ChangePasswordContainer(accountNo, parent);
                                         }));
}

}  // namespace qorvi::module::main
