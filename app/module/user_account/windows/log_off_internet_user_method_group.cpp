#include "app/module/user_account/windows/log_off_internet_user_method_group.h"

#include "app/core/controller/global_navigator_key.h"
#include "app/core/window/main_window_info.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/module/user_account/pages/logout_user/logout_user_succ_page.h"
#include "app/module/utils/base/window_util.h"
#include "app/module/utils/user_account/logout_internet_user_window.h"
#include "app/providers/user_manager.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"

#include <QApplication>
#include <exception>

namespace qorvi::module::user_account {

namespace {

using Methods = LogoffInternetUserWindowMethods;

bool succDialogUp = false;

// The outermost navigator on screen: the signed-out root's once the user is
// gone here, the window navigator's while the signed-in root still shows.
QWidget* dialogContext() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (navigator::Navigator* nav : top->findChildren<navigator::Navigator*>()) {
      if (!nav->isVisible()) continue;
      bool outermost = true;
      for (QWidget* up = nav->parentWidget(); up != nullptr && outermost; up = up->parentWidget()) {
        outermost = qobject_cast<navigator::Navigator*>(up) == nullptr;
      }
      if (outermost) return nav;
    }
  }
  return controller::globalNavigatorKey().currentState();
}

QCoro::Task<void> presentSuccDialog() {
  QWidget* context = dialogContext();
  if (context == nullptr) {
    app_core::QORVLog::warning(QStringLiteral("log-off: no navigator for the success dialog"));
    co_return;
  }
  succDialogUp = true;
  const QSize size = LogoutUserSuccPage::kDialogSize;
  // Not closed by a click beside it: only its button leads on to the sign-out.
  QCoro::Task<QVariant> shown = ui::showDialog(
      context,
      [size](QWidget* parent, ui::DialogContext) {
        return new ui::DesktopDialog(new LogoutUserSuccPage(), QString(), size.width(), size.height(),
                                     {.showCloseIcon = false}, parent);
      },
      {.barrierDismissible = false, .useRootNavigator = true, .name = QStringLiteral("desktop_dialog")});
  (void)co_await std::move(shown);
  succDialogUp = false;
}

QCoro::Task<void> defaultWindowUnLogin() {
  try {
    QCoro::Task<module::WindowResult> layout = module::WindowUtil::shared().setWindowUnLogin();
    const module::WindowResult applied = co_await std::move(layout);
    if (!applied) app_core::QORVLog::warning(QStringLiteral("logged-out layout not set: ") + applied.error().message);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("logged-out layout not set: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

LogOffInternetUserMethodGroup::LogOffInternetUserMethodGroup(Actions actions) : _actions(std::move(actions)) {
  if (!_actions.closeAllSubWindow) _actions.closeAllSubWindow = [] { return window::WindowManager::closeAllSubWindow(); };
  if (!_actions.showSuccDialog) _actions.showSuccDialog = &LogOffInternetUserMethodGroup::showSuccDialog;
  if (!_actions.signOutHere) _actions.signOutHere = [] {
    providers::UserManager& users = providers::UserManager::shared();
    if (users.isLogin()) users.cleanSession();
  };
  if (!_actions.unRegisterClean) _actions.unRegisterClean = [] { return providers::UserManager::shared().unRegisterClean(); };
  if (!_actions.dismissLoading) _actions.dismissLoading = [] { ui::QORVLoading::dismiss(); };
  if (!_actions.setWindowUnLogin) _actions.setWindowUnLogin = &defaultWindowUnLogin;
}

void LogOffInternetUserMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(Methods::kGroup,
                                              [] { return std::make_shared<LogOffInternetUserMethodGroup>(); });
}

bool LogOffInternetUserMethodGroup::mayCall(qint64 fromWindowId) {
  if (!window::inMainWindow()) return false;
  if (fromWindowId == window::kMainWindowId) return true;
  for (const auto& [id, info] : window::WindowManager::instance().openWindows()) {
    if (id == fromWindowId) return info.type == LogoutInternetUserWindow::kType;
  }
  return false;
}

void LogOffInternetUserMethodGroup::showSuccDialog() {
  if (succDialogUp) return;
  async::spawn(presentSuccDialog());
}

QCoro::Task<Json> LogOffInternetUserMethodGroup::onCall(qint64 fromWindowId, QString name, Json) {
  const bool known = name == Methods::kCloseSubWindowsAndShowDialog || name == Methods::kUnRegisterLocalAndBackToLogin;
  if (!known) co_return Json(nullptr);
  if (!mayCall(fromWindowId)) {
    app_core::QORVLog::warning(QStringLiteral("log-off: refused \"%1\" from window %2").arg(name).arg(fromWindowId));
    co_return Json(nullptr);
  }
  if (name == Methods::kCloseSubWindowsAndShowDialog) {
    // Not awaited: the caller is among the windows that close.
    async::spawn(_actions.closeAllSubWindow());
    // The registration is gone at the broker and the log-off window's share
    // signs the user out here anyway: done first, the signed-out root is up
    // before the dialog, which a later swap of the roots would take away.
    _actions.signOutHere();
    _actions.showSuccDialog();
    co_return Json(nullptr);
  }
  try {
    QCoro::Task<void> cleaning = _actions.unRegisterClean();
    co_await std::move(cleaning);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("log-off: the local sign-out failed: ") + QString::fromUtf8(e.what()));
  }
  _actions.dismissLoading();
  QCoro::Task<void> layout = _actions.setWindowUnLogin();
  co_await std::move(layout);
  co_return Json(nullptr);
}

}  // namespace qorvi::module::user_account
