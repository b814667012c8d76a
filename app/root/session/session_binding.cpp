#include "app/root/session/session_binding.h"

#include "app/core/controller/app_controller.h"
#include "app/core/utils/upload_util.h"
#include "app/core/window/main_window_method_group.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/module/utils/user_account/logout_internet_user_window.h"
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/module/user_account/pages/trade_login/trade_login_action.h"
#include "app/module/utils/biometric/biometric.h"
#include "app/providers/account_manager.h"
#include "app/providers/api/api_service.h"
#include "app/providers/custom_manager/custom_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/image_loader/image_downloader.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/utils/modal_dialog_manager.h"
#include "async/spawn.h"


namespace qorvi {

namespace {

using providers::AccountManager;
using providers::AccountPtr;
using providers::APIService;
using providers::UserManager;

// A one-button question that a tap outside does not close; true for its button.
QCoro::Task<bool> askOnce(QWidget* context, QString content, QString title = QString(), QString cancel = QString()) {
  const QString confirmText = l10n::L10nHelper::l10n().account_unbindDialogSubmit();
  QCoro::Task<QVariant> showing =
      ui::showDialog(context, [content, title, cancel, confirmText](QWidget* parent, ui::DialogContext dialog) {
        std::vector<QWidget*> actions;
        if (!cancel.isEmpty()) {
          actions.push_back(new ui::QORVDialogAction({.type = ui::QORVDialogActionType::cancel,
                                                      .text = cancel,
                                                      .onPressed = [dialog] { dialog.pop(false); }}));
        }
        actions.push_back(new ui::QORVDialogAction({.type = ui::QORVDialogActionType::primary,
                                                    .text = confirmText,
                                                    .onPressed = [dialog] { dialog.pop(true); },
                                                    .autofocus = true}));
        ui::QORVDialogOptions options;
        options.actions = std::move(actions);
        options.content = content;
        if (!title.isEmpty()) options.title = title;
        options.type = ui::DialogActionType::ask;
        options.showCancel = false;
        options.width = 400;
        return new ui::QORVDialog(std::move(options), parent);
      });
  const QVariant result = co_await std::move(showing);
  co_return result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

// What leaves the main window about the current account: never its session,
// key or token.
Json redactedCurrentAccount() {
  const AccountPtr& account = AccountManager::shared().account();
  if (!account) return Json(nullptr);
  return account->withoutCredentials().toJson();
}

}  // namespace

void bindSessionHost() {
  APIService::Hooks api;
  api.saveBiometricToken = [](QString account, QString token) {
    return module::Biometric::saveToken(std::move(account), std::move(token));
  };
  api.clearBiometricInfo = [](QString account) { return module::Biometric::clearInfo(std::move(account)); };
  api.clearAllBiometricInfo = [] { return module::Biometric::clearAllInfo(); };
  api.storedBiometricToken = [](QString account) { return module::Biometric::getToken(std::move(account)); };
  api.uploadImage = [](QString url, QByteArray bytes) {
    return core::UploadUtil::instance().uploadImage(std::move(url), std::move(bytes));
  };
  api.showError = [](const QString& message) { ui::QORVLoading::showError(message); };
  api.dismissLoading = [] { ui::QORVLoading::dismiss(); };
  APIService::setHooks(std::move(api));

  providers::custom::CustomManager::setWriteFailureNotice([](const QString& text) { ui::QORVLoading::showToast(text); });

  UserManager::Hooks users;
  users.showToast = [](const QString& text) { ui::QORVLoading::showToast(text); };
  users.showLoading = [] { (void)ui::QORVLoading::show(); };
  users.dismissLoading = [] { ui::QORVLoading::dismiss(); };
  users.evictNetworkImage = [](QString url) -> QCoro::Task<void> {
    (void)image::ImageDownloader::shared().evict(url);
    co_return;
  };
  users.askUnbindBeforeLogout = [](QWidget* context) {
    return askOnce(context, l10n::L10nHelper::l10n().tips_unbind_before_logout());
  };
  users.showAccountSettingWindow = [](QWidget*) -> QCoro::Task<bool> {
    co_await module::AccountSettingWindow::show();
    co_return true;
  };
  users.showLogoutInternetUserWindow = [](QWidget*, QString mobileNo) {
    async::spawn(module::LogoutInternetUserWindow::show(std::move(mobileNo)));
  };
  UserManager::setHooks(std::move(users));

  AccountManager::Hooks& accounts = AccountManager::hooks();
  accounts.clearBiometricExclude = [](QStringList numbers) {
    return module::Biometric::clearInfoExclude(std::move(numbers));
  };
  accounts.clearBiometricInfo = [](QString account) { return module::Biometric::clearInfo(std::move(account)); };
  accounts.saveBiometricToken = [](QString account, QString token) {
    return module::Biometric::saveToken(std::move(account), std::move(token));
  };
  accounts.dismissLoading = [] { ui::QORVLoading::dismiss(); };
  accounts.showError = [](const QString& message) { ui::QORVLoading::showError(message); };
  accounts.showModalTradeLogin = [](QWidget*, AccountPtr account) -> QCoro::Task<bool> {
    QCoro::Task<bool> shown = ui::ModalDialogManager::shared().showModalDialog([account]() -> QCoro::Task<void> {
      QVariantMap arguments;
      arguments.insert(QStringLiteral("account"), account ? QVariant::fromValue(account) : QVariant());
      controller::AppController* app = controller::AppController::instance();
      if (app == nullptr) co_return;
      std::shared_ptr<controller::Target> action = app->find(AccountManager::kTradeLoginAction);
      if (!action) co_return;
      QCoro::Task<QVariant> result = app->invoke(std::move(action), std::move(arguments));
      (void)co_await std::move(result);
    });
    co_return co_await std::move(shown);
  };
  accounts.showAfterAccountLoginDialog = [] { return module::AfterAccountLoginPopupManager::showAfterAccountLoginDialog(); };
  accounts.biometricsChanged = []() -> QCoro::Task<bool> {
    const int status = module::Biometric::canCheckBiometrics().status;
    if (status != 1 && status != 5) co_return false;
    QCoro::Task<bool> asking = module::Biometric::isBiometricChange();
    co_return co_await std::move(asking);
  };
  accounts.showBiometricsChangedDialog = []() -> QCoro::Task<void> {
    const l10n::L10n texts = l10n::L10nHelper::l10n();
    QCoro::Task<bool> asking = askOnce(nullptr, texts.accountFind_tips_bioinformatics_update(),
                                       texts.accountFind_bioinformatics_failure(), texts.accountFind_skip_with_space());
    (void)co_await std::move(asking);
  };
  accounts.closeCurrentWindow = [] { async::spawn(window::WindowManager::closeCurrentWindow()); };
}

void registerSessionWindowMethods() {
  window::MainWindowMethodGroup::registerMethod(QStringLiteral("currentAccount"),
                                                [](qint64, Json) -> QCoro::Task<Json> {
                                                  co_return redactedCurrentAccount();
                                                });
  window::MainWindowMethodGroup::registerMethod(QStringLiteral("isAccountLogin"),
                                                [](qint64, Json) -> QCoro::Task<Json> {
                                                  co_return Json(AccountManager::shared().isAccountLogin());
                                                });
  // A sub-window's trade sign-in opens its dialog here.
  module::user_account::TradeLoginAction::registerInMainWindow();
}

}  // namespace qorvi
