// The real main window with the simulator's demo quote rights and market
// feed, for real-window tests of quote screens: started once per test
// suite, optionally signed in as demo1 of `make run`.
#pragma once

#include "app/module/utils/base/window_util.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "simulator/market_feed.h"
#include "simulator/order_book_state.h"
#include "simulator/quote_rule_routes.h"
#include "simulator/user_book.h"
#include "support/main_window_app.h"

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <cstdio>
#include <functional>

namespace qorvi::test {

struct DemoQuoteWindow {
  inline static const QString kDemo1 = QStringLiteral("86-13800138000");
  // demo2: Hong Kong level 1 as a user outside the mainland; demo3: delayed.
  inline static const QString kDemo2 = QStringLiteral("852-61234567");
  inline static const QString kDemo3 = QStringLiteral("86-13900139000");

  // Starts the main window and adds demo1; the rule book and feed live as
  // long as the process, as the window does.
  static bool start(const char* program, const char* probeLibrary) {
    if (!MainWindowApp::startBuilt(program, probeLibrary)) return false;
    MainWindowApp::users().addUser(kDemo1, QStringLiteral("demo1"), 1001, {});
    rules = new sim::QuoteRuleBook(MainWindowApp::sim());
    sim::grantDemoQuoteRights(*rules);
    feed = new sim::MarketFeed(MainWindowApp::sim());
    return true;
  }

  // Adds demo2 and demo3 to the started window's users.
  static void addDemo2And3() {
    MainWindowApp::users().addUser(kDemo2, QStringLiteral("demo2"), 1002, {});
    MainWindowApp::users().addUser(kDemo3, QStringLiteral("demo3"), 1003, {});
  }

  // Signs demo1 in by SMS code and gives the window its signed-in layout.
  static bool signInDemo1() {
    providers::UserManager& users = providers::UserManager::shared();
    const bool ok = async::blockingWait(users.login(kDemo1, QString::fromLatin1(sim::UserBook::kSmsCode), 1)).isSuccess() &&
                    async::blockingWait(module::WindowUtil::shared().setWindowLogin()).ok();
    users.closeLoginPage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
  }

  // Signs the current user out and `mobile` in, as the login page does, and
  // waits until `rightsArrived` (the user's quote rights have come); says on
  // stderr what it saw when they never came.
  static bool signIn(const QString& mobile, const std::function<bool()>& rightsArrived) {
    providers::UserManager& users = providers::UserManager::shared();
    if (users.isLogin() && !async::blockingWait(users.logout())) return false;
    if (!async::blockingWait(users.login(mobile, QString::fromLatin1(sim::UserBook::kSmsCode), 1)).isSuccess()) {
      return false;
    }
    if (!async::blockingWait(module::WindowUtil::shared().setWindowLogin()).ok()) return false;
    users.closeLoginPage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (waitUntil(rightsArrived, 20000)) return true;
    const auto* user = MainWindowApp::users().user(mobile);
    std::fprintf(stderr, "rights of %s never arrived: %d/%d/%d rule requests\n", qPrintable(mobile),
                 user ? rules->ruleRequests(QString::number(user->userId)) : -1, user ? rules->ruleRequests(user->uid) : -1,
                 rules->ruleRequests(QString()));
    return false;
  }

  static inline sim::QuoteRuleBook* rules = nullptr;
  static inline sim::MarketFeed* feed = nullptr;
};

}  // namespace qorvi::test
