// What the log-off tests across real windows share: the probe method of the
// children, the wait for the log-off window's page and the main window's
// success dialog.
#pragma once

#include "app/module/user_account/pages/logout_user/logout_user_succ_page.h"
#include "app/module/utils/user_account/logout_internet_user_window.h"
#include "support/main_window_app.h"

namespace qorvi::test::logout {

inline Json probe(qint64 child, Json data = Json{{"action", "state"}}) {
  try {
    return window::wtest::await(window::WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("logout_probe"), QStringLiteral("common"), std::move(data)}, child));
  } catch (const std::exception&) {
    return Json();
  }
}

// The log-off window once its page shows; 0 when it never did.
inline qint64 waitForLogoutWindow() {
  qint64 id = 0;
  waitUntil(
      [&] {
        const auto found = window::wtest::await(
            window::WindowManager::instance().windowIdFor(module::LogoutInternetUserWindow::kType));
        if (found && probe(*found).value("open", false)) id = *found;
        return id != 0;
      },
      MainWindowApp::kStartTimeoutMs);
  return id;
}

inline module::user_account::LogoutUserSuccPage* successDialog() {
  for (auto* page : MainWindowApp::view().findChildren<module::user_account::LogoutUserSuccPage*>()) {
    if (page->isVisible()) return page;
  }
  return nullptr;
}

}  // namespace qorvi::test::logout
