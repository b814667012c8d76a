// The trade page against the simulated broker: a signed-in trading account
// ("80000042", HKD cash), the quote rights delayed everywhere, hot keys on a
// fake platform, and the broker's requests counted per path.
#pragma once

#include "app/module/_main/pages/trade/trade_page.h"

#include "../../../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"
#include "app/root/requests/header_step_binding.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "hot_keys/hot_keys_manager.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include "../../../utils/broker_sim_fixture.h"
#include "../../../../providers/session_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {

inline const QString kLifeMobile = QStringLiteral("86-13800000042");
inline const QString kLifeAccount = QStringLiteral("80000042");

class TradePageSimFixture : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig::defaultConfig());
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(kLifeMobile, QStringLiteral("u42"), 4201, {kLifeAccount});
    book = std::make_unique<sim::TradeBook>();
    routes = std::make_unique<sim::TradeRoutes>(*sim, *users, *book);
    book->setCash(kLifeAccount, QStringLiteral("HKD"), 1000000);
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    providers::TradeManager::shared().resetForTesting();
    response_cache::DioCacheManager::shared().clear();
    ASSERT_TRUE(async::blockingWait(providers::UserManager::shared().login(kLifeMobile, sim::UserBook::kSmsCode, 1))
                    .isSuccess());
    ASSERT_TRUE(async::blockingWait(providers::AccountManager::shared().login(kLifeAccount, "pw-" + kLifeAccount))
                    .isSuccess());
    settle(300);
    sim->clearRequests();
  }
  void TearDown() override {
    TradePage::setGreyNotice({});
    providers::TradeManager::shared().setClock(nullptr);
    settle(300);
    providers::TradeManager::shared().resetForTesting();
    providers::AccountManager::clearCurrentAccountChangedHooksForTesting();
    stores.reset();
    routes.reset();
    users.reset();
    hot_keys::HotKeysManager::setInstance(nullptr);
    BrokerSimFixture::TearDown();
  }
  static void settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  int hits(const char* path) const {
    int n = 0;
    for (const sim::RecordedRequest& r : sim->requests()) n += r.path == QLatin1String(path) ? 1 : 0;
    return n;
  }
  std::unique_ptr<TradePage> open(TradePageArguments a, clock::Clock& clock = clock::defaultClock()) {
    auto page = std::make_unique<TradePage>(std::move(a), nullptr, clock);
    page->resize(int(TradePage::kWidth), int(TradePage::kHeight));
    page->show();
    settle(200);
    return page;
  }
  // A normal page on `symbol` once its first loads have settled.
  std::unique_ptr<TradePage> openSymbol(const QString& symbol, clock::Clock& clock) {
    TradePageArguments a;
    a.assetId = symbol;
    auto page = open(std::move(a), clock);
    settle(300);
    return page;
  }

  // A minute on: what the sign-in loaded is no longer fresh, so each load
  // of the trading state reaches the broker.
  clock::FakeClock& laterClock() {
    providers::TradeManager::shared().setClock(&later);
    return later;
  }

  clock::FakeClock later{qorvi::test::now().addSecs(60)};
  hot_keys::test::FakeHotKeysPlatform hotKeys;
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::TradeBook> book;
  std::unique_ptr<sim::TradeRoutes> routes;
};

}  // namespace qorvi::module::main2::trade
