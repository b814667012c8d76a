// The IPO pages' broker: a simulated broker over TLS with one client holding
// the accounts A1 and A2, both signed in and A1 current, the trade and IPO
// books behind their routes, and the quote services pointed at the dev
// deployment. A test seeds the books in seed(), before anyone signs in.
#pragma once

#include "../utils/broker_sim_fixture.h"
#include "../../providers/session_test_support.h"
#include "app/root/shell/layer_binding.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/root/requests/header_step_binding.h"
#include "async/blocking_wait.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/ipo_routes.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::module::ipo::test {

class IpoSimFixture : public module::test::BrokerSimFixture {
protected:
  // The client's mobile and ids; each suite has its own.
  IpoSimFixture(QString mobile, QString userName, int userId)
      : _mobile(std::move(mobile)), _userName(std::move(userName)), _userId(userId) {}

  void SetUp() override {
    using providers::AccountManager;
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    quote::QuoteService::shared().resetForTesting();
    quote::QuoteService::shared().initialize(quote::Env::dev);
    quote::HttpManager::shared().init(quote::Env::dev);
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(_mobile, _userName, _userId, {"A1", "A2"});
    trade = std::make_unique<sim::TradeBook>();
    tradeRoutes = std::make_unique<sim::TradeRoutes>(*sim, *users, *trade);
    book = std::make_unique<sim::IpoBook>(*trade);
    ipoRoutes = std::make_unique<sim::IpoRoutes>(*sim, *users, *trade, *book);
    seed();
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    providers::TradeManager::shared().resetForTesting();
    response_cache::DioCacheManager::shared().clear();
    ASSERT_TRUE(
        async::blockingWait(providers::UserManager::shared().login(_mobile, sim::UserBook::kSmsCode, 1)).isSuccess());
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(QStringLiteral("A2"), QStringLiteral("pw-A2"))).isSuccess());
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(QStringLiteral("A1"), QStringLiteral("pw-A1"))).isSuccess());
    (void)AccountManager::shared().switchToAccount(QStringLiteral("A1"));
    ASSERT_EQ(AccountManager::shared().account()->accountNo, QStringLiteral("A1"));
  }
  // A suite drops its view model first, then calls this.
  void TearDown() override {
    settle(100);
    providers::TradeManager::shared().resetForTesting();
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    stores.reset();
    ipoRoutes.reset();
    book.reset();
    tradeRoutes.reset();
    trade.reset();
    users.reset();
    quote::HttpManager::shared().resetForTesting();
    quote::QuoteService::shared().resetForTesting();
    BrokerSimFixture::TearDown();
  }

  // The books' contents: cash, offers, applications.
  virtual void seed() {}

  static void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::TradeBook> trade;
  std::unique_ptr<sim::TradeRoutes> tradeRoutes;
  std::unique_ptr<sim::IpoBook> book;
  std::unique_ptr<sim::IpoRoutes> ipoRoutes;

private:
  QString _mobile;
  QString _userName;
  int _userId;
};

}  // namespace qorvi::module::ipo::test
