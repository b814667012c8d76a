// The trade page's life cycle against the simulated broker, counted at its
// routes: what the first tab and each switch load, the pull-to-refresh and its
// ten-second limit, the trading state reloaded two seconds after an order, the
// account's currency set again a moment after the page closes, and the
// grey-market notice after the first frame.
#include "app/module/_main/pages/trade/trade_page.h"
#include "app/module/_main/pages/trade/trade_page_tabbar.h"

#include "../../../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"
#include "app/request_header_host.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/stack/tab_controller.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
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
namespace {

const QString kLifeMobile = QStringLiteral("86-13800000042");
const QString kLifeAccount = QStringLiteral("80000042");

class TradePageLifeSim : public module::test::BrokerSimFixture {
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

  // A minute on: what the sign-in loaded is no longer fresh, so each load
  // of the trading state reaches the broker.
  clock::FakeClock& laterClock() {
    providers::TradeManager::shared().setClock(&later);
    return later;
  }

  clock::FakeClock later{QDateTime::currentDateTimeUtc().addSecs(60)};
  hot_keys::test::FakeHotKeysPlatform hotKeys;
  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::TradeBook> book;
  std::unique_ptr<sim::TradeRoutes> routes;
};

TEST_F(TradePageLifeSim, TheFirstTabAndEachSwitchLoadWhatTheTabShows) {
  TradePageArguments a;
  a.assetId = QStringLiteral("00700.HK");
  a.initTabIndex = 2;
  auto page = open(a, laterClock());
  settle(300);
  EXPECT_EQ(page->currentTab(), 2);
  EXPECT_EQ(page->tabs()->content(), static_cast<QWidget*>(page->tabs()->orders()));
  EXPECT_EQ(hits(sim::kLoadOrderPath), 1);
  EXPECT_EQ(hits(sim::kMainAssetPath), 0);

  page->tabController()->setIndex(1);
  settle(300);
  EXPECT_EQ(hits(sim::kMainAssetPath), 1);
  EXPECT_EQ(page->tabs()->content(), static_cast<QWidget*>(page->tabs()->positions()));
  // Selecting the tab shown loads nothing.
  page->tabController()->setIndex(1);
  page->tabController()->setIndex(0);
  settle(300);
  EXPECT_EQ(hits(sim::kMainAssetPath), 1);
  EXPECT_EQ(hits(sim::kLoadOrderPath), 1);
  EXPECT_EQ(page->tabs()->content(), static_cast<QWidget*>(page->tabs()->handicap()));
}

TEST_F(TradePageLifeSim, ThePullEndsCompletedOrFailedAfterTenSeconds) {
  clock::FakeClock& clock = laterClock();
  TradePageArguments a;
  a.assetId = QStringLiteral("00700.HK");
  auto page = open(a, clock);
  settle(300);
  ui::SmartRefresher* refresher = page->refresher();
  const auto pull = [&] {
    refresher->pull(200);
    refresher->release();
  };

  // Answered in time.
  pull();
  EXPECT_EQ(refresher->status(), ui::RefreshStatus::refreshing);
  clock.advance(std::chrono::seconds(1));  // the trading state staggers its loads
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return refresher->status() == ui::RefreshStatus::completed; }, 10000));
  EXPECT_GT(hits(sim::kMainAssetPath), 0);
  clock.advance(std::chrono::seconds(30));  // the header closes; the reload throttle passes
  settle(300);

  // The trading state's assets held past the limit: failed, though the load goes on.
  sim->clearRequests();
  response_cache::DioCacheManager::shared().clear();
  sim->script(QString::fromLatin1(sim::kMainAssetPath), {.delayMs = 1500, .times = 1});
  pull();
  settle(300);
  EXPECT_EQ(refresher->status(), ui::RefreshStatus::refreshing);
  clock.advance(TradePage::kRefreshTimeout);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return refresher->status() == ui::RefreshStatus::failed; }, 5000));
  settle(1800);
  EXPECT_EQ(hits(sim::kMainAssetPath), 1);
}

TEST_F(TradePageLifeSim, AfterAnOrderTheOrdersTabShowsAndTheTradingStateReloadsTwoSecondsLater) {
  clock::FakeClock& clock = laterClock();
  TradePageArguments a;
  a.assetId = QStringLiteral("00700.HK");
  auto page = open(a, clock);
  settle(300);
  sim->clearRequests();
  SubmissionFollowUp f;
  f.result = SubmissionResult::failure;
  f.selectOrdersTab = true;
  f.reloadTradeLater = true;
  page->onFollowUp(f);
  settle(300);
  EXPECT_EQ(page->currentTab(), 2);
  const int ordersAfterSwitch = hits(sim::kLoadOrderPath);
  EXPECT_EQ(ordersAfterSwitch, 1);  // the tab's own load
  EXPECT_EQ(hits(sim::kMainAssetPath), 0);
  clock.advance(std::chrono::milliseconds(1900));
  settle(300);
  EXPECT_EQ(hits(sim::kMainAssetPath), 0);
  // Closed in between: the reload still comes.
  page.reset();
  clock.advance(std::chrono::milliseconds(100));
  settle(100);
  clock.advance(std::chrono::seconds(1));  // the trading state staggers its loads
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits(sim::kMainAssetPath) > 0; }, 5000));
  EXPECT_GT(hits(sim::kLoadOrderPath), ordersAfterSwitch);
}

TEST_F(TradePageLifeSim, ClosingSetsTheAccountsCurrencyAgainWhenTheTradingCurrencyDiffers) {
  clock::FakeClock clock;
  for (const char* symbol : {"00700.HK", "AAPL.US"}) {
    SCOPED_TRACE(symbol);
    TradePageArguments a;
    a.assetId = QString::fromLatin1(symbol);
    auto page = open(a, clock);
    settle(300);
    const bool differs = providers::AccountManager::shared().account()->currencyType != QStringLiteral("USD") &&
                         a.assetId.endsWith(QStringLiteral(".US"));
    sim->clearRequests();
    page.reset();
    settle(100);
    EXPECT_EQ(hits(sim::kMainAssetPath), 0);
    clock.advance(TradePage::kCurrencyRestoreDelay);
    settle(400);
    EXPECT_EQ(hits(sim::kMainAssetPath) > 0, differs);
  }
}

TEST_F(TradePageLifeSim, GreyModesAskForTheNoticeAfterTheFirstFrame) {
  std::vector<QWidget*> asked;
  TradePage::setGreyNotice([&](QWidget* context) -> QCoro::Task<bool> {
    asked.push_back(context);
    co_return true;
  });
  for (core::TradePageMode mode : {core::TradePageMode::normal, core::TradePageMode::greyMarket}) {
    asked.clear();
    TradePageArguments a;
    a.mode = mode;
    TradePage page(a);
    page.resize(int(TradePage::kWidth), int(TradePage::kHeight));
    EXPECT_TRUE(asked.empty());
    page.show();
    settle(200);
    if (mode == core::TradePageMode::normal) {
      EXPECT_TRUE(asked.empty());
    } else {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0], &page);
    }
    page.hide();
    page.show();
    settle(100);
    EXPECT_LE(asked.size(), 1u);
  }
}

}  // namespace
}  // namespace qorvi::module::main2::trade
