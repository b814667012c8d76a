// When the Hong Kong tab refreshes, on a fake clock read in Hong Kong time
// while the machine's zone is New York: the 09:30 timer (built before and
// after, paused, resumed), the desktop's 10-s rule for returns, and the tab
// and bottom-tab triggers; every sweep goes to the simulated market data.
#include "app/quote/http/quote_sim_fixture.h"
#include "app/module/_main/pages/market/market_page.h"
#include "app/module/_main/pages/market/stock_hk.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/utils/market/market_model.h"
#include "app/module/utils/quotes/widgets/basic_market_price_notice.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_lifecycle/app_lifecycle.h"
#include "clock/fake_clock.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <algorithm>
#include <ctime>

namespace qorvi::module::main2::market {
namespace {

using app_lifecycle::AppLifecycle;
using app_lifecycle::AppLifecycleState;
using Cause = StockHK::RefreshCause;
using namespace std::chrono_literals;

QDateTime hkt(int h, int m, int s) {
  return QDateTime(QDate(2026, 12, 18), QTime(h, m, s), clock::timeZone(clock::kHongKong)).toUTC();
}

class StockHKRefreshTest : public quote::test::QuoteSimFixture {
protected:
  static void SetUpTestSuite() {
    // The machine is in New York; the tab's times are Hong Kong's.
    qputenv("TZ", "America/New_York");
    tzset();
  }

  void SetUp() override {
    QuoteSimFixture::SetUp();
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
  }
  void TearDown() override {
    page.reset();
    host.reset();
    qorvi::test::drainEvents();
    AppLifecycle::shared().setState(AppLifecycleState::resumed);
    QuoteSimFixture::TearDown();
  }

  // A tab built at `start` (Hong Kong), shown with the market bottom tab
  // showing or not.
  void build(const QDateTime& start, bool marketTabShowing) {
    clock = std::make_unique<clock::FakeClock>(start);
    host = std::make_unique<QWidget>();
    tabs = new providers::MainTabsManager(host.get());
    if (marketTabShowing) tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
    state::ProviderScope::of(host.get()).provide(tabs);
    page.reset(new StockHK(host.get(), *clock));
    QObject::connect(page.get(), &StockHK::refreshStarted, [this](Cause cause) { causes.push_back(cause); });
    host->resize(375, 700);
    page->resize(375, 700);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !causes.empty(); }));
    ASSERT_EQ(causes.front(), Cause::firstFrame);
    causes.clear();
  }

  [[nodiscard]] int count(Cause cause) const { return int(std::count(causes.begin(), causes.end(), cause)); }

  std::unique_ptr<clock::FakeClock> clock;
  std::unique_ptr<QWidget> host;
  providers::MainTabsManager* tabs = nullptr;
  std::unique_ptr<StockHK> page;
  std::vector<Cause> causes;
};

TEST_F(StockHKRefreshTest, BuiltBeforeHalfPastNineRefreshesOnceAtHalfPastNineWhateverBottomTabShows) {
  build(hkt(9, 29, 30), /*marketTabShowing=*/false);
  EXPECT_TRUE(page->pagerRefreshTimerActive());
  clock->advance(29s);
  EXPECT_EQ(count(Cause::timer), 0);
  clock->advance(1s);
  EXPECT_EQ(count(Cause::timer), 1);
  // Fired: stays set, so a return within the same session does not arm it again.
  EXPECT_TRUE(page->pagerRefreshTimerSet());
  clock->advance(24h);
  EXPECT_EQ(count(Cause::timer), 1);
}

TEST_F(StockHKRefreshTest, BuiltAfterHalfPastNineStartsNoTimer) {
  build(hkt(9, 31, 0), true);
  EXPECT_FALSE(page->pagerRefreshTimerSet());
  clock->advance(24h);
  EXPECT_EQ(count(Cause::timer), 0);
}

TEST_F(StockHKRefreshTest, PauseCancelsAndResumeRefreshesAndArmsForTheRest) {
  build(hkt(9, 29, 0), true);
  clock->advance(20s);
  AppLifecycle::shared().setState(AppLifecycleState::paused);
  EXPECT_FALSE(page->pagerRefreshTimerSet());
  clock->advance(5s);
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  EXPECT_EQ(count(Cause::resumed), 1);
  EXPECT_TRUE(page->pagerRefreshTimerActive());
  clock->advance(34s);
  EXPECT_EQ(count(Cause::timer), 0);
  clock->advance(1s);
  EXPECT_EQ(count(Cause::timer), 1);
}

TEST_F(StockHKRefreshTest, PausedUntilAfterHalfPastNineNeverRefreshesByTimer) {
  build(hkt(9, 29, 0), true);
  AppLifecycle::shared().setState(AppLifecycleState::paused);
  clock->advance(2min);
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  EXPECT_EQ(count(Cause::timer), 0);
  EXPECT_FALSE(page->pagerRefreshTimerSet());
}

TEST_F(StockHKRefreshTest, AReturnSoonAfterARefreshDoesNotSweepAgain) {
  build(hkt(14, 0, 0), true);
  clock->advance(3s);
  AppLifecycle::shared().setState(AppLifecycleState::inactive);
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  EXPECT_EQ(count(Cause::resumed), 0);
  clock->advance(10s);
  AppLifecycle::shared().setState(AppLifecycleState::inactive);
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  EXPECT_EQ(count(Cause::resumed), 1);
}

TEST_F(StockHKRefreshTest, ReturnsAndPausesBehindAnotherBottomTabDoNothing) {
  build(hkt(9, 0, 0), false);
  clock->advance(1min);
  AppLifecycle::shared().setState(AppLifecycleState::paused);
  EXPECT_TRUE(page->pagerRefreshTimerActive());
  AppLifecycle::shared().setState(AppLifecycleState::resumed);
  EXPECT_EQ(count(Cause::resumed), 0);
}

TEST_F(StockHKRefreshTest, ChoosingTheMarketBottomTabSweepsOnlyOnAChange) {
  build(hkt(14, 0, 0), false);
  tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return count(Cause::bottomTab) == 1; }));
  tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);  // the same tab again
  tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kTradeTab);
  qorvi::test::drainEvents();
  EXPECT_EQ(count(Cause::bottomTab), 1);
}

TEST_F(StockHKRefreshTest, AFirstSweepSendsTheNineRequestsOnce) {
  build(hkt(14, 0, 0), true);
  // The requests go out together but reach the simulator in any order.
  const QStringList paths{QStringLiteral("/v3/rank/ipo"), QStringLiteral("/v3/rank/market/premium"),
                          QStringLiteral("/v3/market/statistics")};
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return std::all_of(paths.begin(), paths.end(), [&](const QString& p) { return !sim->requests(p).isEmpty(); }); },
      10000));
  QTest::qWait(200);  // room for a duplicate to arrive
  for (const QString& path : paths) EXPECT_EQ(sim->requests(path).size(), 1) << path.toStdString();
}

// The page inside the market page: switching market tabs and the tab bar's
// visibility.
class MarketPageRefreshTest : public StockHKRefreshTest {
protected:
  void buildPage() {
    TabBarViewMarket::registerTab(0, [](QWidget* parent) { return new StockHK(parent); });
    clock = std::make_unique<clock::FakeClock>(hkt(14, 0, 0));
    scoped = std::make_unique<clock::ScopedDefaultClock>(*clock);
    host = std::make_unique<QWidget>();
    tabs = new providers::MainTabsManager(host.get());
    tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
    state::ProviderScope::of(host.get()).provide(tabs);
    market = new MarketPage(host.get());
    host->resize(375, 760);
    market->resize(375, 760);
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    auto* view = qobject_cast<TabBarViewMarket*>(market->pageView()->page(0));
    ASSERT_NE(view, nullptr);
    marketView = view;
    hk = qobject_cast<StockHK*>(view->tabView()->page(0));
    ASSERT_NE(hk, nullptr);
    QObject::connect(hk, &StockHK::refreshStarted, [this](Cause cause) { causes.push_back(cause); });
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return hk->refreshCount() > 0; }));
    qorvi::test::drainEvents();
    causes.clear();
  }
  void TearDown() override {
    host.reset();
    qorvi::test::drainEvents();
    scoped.reset();
    StockHKRefreshTest::TearDown();
  }

  std::unique_ptr<clock::ScopedDefaultClock> scoped;
  MarketPage* market = nullptr;
  TabBarViewMarket* marketView = nullptr;
  StockHK* hk = nullptr;
};

TEST_F(MarketPageRefreshTest, BackToTheHongKongTabRefreshesAndTheNoticeFollowsTheTab) {
  buildPage();
  ui::TabController* controller = marketView->tabController();
  controller->setIndex(1);
  qorvi::test::drainEvents();
  EXPECT_EQ(marketView->currentIndex(), 1);
  EXPECT_EQ(marketView->notice()->options().market, core::MarketType::sz);
  EXPECT_EQ(count(Cause::tabChange), 0);
  controller->setIndex(0);
  qorvi::test::drainEvents();
  EXPECT_EQ(marketView->notice()->options().market, core::MarketType::hk);
  EXPECT_EQ(count(Cause::tabChange), 1);
  controller->setIndex(0);  // already the last seen tab
  qorvi::test::drainEvents();
  EXPECT_EQ(count(Cause::tabChange), 1);
}

TEST_F(MarketPageRefreshTest, TheTabBarComingBackOnScreenRefreshesAndSwitchesTheCollection) {
  buildPage();
  module::market::ObserverCollection& observers = market->observerCollection();
  marketView->onTabBarVisibility(false);
  EXPECT_FALSE(observers.subscribed());
  EXPECT_FALSE(market->marketModel().marketVisible());
  marketView->onTabBarVisibility(true);
  EXPECT_TRUE(observers.subscribed());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return count(Cause::marketVisible) == 1; }));
  marketView->onTabBarVisibility(true);  // visible again: no change, no refresh
  qorvi::test::drainEvents();
  EXPECT_EQ(count(Cause::marketVisible), 1);
}

}  // namespace
}  // namespace qorvi::module::main2::market
