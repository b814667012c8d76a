// The Stock Connect tab against the simulator, offscreen: the first load
// after the first frame fills the overview, the money flow and the five short
// tables; "查看更多" opens each page's route with its arguments; "南向" reloads
// the lists for the southbound flow; the date text follows the chosen tab;
// the 09:30 reload runs on Hong Kong time; the tab widths stretch to fill.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/_main/pages/market/hsg_rank_pages.h"
#include "app/module/_main/pages/market/market_hsg_connection.h"
#include "app/core/utils/environment.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/module/utils/market/hsg/widget/money_flow.h"
#include "app/module/utils/market/hsg/widget/rank_table.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2::market {
namespace {

namespace hsg = module::market::hsg;

// Reads a pushed map the way the net-buying route does: the rows it carries.
int HsgRankPageArgumentsOf(const QVariantMap& m);

class MarketHsgConnectionTest : public quote::test::QuoteSimFixture {
protected:
  std::shared_ptr<MarketHSGConnectionVM> vm(clock::Clock* clock = nullptr) {
    return std::make_shared<MarketHSGConnectionVM>([]() -> QCoro::Task<void> { co_return; }, clock);
  }
  void TearDown() override {
    MarketRoutes::setObserver({});
    quote::test::QuoteSimFixture::TearDown();
  }
};

TEST_F(MarketHsgConnectionTest, TheFirstLoadFillsTheTabAndMoreOpensEachPageWithItsArguments) {
  std::vector<std::pair<QString, QVariantMap>> pushed;
  MarketRoutes::setObserver([&](MarketRoutes::Kind, const QString& path, const QVariantMap& a) { pushed.emplace_back(path, a); });
  MarketHSGConnection tab(nullptr, clock::defaultClock(), vm());
  tab.resize(375, 900);
  tab.show();
  HsgMarketRankListTab* ranks = tab.rankListTab();
  ASSERT_EQ(ranks->tabs().size(), 5);
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    for (int i = 0; i < 5; ++i) {
      if (!ranks->page(i)->table()) return false;
    }
    return tab.overview()->statistics().has_value();
  }));
  EXPECT_EQ(ranks->page(0)->table()->rowCount(), 10);
  EXPECT_EQ(ranks->page(0)->table()->columnCount(), 2);
  EXPECT_EQ(ranks->page(1)->table()->options().titles.value(1), QStringLiteral("涨幅"));
  EXPECT_EQ(ranks->page(2)->table()->options().titles.value(1), QStringLiteral("跌幅"));
  EXPECT_EQ(ranks->page(2)->table()->sortState(), table::ColumnSortType::ASC);

  for (int i = 0; i < 5; ++i) ranks->page(i)->table()->tapFooter();
  ASSERT_EQ(pushed.size(), 5u);
  EXPECT_EQ(pushed[0].first, QStringLiteral("/main2/net_turnover_in_rank"));
  EXPECT_EQ(pushed[0].second.value(QStringLiteral("pageIndex")).toInt(), 1);
  EXPECT_EQ(pushed[0].second.value(QStringLiteral("sortField")).toString(), QStringLiteral("netTurnoverIn"));
  EXPECT_EQ(pushed[0].second.value(QStringLiteral("sortType")).toInt(), 1);
  EXPECT_EQ(pushed[0].second.value(QStringLiteral("source")).value<std::vector<hsg::NetTurnoverInRankBean>>().size(), 20u);
  EXPECT_EQ(pushed[0].second.value(QStringLiteral("direction")).value<Direction>(), Direction::NB);
  EXPECT_EQ(pushed[2].first, QStringLiteral("/main2/change_rate_rank"));
  EXPECT_TRUE(pushed[2].second.value(QStringLiteral("isFallRate")).toBool());
  EXPECT_EQ(pushed[2].second.value(QStringLiteral("sortType")).toInt(), 0);
  EXPECT_FALSE(pushed[1].second.value(QStringLiteral("isFallRate")).toBool());
  EXPECT_EQ(pushed[3].first, QStringLiteral("/main2/traded_rank"));
  EXPECT_FALSE(pushed[3].second.contains(QStringLiteral("pageIndex")));
  EXPECT_EQ(pushed[4].first, QStringLiteral("/main2/shareholdings_rank"));
  // The pages read what the tab hands over.
  const auto read = HsgRankPageArgumentsOf(pushed[0].second);
  EXPECT_EQ(read, 20);

  // "南向": the lists come again for the southbound flow; the tab stays.
  ranks->tabController()->setIndex(3);
  sim->clearRequests();
  ranks->tabBar()->tapFlow(Direction::SB);
  EXPECT_EQ(tab.viewModel().store().rankDirection.value(), Direction::SB);
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return !tab.viewModel().store().netTurnoverInRankList->empty() &&
           tab.viewModel().store().netTurnoverInRankList->front().symbol.endsWith(u".hk", Qt::CaseInsensitive);
  }));
  EXPECT_EQ(sim->requests(QStringLiteral("/v3/stockConnect/rank/netTurnoverIn")).size(), 1);
  EXPECT_EQ(ranks->tabController()->index(), 3);
}

// The cards of the tab learn their market and whether the tab is on screen
// from above: the mainland market, visible only while the tab is shown.
TEST_F(MarketHsgConnectionTest, TheBodyKnowsItsMarketAndWhetherTheTabIsOnScreen) {
  QStackedWidget tabs;
  tabs.resize(375, 900);
  auto* tab = new MarketHSGConnection(nullptr, clock::defaultClock(), vm());
  tabs.addWidget(tab);
  tabs.addWidget(new QWidget);
  tabs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
  for (QWidget* card : std::initializer_list<QWidget*>{tab->overview(), tab->moneyFlow(), tab->rankListTab()}) {
    EXPECT_EQ(core::Environment<core::MarketType>::of(card), core::MarketType::sh);
  }
  ui::InheritedVisibility* shown = ui::InheritedVisibility::of(tab->rankListTab());
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown->visible(); }));
  EXPECT_EQ(ui::InheritedVisibility::of(tab->overview()), shown);
  tabs.setCurrentIndex(1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !shown->visible(); }));
  tabs.setCurrentIndex(0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shown->visible(); }));
}

TEST_F(MarketHsgConnectionTest, TheDateFollowsTheChosenTab) {
  auto model = vm();
  hsg::TradedRankBean row;
  row.date = QStringLiteral("2026-12-17");
  model->store().tradedRankList = std::vector<hsg::TradedRankBean>{row};
  hsg::NetTurnoverInRankBean net;
  net.date = QStringLiteral("2026-12-16");
  model->store().netTurnoverInRankList = std::vector<hsg::NetTurnoverInRankBean>{net};
  HsgMarketRankListTab ranks(*model, providers::DynamicConfigManager::shared().hsMarketStockTabs());
  // Until a tab is chosen: the first list's date.
  EXPECT_EQ(ranks.tabBar()->dateText(), QStringLiteral("2026-12-16"));
  ranks.tabController()->setIndex(3);
  EXPECT_EQ(ranks.tabBar()->dateText(), QStringLiteral("2026-12-17"));
  ranks.tabController()->setIndex(1);  // an empty list
  EXPECT_EQ(ranks.tabBar()->dateText(), QStringLiteral("--"));
  EXPECT_TRUE(ranks.page(1)->showsPlaceholder());
  EXPECT_FALSE(ranks.page(3)->showsPlaceholder());
  // An unknown tab shows the placeholder.
  providers::TabConfig odd;
  odd.tabId = QStringLiteral("mystery");
  HsgMarketRankListTab other(*model, {odd});
  EXPECT_TRUE(other.page(0)->showsPlaceholder());
  HsgMarketRankListTab none(*model, {});
  EXPECT_EQ(none.height(), 0);
}

TEST_F(MarketHsgConnectionTest, TheNineThirtyReloadRunsOnHongKongTime) {
  struct Case {
    QTime utc;
    bool armed;
  };
  for (const Case c : {Case{QTime(1, 0), true}, Case{QTime(1, 31), false}}) {
    clock::FakeClock clock(QDateTime(QDate(2026, 12, 17), c.utc, Qt::UTC));  // 09:00 / 09:31 in Hong Kong
    MarketHSGConnection tab(nullptr, clock, vm(&clock));
    EXPECT_EQ(tab.pagerRefreshTimerActive(), c.armed) << c.utc.toString().toStdString();
    if (!c.armed) continue;
    const int before = tab.reloadCount();
    clock.advance(std::chrono::minutes(30));
    QCoreApplication::processEvents();
    EXPECT_EQ(tab.reloadCount(), before + 1);
    EXPECT_EQ(tab.lastReloadCause(), MarketHSGConnection::ReloadCause::timer);
  }
}

TEST(RankTabWidthsTest, TabsStretchWhenTheyFitAndScrollWhenTheyDoNot) {
  EXPECT_DOUBLE_EQ(rankTabExtraWidth(351, {40, 40, 40, 40, 40}), (351 - 200 - 36) / 5.0);
  EXPECT_DOUBLE_EQ(rankTabExtraWidth(200, {40, 40, 40, 40, 40}), 0);
  EXPECT_DOUBLE_EQ(rankTabExtraWidth(236, {40, 40, 40, 40, 40}), 0);
  EXPECT_DOUBLE_EQ(rankTabExtraWidth(100, {}), 0);
}

int HsgRankPageArgumentsOf(const QVariantMap& m) {
  return int(HsgRankPageArguments<hsg::NetTurnoverInRankBean>::from(navigator::RouteArguments(m)).source.size());
}

}  // namespace
}  // namespace qorvi::module::main2::market
