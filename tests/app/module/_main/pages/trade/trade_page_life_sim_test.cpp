// The trade page's life cycle against the simulated broker, counted at its
// routes: what the first tab and each switch load, the pull-to-refresh and its
// ten-second limit, the trading state reloaded two seconds after an order, the
// account's currency set again a moment after the page closes, and the
// grey-market notice after the first frame.
#include "trade_page_sim_fixture.h"

#include "app/module/_main/pages/trade/trade_page_gray_quote.h"
#include "app/module/_main/pages/trade/trade_page_tabbar.h"
#include "app/module/utils/handicap/grey/handicap.h"
#include "app/module/utils/handicap/handicap_direction.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "async/spawn.h"
#include "streams/subscription.h"

namespace qorvi::module::main2::trade {
namespace {

using TradePageLifeSim = TradePageSimFixture;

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
  auto page = openSymbol(QStringLiteral("00700.HK"), clock);
  ui::SmartRefresher* refresher = page->refresher();
  int chartReloads = 0;
  int permissionFetches = 0;
  page->setChartReload([&] { ++chartReloads; });
  const streams::Subscription fetches = AppUtils::instance().eventBus().on<events::PermissionFetchEvent>(
      [&](const events::PermissionFetchEvent&) { ++permissionFetches; });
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
  EXPECT_EQ(chartReloads, 1);
  EXPECT_EQ(permissionFetches, 1);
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
  auto page = openSymbol(QStringLiteral("00700.HK"), clock);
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

TEST_F(TradePageLifeSim, AGreyBookLevelWritesThePagesPriceAndTheLineFollowsTheSymbol) {
  auto& states = quote::GreyMarketQuoteProvider::shared().states();
  const auto quoteOf = [](const char* code, const char* ask) {
    return quote::GreyMarketQuote::fromJson(Json{{"stockCode", code}, {"simChineseName", "暗盘演示"},
                                                 {"nominalPrice", "17.29"}, {"askPrice1", ask},
                                                 {"bidPrice1", "17.20"}, {"askOrderShare2", "2k"}, {"lotSize", "500"}});
  };
  states.quotes = quote::GreyQuoteMap{{QStringLiteral("2590"), quoteOf("02590.HK", "17.30")}};
  states.quoteList = QList<quote::GreyMarketQuote>{quoteOf("02590.HK", "17.30")};
  TradePageArguments a;
  a.assetId = QStringLiteral("02590.HK");
  a.mode = core::TradePageMode::greyMarket;
  auto page = open(a);
  settle(300);
  ASSERT_NE(page->grayQuote(), nullptr);
  ASSERT_NE(page->grayQuote()->content(), nullptr);
  EXPECT_EQ(page->grayQuote()->content()->assetId(), QStringLiteral("02590.HK"));
  TradePageGreyHandicap* grey = page->tabs()->greyHandicap();
  ASSERT_NE(grey, nullptr);
  ASSERT_NE(grey->book(), nullptr);
  grey->book()->tapLevel(handicap::HandicapDirection::sell, 1);  // no price there
  grey->book()->tapLevel(handicap::HandicapDirection::sell, 0);
  settle(100);
  EXPECT_EQ(page->figures().price, *Decimal::parse(std::string_view("17.3")));
  EXPECT_EQ(page->assetPanel()->inputs().priceText, QStringLiteral("17.300"));
  states.quotes = quote::GreyQuoteMap();
  states.quoteList = QList<quote::GreyMarketQuote>();
}

}  // namespace
}  // namespace qorvi::module::main2::trade
