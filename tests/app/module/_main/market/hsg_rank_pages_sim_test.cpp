// The Stock Connect rank pages against the simulator: the start rule of each
// page, paging to the end, the header sorts the server is asked for, a sort
// during a page load, a failed page asked again, the titles and the route
// arguments' defaults.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/_main/pages/market/hsg_rank_pages.h"
#include "simulator/http_reply.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2::market {
namespace {

namespace hsg = module::market::hsg;
using sim::HttpReply;

const QString kNet = QStringLiteral("/v1/stockConnect/rank/netTurnoverIn");

class HsgRankPagesTest : public quote::test::QuoteSimFixture {
protected:
  [[nodiscard]] std::vector<Json> bodies(const QString& path) const {
    std::vector<Json> out;
    for (const auto& r : sim->requests(path)) out.push_back(r.json().value_or(Json()));
    return out;
  }
  // The first page as the tab hands it over.
  std::vector<hsg::NetTurnoverInRankBean> firstPage() {
    auto page = wait(hsg::fetchNetTurnoverInRank(hsg::Direction::NB, 1, QStringLiteral("netTurnoverIn"), 1));
    EXPECT_TRUE(page.isSuccess());
    sim->clearRequests();
    return page.isSuccess() ? page.success().list : std::vector<hsg::NetTurnoverInRankBean>{};
  }
};

TEST_F(HsgRankPagesTest, ANetBuyingPageFromTheTabLoadsPageTwoAtOnceAndStopsAtTheEnd) {
  HsgRankPageArguments<hsg::NetTurnoverInRankBean> a;
  a.source = firstPage();
  a.pageIndex = 1;
  a.sortField = QStringLiteral("netTurnoverIn");
  a.sortType = 1;
  NetTurnoverInRankPage page(a);
  EXPECT_EQ(page.title(), QStringLiteral("北向净买入榜"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.table()->rowCount() == 40; }));
  auto asked = bodies(kNet);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].value("pageNum", 0), 2);
  EXPECT_EQ(asked[0].value("sortField", std::string()), "netTurnoverIn");
  EXPECT_EQ(page.state().pageIndex, 2);
  // The simulator has 45 rows: page 3 is the last.
  page.state().fetchData();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page.table()->rowCount() == 45; }));
  EXPECT_TRUE(page.state().noMore);
  EXPECT_EQ(page.table()->footerText(), QStringLiteral("没有更多了"));
  page.state().fetchData();
  QTest::qWait(200);
  EXPECT_EQ(sim->requests(kNet).size(), 2);
}

TEST_F(HsgRankPagesTest, HeaderTapsAskPageOneInEachOrderAndASortDropsTheRunningLoad) {
  HsgRankPageArguments<hsg::NetTurnoverInRankBean> a;
  a.source = firstPage();
  a.pageIndex = 1;
  a.sortField = QStringLiteral("netTurnoverIn");
  a.sortType = 1;
  // Page 2 is slow: the sort below comes while it runs.
  HttpReply slow = HttpReply::quote(Json{{"hasNextPage", true}, {"list", Json::array({Json{{"symbol", "999999.sz"}}})}});
  slow.delayMs = 800;
  sim->enqueue(kNet, slow);
  NetTurnoverInRankPage page(a);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(kNet).size() == 1; }));
  page.table()->tapHeader(0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !page.state().isLoading() && sim->requests(kNet).size() == 2; }));
  QTest::qWait(1000);  // the slow answer arrives and is dropped
  for (int i = 0; i < page.table()->rowCount(); ++i) EXPECT_NE(page.table()->rows().symbol(i), QStringLiteral("999999.sz"));
  EXPECT_EQ(page.table()->rowCount(), 20);
  page.table()->tapHeader(0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(kNet).size() == 3 && !page.state().isLoading(); }));
  page.table()->tapHeader(0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->requests(kNet).size() == 4 && !page.state().isLoading(); }));
  const auto asked = bodies(kNet);
  const auto sortOf = [](const Json& b) {
    return std::pair(b.value("sortField", std::string("?")), b.value("sortType", -1));
  };
  EXPECT_EQ(sortOf(asked[1]), std::pair(std::string("netBuyingShares"), 1));
  EXPECT_EQ(sortOf(asked[2]), std::pair(std::string("netBuyingShares"), 0));
  EXPECT_EQ(sortOf(asked[3]), std::pair(std::string(""), 1));
  for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_EQ(asked[i].value("pageNum", 0), 1);
}

TEST_F(HsgRankPagesTest, AFailedPageIsAskedAgainAndTheOtherPagesFollowTheirStartRules) {
  sim->enqueue(QStringLiteral("/v3/stockConnect/rank/changeRate"), HttpReply::gateway(502));
  HsgRankPageArguments<hsg::ChangeRateRankBean> fall;
  fall.isFallRate = true;
  fall.sortField = QStringLiteral("changeRate");
  fall.sortType = 0;
  fall.direction = Direction::SB;
  ChangeRateRankPage rates(fall);
  EXPECT_EQ(rates.title(), QStringLiteral("南向跌幅榜"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !rates.state().isLoading(); }));
  EXPECT_EQ(rates.table()->rowCount(), 0);
  EXPECT_EQ(rates.state().pageIndex, 0);
  rates.state().fetchData();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return rates.table()->rowCount() == 20; }));
  const auto asked = bodies(QStringLiteral("/v3/stockConnect/rank/changeRate"));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].value("pageNum", 0), 1);
  EXPECT_EQ(asked[1].value("pageNum", 0), 1);
  EXPECT_EQ(asked[1].value("sortType", -1), 0);
  EXPECT_LE(rates.state().source.front().changeRate, rates.state().source.back().changeRate);

  // Shares increase waits to be asked; turnover never asks.
  ShareholdingsRankPage shares(HsgRankPageArguments<hsg::ShareholdingsRankBean>::from(navigator::RouteArguments()));
  EXPECT_EQ(shares.title(), QStringLiteral("北向增持榜"));
  HsgRankPageArguments<hsg::TradedRankBean> t;
  t.source = std::vector<hsg::TradedRankBean>(3);
  TradedRankPage traded(t);
  QTest::qWait(300);
  EXPECT_TRUE(sim->requests(QStringLiteral("/v1/stockConnect/rank/shareholdings")).isEmpty());
  EXPECT_TRUE(sim->requests(QStringLiteral("/v3/stockConnect/rank/traded")).isEmpty());
  EXPECT_EQ(traded.table()->footerText(), QStringLiteral("没有更多了"));
  traded.table()->tapHeader(1);
  EXPECT_EQ(traded.table()->sortState(), table::ColumnSortType::DESC);
  EXPECT_TRUE(sim->requests(QStringLiteral("/v3/stockConnect/rank/traded")).isEmpty());
}

TEST_F(HsgRankPagesTest, RouteArgumentsTakeTheirDefaults) {
  const auto none = HsgRankPageArguments<hsg::ChangeRateRankBean>::from(navigator::RouteArguments());
  EXPECT_EQ(none.direction, Direction::NB);
  EXPECT_TRUE(none.source.empty());
  EXPECT_EQ(none.pageIndex, 0);
  EXPECT_EQ(none.sortType, 0);
  EXPECT_TRUE(none.sortField.isEmpty());
  EXPECT_FALSE(none.isFallRate);
  HsgRankPageArguments<hsg::ChangeRateRankBean> given;
  given.direction = Direction::SB;
  given.source = std::vector<hsg::ChangeRateRankBean>(2);
  given.pageIndex = 1;
  given.sortType = 1;
  given.sortField = QStringLiteral("changeRate");
  QVariantMap m = given.toMap();
  m.insert(QStringLiteral("isFallRate"), true);
  const auto read = HsgRankPageArguments<hsg::ChangeRateRankBean>::from(navigator::RouteArguments(m));
  EXPECT_EQ(read.direction, Direction::SB);
  EXPECT_EQ(read.source.size(), 2u);
  EXPECT_EQ(read.pageIndex, 1);
  EXPECT_EQ(read.sortType, 1);
  EXPECT_EQ(read.sortField, QStringLiteral("changeRate"));
  EXPECT_TRUE(read.isFallRate);
  EXPECT_FALSE(given.toMap(false).contains(QStringLiteral("pageIndex")));
}

}  // namespace
}  // namespace qorvi::module::main2::market
