// The hot-rank card against the simulated broker: a tab asks for its own
// ranking, the ranked column's title follows the tab, the built-in tabs
// handed in again change nothing, and a new configuration rebuilds the tabs
// and asks again 200 ms later.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/_main/pages/market/custom_rank_list_tab.h"
#include "app/module/_main/pages/market/hot_stock_ranking_tabs.h"
#include "app/module/_main/pages/market/list_header.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/module/_main/pages/market/stock_hk_model.h"
#include "app/providers/dynamic_config/default_app_config.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/stack/tab_controller.h"
#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace qorvi::module::main2::market {
namespace {

providers::TabConfig tab(const char* id, const char* title) {
  providers::TabConfig t;
  t.tabId = QString::fromLatin1(id);
  t.defaultTitle = QString::fromUtf8(title);
  return t;
}

class CustomRankListTabTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    model = std::make_unique<StockHKModel>([]() -> QCoro::Task<void> { co_return; });
  }
  void TearDown() override {
    card.reset();
    model.reset();
    QuoteSimFixture::TearDown();
  }
  [[nodiscard]] QString lastRankBody() const {
    const auto r = sim->requests(QStringLiteral("/v3/rank/stock"));
    return r.isEmpty() ? QString() : QString::fromUtf8(r.last().body);
  }

  clock::FakeClock clock;
  std::unique_ptr<StockHKModel> model;
  std::unique_ptr<CustomRankListTab> card;
};

TEST(CustomRankListTabTitles, TheRankedColumnNamesTheTabWithoutItsTrailingBang) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  struct Case {
    const char* id;
    const char* title;
    const char* column;
  };
  for (const Case& c : {Case{"changeRate", "涨幅榜", "涨幅"}, Case{"fallRate", "跌幅榜", "跌幅"}, Case{"amount", "成交额", "成交额"},
                        Case{"min5ChangeRate", "5分钟涨幅榜", "5分钟涨幅"}, Case{"hotOfTheWeek", "涨幅榜", "涨幅"},
                        Case{"yearChangeRate", "榜榜", "榜"}}) {
    EXPECT_EQ(CustomRankListTab::columnTitle(tab(c.id, c.title)), QString::fromUtf8(c.column)) << c.id;
  }
}

TEST_F(CustomRankListTabTest, ChoosingATabAsksForItsRankingAndShowsItsRows) {
  card = std::make_unique<CustomRankListTab>(*model, providers::default_app_config::hkRankListTabs(), nullptr, &clock);
  card->resize(375, 680);
  card->show();
  ASSERT_EQ(card->tabController()->length(), 6);
  EXPECT_EQ(card->headerOf(1)->columns().back().title, QStringLiteral("跌幅"));
  card->tabController()->setIndex(1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return card->listOf(1)->rowCount() == 10; }));
  EXPECT_EQ(lastRankBody(), QStringLiteral(R"({"pageNum":1,"pageSize":10,"sortField":"changeRate","sortType":0,"timeMode":0,"type":"EQTY"})"));
  EXPECT_FALSE(card->listOf(1)->loading());
  EXPECT_EQ(card->listOf(0)->rowCount(), 0);  // not asked for yet
  EXPECT_EQ(model->store().currentHotTab.value(), QStringLiteral("fallRate"));

  // Back on the first tab: the tab left behind keeps no rows, so none of its
  // securities stays registered; its list comes back from the model on return.
  card->tabController()->setIndex(0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return card->listOf(0)->rowCount() == 10; }));
  EXPECT_EQ(card->listOf(1)->rowCount(), 0);
  card->tabController()->setIndex(1);
  EXPECT_EQ(card->listOf(1)->rowCount(), 10);
  EXPECT_EQ(card->listOf(0)->rowCount(), 0);
}

TEST_F(CustomRankListTabTest, TheBuiltInTabsAgainChangeNothingAndANewConfigurationAsksAgainAfter200ms) {
  card = std::make_unique<CustomRankListTab>(*model, providers::default_app_config::hkRankListTabs(), nullptr, &clock);
  QPointer<ui::TabController> first = card->tabController();
  card->setTabs(providers::default_app_config::hkRankListTabs());
  EXPECT_EQ(card->tabController(), first.data());

  // An equal list read from the remote configuration is a new configuration.
  QList<providers::TabConfig> remote;
  for (const providers::TabConfig& t : providers::default_app_config::hkRankListTabs()) remote.push_back(t);
  remote.removeAt(0);
  card->tabController()->setIndex(2);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return lastRankBody().contains(QStringLiteral("\"amount\"")); }));
  const qsizetype before = sim->requests(QStringLiteral("/v3/rank/stock")).size();
  card->setTabs(remote);
  EXPECT_TRUE(first.isNull());  // the replaced controller is gone
  EXPECT_EQ(card->tabController()->index(), 0);
  EXPECT_EQ(card->tabController()->length(), 5);
  clock.advance(std::chrono::milliseconds(199));
  qorvi::test::drainEvents();
  EXPECT_EQ(sim->requests(QStringLiteral("/v3/rank/stock")).size(), before);
  clock.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(QStringLiteral("/v3/rank/stock")).size() == before + 1; }));
  EXPECT_EQ(lastRankBody().toStdString(), R"({"pageNum":1,"pageSize":10,"sortField":"changeRate","sortType":0,"timeMode":0,"type":"EQTY"})");
}

// The hot card's body takes the hot tabs of the remote configuration: a new
// list replaces the bar's tabs, the same list again leaves the bar alone.
TEST_F(CustomRankListTabTest, TheHotCardsBodyFollowsTheConfiguredTabs) {
  providers::DynamicConfigManager& config = providers::DynamicConfigManager::shared();
  HotStockRankingTabs body(*model);
  CustomRankListTab* bar = body.tabBar();
  ASSERT_NE(bar, nullptr);
  const auto ids = [&] {
    QStringList out;
    for (const providers::TabConfig& t : bar->tabs()) out << t.tabId;
    return out;
  };
  const Json configured{{"hkStockTopListTabsConfigNew",
                         Json::array({Json{{"tabId", "amount"}, {"title", "成交额"}}, Json{{"tabId", "fallRate"}}})}};
  ASSERT_TRUE(config.applyConfigs(configured));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return ids() == QStringList({"amount", "fallRate"}); }));
  EXPECT_EQ(bar->tabController()->length(), 2);
  const QPointer<ui::TabController> controller = bar->tabController();
  ASSERT_TRUE(config.applyConfigs(configured));
  qorvi::test::drainEvents();
  EXPECT_EQ(bar->tabController(), controller.data());
  ASSERT_TRUE(config.applyConfigs(Json{{"hkStockTopListTabsConfigNew", Json::array()}}));
}

}  // namespace
}  // namespace qorvi::module::main2::market
