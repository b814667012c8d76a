// The demo trading book of `make run` behind a simulated broker: the user
// with the cash account "80000001" and the margin account "80000002",
// signed in to the user but to neither account until a test says so.
#pragma once

#include "../../utils/broker_sim_fixture.h"
#include "../../../providers/session_test_support.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/demo_trade_seed.h"
#include "simulator/trade_book.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::main2 {

class AssetDetailSim : public module::test::BrokerSimFixture {
protected:
  static inline const QString kMobile = QStringLiteral("86-13800000001");

  void SetUp() override {
    BrokerSimFixture::SetUp();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    bindRequestHeaderHost();
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(kMobile, QStringLiteral("u1"), 1001,
                   {QString::fromLatin1(sim::kDemoCashAccount), QString::fromLatin1(sim::kDemoMarginAccount)});
    users->account(QString::fromLatin1(sim::kDemoMarginAccount))->accountType = QStringLiteral("2");
    book = std::make_unique<sim::TradeBook>();
    sim::seedDemoTradeBook(*book, sim->universe());
    routes = std::make_unique<sim::TradeRoutes>(*sim, *users, *book);
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    providers::TradeManager::shared().resetForTesting();
    providers::TradeManager::shared().setClock(&clock);
    response_cache::DioCacheManager::shared().clear();
    ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1))
                    .isSuccess());
    qorvi::test::drainEvents();
  }
  void TearDown() override {
    qorvi::test::drainEvents();
    providers::TradeManager::shared().setClock(nullptr);
    providers::TradeManager::shared().resetForTesting();
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    stores.reset();
    routes.reset();
    users.reset();
    BrokerSimFixture::TearDown();
  }

  // Signs the account in and loads its main assets.
  void signIn(const char* accountNo) {
    const QString no = QString::fromLatin1(accountNo);
    ASSERT_TRUE(async::blockingWait(providers::AccountManager::shared().login(no, QStringLiteral("pw-") + no))
                    .isSuccess());
    ASSERT_TRUE(async::blockingWait(providers::TradeManager::shared().requestAccountMainAssetsWithParams(true)));
    qorvi::test::drainEvents();
  }

  clock::FakeClock clock;
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::TradeBook> book;
  std::unique_ptr<sim::TradeRoutes> routes;
};

}  // namespace qorvi::module::main2
