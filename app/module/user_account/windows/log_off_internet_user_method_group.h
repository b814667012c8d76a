// The window method group "logoff_internet_user", answered by the main
// window: the log-off window's "closeSubWindowsAndShowDialog" (every
// sub-window closes, the success dialog shows here) and the success dialog's
// "unRegisterLocalAndBackToLogin" (the local sign-out, then the logged-out
// layout). Both end the user's stay in every window, so only the main window
// itself and a window the main window created as "logout_internet_user" are
// answered; any other caller, and any other name, gets null and nothing
// happens.
#pragma once

#include "app/core/window/w_method_group.h"

#include <QCoro/QCoroTask>
#include <functional>

namespace qorvi::module::user_account {

class LogOffInternetUserMethodGroup final : public window::WMethodGroup {
public:
  // What the two methods do (unset members: the application's own).
  struct Actions {
    std::function<QCoro::Task<void>()> closeAllSubWindow;
    // The user's session goes here before the dialog shows.
    std::function<void()> signOutHere;
    std::function<void()> showSuccDialog;
    std::function<QCoro::Task<void>()> unRegisterClean;
    std::function<void()> dismissLoading;
    std::function<QCoro::Task<void>()> setWindowUnLogin;
  };

  explicit LogOffInternetUserMethodGroup(Actions actions = {});

  static void registerInMainWindow();
  // The main window itself, or an open window of the log-off kind in the
  // main window's registry.
  [[nodiscard]] static bool mayCall(qint64 fromWindowId);
  // The success dialog over the outermost navigator on screen (one at a time).
  static void showSuccDialog();

  QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;

private:
  Actions _actions;
};

}  // namespace qorvi::module::user_account
