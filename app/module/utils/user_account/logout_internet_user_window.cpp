#include "app/module/utils/user_account/logout_internet_user_window.h"

#include "app/core/window/fixed_window_options.h"
#include "app/core/window/w_method.h"
#include "app/core/window/window_manager.h"
#include "app_core/log/qorv_log.h"

#include <exception>

namespace qorvi::module {

namespace {

QCoro::Task<Json> callMain(QString name) {
  QCoro::Task<Json> answer = window::WindowManager::instance().invokeMethod(
      window::WMethod{std::move(name), LogoffInternetUserWindowMethods::kGroup, Json()}, window::kMainWindowId);
  co_return co_await std::move(answer);
}

// An open under way: the user-account check and the registry answer
// asynchronously, so two quick calls would otherwise both create a window.
bool opening = false;

}  // namespace

window::WindowOptions LogoutInternetUserWindow::windowOptions() { return window::fixedRatioWindowOptions(kSize); }

Json LogoutInternetUserWindow::arguments(const QString& mobileNo) {
  Json out{{"type", kType.toStdString()}};
  if (!mobileNo.isEmpty()) out["mobileNo"] = mobileNo.toStdString();
  return out;
}

QCoro::Task<void> LogoutInternetUserWindow::show(QString mobileNo) {
  if (opening) co_return;
  opening = true;
  try {
    // An open window of the kind comes to the front instead.
    QCoro::Task<qint64> shown =
        window::WindowManager::instance().openWindow(kType, arguments(mobileNo), windowOptions());
    (void)co_await std::move(shown);
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("log-off window did not open: ") + QString::fromUtf8(e.what()));
  }
  opening = false;
}

QCoro::Task<Json> LogoffInternetUserWindowMethods::closeSubWindowsAndShowDialog() {
  QCoro::Task<Json> answer = callMain(kCloseSubWindowsAndShowDialog);
  co_return co_await std::move(answer);
}

QCoro::Task<Json> LogoffInternetUserWindowMethods::unRegisterLocalAndBackToLogin() {
  QCoro::Task<Json> answer = callMain(kUnRegisterLocalAndBackToLogin);
  co_return co_await std::move(answer);
}

}  // namespace qorvi::module
