// The simulated broker of the IPO tests in the signed-in shell: a trading
// account bound to the fixture user, the demo trade book and the demo IPO
// book behind their routes. Made once the simulator is up, before the main
// window starts; everything lives as long as the simulator.
#pragma once

#include "simulator/demo_trade_seed.h"
#include "simulator/ipo_book.h"
#include "simulator/ipo_routes.h"
#include "simulator/simulator.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/main_window_app.h"

namespace qorvi::module::ipo::test {

struct IpoShellBroker {
  sim::TradeBook* trade = nullptr;
  sim::TradeRoutes* tradeRoutes = nullptr;
  sim::IpoBook* book = nullptr;
  sim::IpoRoutes* ipoRoutes = nullptr;

  // The account's password is "pw-" and its number.
  static IpoShellBroker install(sim::Simulator& s, sim::UserBook& users, const QString& accountNo) {
    sim::UserBook::BookAccount account;
    account.accountNo = accountNo;
    account.password = QStringLiteral("pw-") + accountNo;
    users.user(qorvi::test::MainWindowApp::kMobile)->accounts.append(account);
    IpoShellBroker broker;
    broker.trade = new sim::TradeBook();
    sim::seedDemoTradeBook(*broker.trade, s.universe());
    broker.tradeRoutes = new sim::TradeRoutes(s, users, *broker.trade);
    broker.book = new sim::IpoBook(*broker.trade);
    sim::seedDemoIpo(*broker.book, accountNo);
    broker.ipoRoutes = new sim::IpoRoutes(s, users, *broker.trade, *broker.book);
    return broker;
  }
};

}  // namespace qorvi::module::ipo::test
