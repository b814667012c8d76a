// A trader signed in to the real main window of an X11 test
// (main_window_app.h): a user with one trading account holding HK$100,000
// and the demo orders of today on the simulated broker's book, signed in to
// the app and to the account.
#pragma once

#include "app/module/utils/base/window_util.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "simulator/demo_order_seed.h"
#include "simulator/trade_routes.h"
#include "support/main_window_app.h"
#include "support/test_support.h"

#include <QDateTime>

namespace qorvi::test {

struct SignedTrader {
  sim::TradeBook* book = nullptr;
  sim::TradeRoutes* routes = nullptr;
  bool signedIn = false;
};

// The book and its routes live as long as the process (the main window keeps calling them).
inline SignedTrader signInTrader(const QString& mobile, const QString& uid, int userId, const QString& account) {
  SignedTrader out;
  MainWindowApp::users().addUser(mobile, uid, userId, {account});
  out.book = new sim::TradeBook();
  out.book->setCash(account, QStringLiteral("HKD"), 100000);
  sim::seedDemoOrders(*out.book, account, qorvi::test::now());
  out.routes = new sim::TradeRoutes(MainWindowApp::sim(), MainWindowApp::users(), *out.book);
  providers::UserManager& users = providers::UserManager::shared();
  out.signedIn = async::blockingWait(users.login(mobile, QString::fromLatin1(sim::UserBook::kSmsCode), 1)).isSuccess() &&
                 async::blockingWait(module::WindowUtil::shared().setWindowLogin()).ok();
  users.closeLoginPage();
  if (!out.signedIn) return out;
  out.signedIn =
      waitUntil([] { return !providers::AccountManager::shared().accountList().isEmpty(); }, 20000) &&
      async::blockingWait(providers::AccountManager::shared().login(account, "pw-" + account)).isSuccess();
  return out;
}

}  // namespace qorvi::test
