// The signed-in shell (shell_x11_fixture.h) over the demo trading book of
// `make run`, with the demo cash account bound to the fixture user and
// signed in for trading, its main assets loaded.
#pragma once

#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "shell_x11_fixture.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/trade_book.h"
#include "simulator/trade_routes.h"

namespace qorvi::module::main::test {

class DemoTradeShellX11Fixture : public ShellX11Fixture {
protected:
  static inline const QString kDemoAccount = QString::fromLatin1(sim::kDemoCashAccount);

  // From the suite's SetUpTestSuite.
  static void startDemoTradeShell(const char* program, const char* probeLibrary) {
    startShell({program, probeLibrary, false, [](sim::Simulator& s, sim::UserBook& users) {
                  sim::UserBook::BookAccount account;
                  account.accountNo = kDemoAccount;
                  account.password = QStringLiteral("pw-") + kDemoAccount;
                  users.user(qorvi::test::MainWindowApp::kMobile)->accounts.append(account);
                  book = new sim::TradeBook();  // these live as long as the simulator
                  sim::seedDemoTradeBook(*book, s.universe());
                  routes = new sim::TradeRoutes(s, users, *book);
                }});
    if (!started()) return;
    providers::AccountManager& accounts = providers::AccountManager::shared();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return accounts.getAccount(kDemoAccount) != nullptr; },
                                       qorvi::test::MainWindowApp::kStartTimeoutMs));
    ASSERT_TRUE(window::wtest::await(accounts.login(kDemoAccount, QStringLiteral("pw-") + kDemoAccount)).isSuccess());
    ASSERT_TRUE(qorvi::test::waitUntil(
        [] {
          return providers::TradeManager::shared().getCurrentAccountTradeInfo().mainAssets.purchasingPower > 1e5;
        },
        20000));
  }

  static inline sim::TradeBook* book = nullptr;
  static inline sim::TradeRoutes* routes = nullptr;
};

}  // namespace qorvi::module::main::test
