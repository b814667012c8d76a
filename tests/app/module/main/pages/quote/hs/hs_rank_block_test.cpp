// The Stock Connect rank block against the simulated broker: which rankings
// each direction offers, the request of every list (path, adapter, body),
// the turnover list's own order and sort mark, a failed append stepping the
// page back, and the block's refresh reaching the shown list only.
#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/pages/quote/hs/hs_gt_rank_page.h"
#include "app/module/main/pages/quote/hs/hs_rank_containers.h"
#include "app/module/main/pages/quote/hs/hs_rank_view_models.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "simulator/http_reply.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <source_location>

namespace qorvi::module::main {
namespace {

using market::hsg::Direction;
using sim::HttpReply;
using tables::RankSortType;

class HSRankBlockTest : public quote::test::QuoteSimFixture {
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
  static void pastReadCache() { qorvi::test::waitUntil([] { return false; }, 3100); }
  [[nodiscard]] int hitsOf(const QString& path) const { return static_cast<int>(sim->requests(path).size()); }

  std::unique_ptr<QWidget> root;
};

TEST_F(HSRankBlockTest, NorthboundHasFourRankingsAndSouthboundFiveWithTheTurnoverList) {
  EXPECT_EQ(hsRankTabs(Direction::NB), (std::vector<HSRankTab>{HSRankTab::netTurnover, HSRankTab::gainers,
                                                              HSRankTab::losers, HSRankTab::shareholdings}));
  EXPECT_EQ(hsRankTabs(Direction::SB).size(), 5u);
  EXPECT_EQ(hsRankTabs(Direction::SB)[3], HSRankTab::traded);
  root = std::make_unique<QWidget>();
  root->resize(412, 500);
  auto* page = new HSGTRankPage(root.get());
  page->resize(root->size());
  root->show();
  qorvi::test::drainEvents(5);
  EXPECT_EQ(page->tabBar()->options().tabs, (QStringList{QStringLiteral("A股通(北向)榜单"), QStringLiteral("港股通(南向)榜单")}));
  auto* north = root->findChild<HSGTRankSecondaryPage*>(QStringLiteral("hsgtRankNB"));
  ASSERT_NE(north, nullptr);
  EXPECT_EQ(north->tabBar()->options().tabs, (QStringList{QStringLiteral("净买入榜"), QStringLiteral("增幅榜"),
                                                  QStringLiteral("跌幅榜"), QStringLiteral("增持榜单")}));
  page->tabController()->setIndex(1);
  qorvi::test::drainEvents(5);
  auto* south = root->findChild<HSGTRankSecondaryPage*>(QStringLiteral("hsgtRankSB"));
  ASSERT_NE(south, nullptr);
  EXPECT_EQ(south->tabBar()->options().tabs.size(), 5);
  EXPECT_EQ(south->tabBar()->options().tabs[3], QStringLiteral("成交榜"));
}

TEST_F(HSRankBlockTest, EachListAsksItsPathOnItsDirectionsAdapter) {
  struct Case {
    Direction direction;
    std::function<std::shared_ptr<tables::TableBaseViewModelBase>()> make;
    const char* path;
    sim::Service service;
    const char* sortField;
    int sortType;
  };
  const Case cases[] = {
      {Direction::NB, [] { return std::make_shared<HSRankNetTurnoverViewModel>(Direction::NB); },
       "/v1/stockConnect/rank/netTurnoverIn", sim::Service::quoteHs, "netTurnoverIn", 1},
      {Direction::SB, [] { return std::make_shared<HSRankNetTurnoverViewModel>(Direction::SB); },
       "/v3/stockConnect/rank/netTurnoverIn", sim::Service::quoteHk, "netTurnoverIn", 1},
      {Direction::NB, [] { return std::make_shared<HSRankChangeViewModel>(false, Direction::NB); },
       "/v1/stockConnect/rank/changeRate", sim::Service::quoteHs, "changeRate", 1},
      {Direction::NB, [] { return std::make_shared<HSRankChangeViewModel>(true, Direction::NB); },
       "/v1/stockConnect/rank/changeRate", sim::Service::quoteHs, "changeRate", 0},
      {Direction::SB, [] { return std::make_shared<HSRankChangeViewModel>(true, Direction::SB); },
       "/v3/stockConnect/rank/changeRate", sim::Service::quoteHk, "changeRate", 0},
      {Direction::NB, [] { return std::make_shared<HSRankShareholdingsViewModel>(Direction::NB); },
       "/v1/stockConnect/rank/shareholdings", sim::Service::quoteHs, "sharesIncrease", 1},
      {Direction::SB, [] { return std::make_shared<HSRankShareholdingsViewModel>(Direction::SB); },
       "/v3/stockConnect/rank/shareholdings", sim::Service::quoteHk, "sharesIncrease", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.sortType));
    sim->clearRequests();
    const auto model = c.make();
    const QString path = QString::fromLatin1(c.path);
    settle([&] { return model->rowCount() > 0; });
    const auto sent = sim->requests(path);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().service, c.service);
    const Json body = sent.first().json().value_or(Json());
    EXPECT_EQ(body["market"], "ALL");
    EXPECT_EQ(body["pageNum"], 1);
    EXPECT_EQ(body["pageSize"], 50);
    EXPECT_EQ(body["period"], 0);
    EXPECT_EQ(body["sortField"], c.sortField);
    EXPECT_EQ(body["sortType"], c.sortType);
    // The row's symbol is the list's symbol.
    EXPECT_FALSE(model->getItemSymbol(0).isEmpty());
    EXPECT_TRUE(model->getItemSymbol(model->rowCount()).isEmpty());
    model->dispose();
    pastReadCache();
  }
}

TEST_F(HSRankBlockTest, TheTurnoverListComesLargestFirstAndItsHeaderSaysSo) {
  for (const Direction direction : {Direction::NB, Direction::SB}) {
    SCOPED_TRACE(direction == Direction::NB ? "NB" : "SB");
    sim->clearRequests();
    HSRankTradeViewModel model(direction);
    settle([&] { return model.rowCount() > 1; });
    const auto sent = sim->requests(QStringLiteral("/v3/stockConnect/rank/traded"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().service, sim::Service::quoteHk);
    EXPECT_EQ(sent.first().json().value_or(Json())["direction"], direction == Direction::NB ? "NB" : "SB");
    const auto largestFirst = [&] {
      std::vector<std::int64_t> out;
      for (const auto& row : model.rows()) out.push_back(row.turnover);
      return std::is_sorted(out.rbegin(), out.rend());
    };
    EXPECT_TRUE(largestFirst());
    EXPECT_EQ(model.sortInfo().sortField, QStringLiteral("turnover"));
    EXPECT_EQ(model.sortInfo().sortType, RankSortType::DESC);
    // A header click sorts the held rows: no request.
    wait(model.sort(QStringLiteral("buyTurnover")));
    EXPECT_EQ(model.sortInfo().sortField, QStringLiteral("buyTurnover"));
    for (std::size_t i = 1; i < model.rows().size(); ++i) {
      EXPECT_GE(model.rows()[i - 1].buyTurnover, model.rows()[i].buyTurnover);
    }
    wait(model.sort(QStringLiteral("buyTurnover")));
    EXPECT_EQ(model.sortInfo().sortType, RankSortType::ASC);
    for (std::size_t i = 1; i < model.rows().size(); ++i) {
      EXPECT_LE(model.rows()[i - 1].buyTurnover, model.rows()[i].buyTurnover);
    }
    EXPECT_EQ(hitsOf(QStringLiteral("/v3/stockConnect/rank/traded")), 1);
    // A reload orders by turnover again, and the mark follows the rows.
    pastReadCache();
    wait(model.refresh());
    EXPECT_EQ(model.sortInfo().sortField, QStringLiteral("turnover"));
    EXPECT_EQ(model.sortInfo().sortType, RankSortType::DESC);
    EXPECT_TRUE(largestFirst());
    EXPECT_FALSE(model.supportLoadMore());
  }
  EXPECT_EQ(HSRankTradeViewModel::compareKey(QStringLiteral("turnover")), 1);
  EXPECT_EQ(HSRankTradeViewModel::compareKey(QStringLiteral("sellTurnover")), 2);
  EXPECT_EQ(HSRankTradeViewModel::compareKey(QStringLiteral("buyTurnover")), 0);
}

TEST_F(HSRankBlockTest, AFailedAppendAsksTheSamePageAgainAndKeepsTheRows) {
  const QString path = QStringLiteral("/v1/stockConnect/rank/netTurnoverIn");
  // A first page that says more follow.
  const Json row = {{"date", "2026-12-18"}, {"market", "SH"}, {"name", "贵州茅台"}, {"netBuyingShares", 1200},
                    {"netTurnoverIn", 1.5e8}, {"symbol", "600519.SH"}};
  sim->enqueue(path, HttpReply::quote({{"list", Json::array({row, row})}, {"isLastPage", false}}));
  HSRankNetTurnoverViewModel model(Direction::NB);
  settle([&] { return model.rowCount() > 0; });
  EXPECT_EQ(model.rowCount(), 2);
  ASSERT_TRUE(model.hasMore());
  const int held = model.rowCount();
  sim->enqueue(path, HttpReply::gateway(502));
  model.loadMore();
  settle([&] { return hitsOf(path) == 2; });
  qorvi::test::drainEvents(10);
  EXPECT_EQ(model.rowCount(), held);
  pastReadCache();
  model.loadMore();
  settle([&] { return hitsOf(path) == 3; });
  EXPECT_EQ(sim->requests(path)[1].json().value_or(Json())["pageNum"], 2);
  EXPECT_EQ(sim->requests(path)[2].json().value_or(Json())["pageNum"], 2);
}

TEST_F(HSRankBlockTest, TheBlocksRefreshReloadsTheShownListOnly) {
  root = std::make_unique<QWidget>();
  root->resize(412, 500);
  auto* page = new HSGTRankPage(root.get());
  page->resize(root->size());
  root->show();
  HSRankNetTurnoverContainer* net = nullptr;
  settle([&] { return (net = root->findChild<HSRankNetTurnoverContainer*>()) && net->model().rowCount() > 0; });
  auto* north = root->findChild<HSGTRankSecondaryPage*>(QStringLiteral("hsgtRankNB"));
  north->tabController()->setIndex(2);
  HSRankChangeContainer* losers = nullptr;
  settle([&] {
    for (auto* list : root->findChildren<HSRankChangeContainer*>()) {
      if (list->model().isFalling()) losers = list;
    }
    return losers && losers->model().rowCount() > 0;
  });
  pastReadCache();
  sim->clearRequests();
  wait(HSGTRankPage::refreshLists());
  settle([&] { return hitsOf(QStringLiteral("/v1/stockConnect/rank/changeRate")) == 1; });
  qorvi::test::drainEvents(10);
  EXPECT_EQ(hitsOf(QStringLiteral("/v1/stockConnect/rank/netTurnoverIn")), 0);
  // The shown list has no right border and no row numbers.
  EXPECT_FALSE(losers->options().rightBorder);
  EXPECT_EQ(losers->model().pinColumnCount(), 2);
}

}  // namespace
}  // namespace qorvi::module::main
