// The mainland tab: the sub-tab list and labels, selecting the industry and
// concept page (also from a widget below the tab), the overview's grid at
// narrow and wide sizes; against the simulated broker the statistics block's
// request (body bytes, adapter), a failure keeping what is shown, and how far
// the tab-wide refresh reaches.
#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/pages/quote/hs/hs_market_overview_container.h"
#include "app/module/main/pages/quote/hs/hs_market_overview_page.h"
#include "app/module/main/pages/quote/hs/hs_market_overview_view_model.h"
#include "app/module/main/pages/quote/hs/hs_overview_page.h"
#include "app/module/main/pages/quote/hs/quote_hs_category.h"
#include "app/module/main/pages/quote/hs/quote_hs_index_container.h"
#include "app/module/main/pages/quote/hs/quote_hs_index_page.h"
#include "app/module/main/pages/quote/hs/quote_hs_index_view_model.h"
#include "app/module/main/pages/quote/hk/market_index_list_container.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_container.h"
#include "app/module/main/pages/quote/proportion/proportion_show_all.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "simulator/http_reply.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <source_location>

namespace qorvi::module::main {
namespace {

using core::QuoteHSCategory;
using sim::HttpReply;

const QString kStatistics = QStringLiteral("/v1/market/statistics");
const QString kIndexQuote = QStringLiteral("/v1/index/quote");

TEST(QuoteHSTab, TheEightSubTabsKeepTheirOrderLabelsValueNamesAndIndexes) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  struct Row {
    QuoteHSCategory category;
    const char* value;
    const char* label;
    const char* symbol;
  };
  const Row rows[] = {
      {QuoteHSCategory::overview, "overview", "市场总览", ""},
      {QuoteHSCategory::sh, "sh", "上证指数", "000001.sh"},
      {QuoteHSCategory::sz, "sz", "深证成指", "399001.sz"},
      {QuoteHSCategory::cyb, "cyb", "创业板指", "399006.sz"},
      {QuoteHSCategory::hs300, "hs300", "沪深300", "000300.sh"},
      {QuoteHSCategory::zx100, "zx100", "中小100", "399005.sz"},
      {QuoteHSCategory::sz50, "sz50", "上证50", "000016.sh"},
      {QuoteHSCategory::proportion, "proportion", "行业概念", ""},
  };
  QuoteHSIndexViewModel model;
  ASSERT_EQ(model.categories().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].value);
    EXPECT_EQ(model.categories()[i], rows[i].category);
    EXPECT_EQ(hsTabValueName(rows[i].category), QString::fromUtf8(rows[i].value));
    EXPECT_EQ(hsTabName(rows[i].category, nullptr), QString::fromUtf8(rows[i].label));
    EXPECT_EQ(hsIndexSymbol(rows[i].category), QString::fromUtf8(rows[i].symbol));
  }
}

TEST(QuoteHSTab, TheIndustryPageIsSelectedOnlyOnceTheBarExistsAlsoFromBelowTheTab) {
  QuoteHSIndexViewModel model;
  model.setTabSelectTab();  // no bar yet: nothing to move, nothing breaks
  QWidget host;
  QWidget below(&host);
  EXPECT_FALSE(QuoteHSIndexViewModel::openProportionTab(&below));
  EXPECT_FALSE(QuoteHSIndexViewModel::openProportionTab(nullptr));
  state::ProviderScope::of(&host).provide<QuoteHSIndexViewModel>(&model);
  ui::TabController controller(8, 0, &host);
  model.setController(&controller);
  model.setTabSelectTab();
  EXPECT_EQ(controller.index(), 7);
  controller.setIndex(2);
  // The mainland block's "查看全部" goes through the registered target.
  ProportionShowAll::registerTarget(core::MarketType::sh, &QuoteHSIndexViewModel::openProportionTab);
  EXPECT_TRUE(ProportionShowAll::has(core::MarketType::sh));
  EXPECT_TRUE(ProportionShowAll::openProportionTab(core::MarketType::sh, &below));
  EXPECT_EQ(controller.index(), 7);
  ProportionShowAll::registerTarget(core::MarketType::sh, {});
}

TEST(QuoteHSTab, TheOverviewGridKeepsItsFloorWidthAndTheRankBlockItsWidth) {
  for (const QSize available : {QSize(1000, 700), QSize(1292, 860), QSize(1920, 1080)}) {
    SCOPED_TRACE(available.width());
    const HSOverviewPlacement at = HSOverviewPlacement::of(available);
    const int board = std::max(1292, available.width());
    EXPECT_EQ(at.marketIndex.topLeft(), QPoint(16, 16));
    EXPECT_EQ(at.rank.width(), 412);
    EXPECT_EQ(at.rank.top() - at.marketIndex.bottom() - 1, 16);
    EXPECT_EQ(at.moneyFlow.left() - at.rank.right() - 1, 16);
    // The money flow ends where the index block does.
    EXPECT_EQ(at.moneyFlow.right(), at.marketIndex.right());
    EXPECT_EQ(at.statistics.left() - at.marketIndex.right() - 1, 16);
    EXPECT_EQ(at.statistics.height(), at.marketIndex.height());
    EXPECT_EQ(board - at.statistics.right() - 1, 16);
    EXPECT_EQ(at.proportion.top(), at.rank.top());
    EXPECT_EQ(available.height() - at.proportion.bottom() - 1, 16);
    EXPECT_EQ(available.height() - at.moneyFlow.bottom() - 1, 16);
  }
  // Narrower than the floor: laid out as for the floor.
  const HSOverviewPlacement narrow = HSOverviewPlacement::of({1000, 860});
  const HSOverviewPlacement floor = HSOverviewPlacement::of({1292, 860});
  EXPECT_EQ(narrow.statistics, floor.statistics);
  EXPECT_EQ(narrow.moneyFlow, floor.moneyFlow);
  // Wider: the blocks widen.
  EXPECT_GT(HSOverviewPlacement::of({1920, 860}).statistics.width(), floor.statistics.width());
}

class QuoteHSSimTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    quote::CacheManager::shared().resetForTesting();
  }
  void TearDown() override {
    root.reset();
    qorvi::test::drainEvents();
    quote::CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }

  static void settle(const std::function<bool()>& done, std::source_location at = std::source_location::current()) {
    ASSERT_TRUE(qorvi::test::waitUntil(done, 15000)) << "waited at line " << at.line();
  }
  // Past the request layer's cache, which answers the same read again for two whole seconds.
  static void pastReadCache() { qorvi::test::waitUntil([] { return false; }, 3100); }
  [[nodiscard]] int hitsOf(const QString& path) const { return static_cast<int>(sim->requests(path).size()); }

  QuoteHSIndexContainer& showTab() {
    root = std::make_unique<QWidget>();
    root->resize(1600, 960);
    auto* tab = new QuoteHSIndexContainer(root.get());
    tab->resize(root->size());
    root->show();
    settle([&] {
      auto* block = root->findChild<HSMarketOverviewContainer*>();
      return block && block->model().store().marketStatistics.value().has_value();
    });
    qorvi::test::drainEvents(10);
    return *tab;
  }

  std::unique_ptr<QWidget> root;
};

TEST_F(QuoteHSSimTest, TheStatisticsAskTheWholeMainlandMarketOnTheMainlandAdapter) {
  HSMarketOverviewViewModel model;
  sim->clearRequests();
  EXPECT_TRUE(wait(model.fetchHSMarketStatistics()));
  const auto sent = sim->requests(kStatistics);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().service, sim::Service::quoteHs);
  const Json body = sent.first().json().value_or(Json());
  // "market" the empty text, not "SH" or "SZ"; the adapter adds "timeMode".
  EXPECT_EQ(body["market"], "");
  ASSERT_TRUE(model.store().marketStatistics.value().has_value());
  const auto& s = *model.store().marketStatistics.value();
  EXPECT_EQ(s.rise1 + s.rise2 + s.rise3 + s.rise4, s.rise);
  EXPECT_FALSE(s.time.isEmpty());
}

TEST_F(QuoteHSSimTest, AFailedOrBrokenAnswerKeepsTheStatisticsShown) {
  HSMarketOverviewViewModel model;
  EXPECT_TRUE(wait(model.fetchHSMarketStatistics()));
  const auto before = model.store().marketStatistics.value();
  ASSERT_TRUE(before.has_value());
  pastReadCache();
  sim->enqueue(kStatistics, HttpReply::gateway(502));
  EXPECT_FALSE(wait(model.fetchHSMarketStatistics()));
  EXPECT_EQ(model.store().marketStatistics.value(), before);
  pastReadCache();
  sim->enqueue(kStatistics, HttpReply::quote(Json::array({1, 2})));
  EXPECT_FALSE(wait(model.fetchHSMarketStatistics()));
  EXPECT_EQ(model.store().marketStatistics.value(), before);
  // The block without statistics shows the no-data placeholder.
  HSMarketOverviewViewModel empty;
  HSMarketOverviewPage page(empty);
  EXPECT_EQ(page.overview()->distribution(), nullptr);
  EXPECT_NE(page.overview()->placeholder(), nullptr);
}

TEST_F(QuoteHSSimTest, TheTabsRefreshOnTheOverviewReachesItsBlocksAndOnAListOnlyThatList) {
  QuoteHSIndexContainer& tab = showTab();
  QuoteHSIndexPage* page = tab.page();
  ASSERT_NE(page, nullptr);
  // The tab starts on the overview, its body built; the others wait for their turn.
  EXPECT_NE(root->findChild<HSOverviewPage*>(), nullptr);
  EXPECT_EQ(root->findChild<MarketIndexListContainer*>(), nullptr);
  pastReadCache();
  sim->clearRequests();
  wait(QuoteHSTabBar::refreshTab());
  settle([&] { return hitsOf(kStatistics) >= 1 && hitsOf(kIndexQuote) >= 1; });

  tab.model().setTabSelectTab();
  qorvi::test::drainEvents(10);
  EXPECT_NE(root->findChild<ProportionListPageContainer*>(), nullptr);
  page->tabController()->setIndex(utils::enumIndex(QuoteHSCategory::hs300));
  MarketIndexListContainer* list = nullptr;
  settle([&] { return (list = root->findChild<MarketIndexListContainer*>()) != nullptr; });
  qorvi::test::drainEvents(10);
  pastReadCache();
  sim->clearRequests();
  wait(QuoteHSTabBar::refreshTab());
  qorvi::test::waitUntil([&] { return !sim->requests().isEmpty(); }, 5000);
  qorvi::test::drainEvents(20);
  // The hidden overview is out of the group.
  EXPECT_EQ(hitsOf(kStatistics), 0);
  EXPECT_EQ(hitsOf(kIndexQuote), 0);
  EXPECT_FALSE(sim->requests().isEmpty());
}

}  // namespace
}  // namespace qorvi::module::main
