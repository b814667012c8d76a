// Opening the internet-user log-off window (kind "logout_internet_user"):
// 418 x 787, centred, kept at that ratio between 1 and 1.5 times the size,
// never full screen; at most one, a second open brings it to the front. Also
// the two calls the log-off window and its success dialog make of the main
// window (group "logoff_internet_user"), so opener, window and group agree on
// one set of names.
#pragma once

#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module {

class LogoutInternetUserWindow final {
public:
  inline static const QString kType = QStringLiteral("logout_internet_user");
  static constexpr QSize kSize{418, 787};

  LogoutInternetUserWindow() = delete;

  // From any window: raises the open window, or opens one for the number. A
  // second call while the first is still opening does nothing.
  static QCoro::Task<void> show(QString mobileNo);
  [[nodiscard]] static window::WindowOptions windowOptions();
  // The start arguments: {"type", "mobileNo"} (no "mobileNo" for an empty number).
  [[nodiscard]] static Json arguments(const QString& mobileNo);
};

// What the log-off window asks of the main window. Both answer null; a main
// window that cannot be reached throws window::WindowCallError.
class LogoffInternetUserWindowMethods final {
public:
  inline static const QString kGroup = QStringLiteral("logoff_internet_user");
  inline static const QString kCloseSubWindowsAndShowDialog = QStringLiteral("closeSubWindowsAndShowDialog");
  inline static const QString kUnRegisterLocalAndBackToLogin = QStringLiteral("unRegisterLocalAndBackToLogin");

  LogoffInternetUserWindowMethods() = delete;

  // Every sub-window closes and the main window shows the success dialog.
  static QCoro::Task<Json> closeSubWindowsAndShowDialog();
  // The local sign-out and the logged-out layout of the main window.
  static QCoro::Task<Json> unRegisterLocalAndBackToLogin();
};

}  // namespace qorvi::module
