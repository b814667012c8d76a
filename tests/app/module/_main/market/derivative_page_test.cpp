// The warrant and CBBC statistics page against the simulated market data:
// the first load, the figures and the good/bad split, sorting by header
// taps, paging to the end and across tabs, the rows' bars and taps, and what
// a failed or late page leaves on screen.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/_main/pages/market/derivative_page.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/widgets/ratio_dial/ratio_panel_widget.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "simulator/http_reply.h"
#include "support/test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2::market {
namespace {

using quote::WarrantStatisticsType;
using sim::HttpReply;
using table::ColumnSortType;

const QString kRank = QStringLiteral("/v3/warrant/trade/rank");
const QString kStatistics = QStringLiteral("/v3/warrant/trade/statistics");

class DerivativePageTest : public quote::test::QuoteSimFixture {
protected:
  void TearDown() override {
    MarketRoutes::setObserver({});
    page.reset();
    qorvi::test::drainEvents();
    QuoteSimFixture::TearDown();
  }
  DerivativePage* open() {
    page = std::make_unique<DerivativePage>();
    page->resize(420, 800);
    page->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    hits(kRank, 2);
    settle();
    return page.get();
  }
  void hits(const QString& path, int n) const {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return int(sim->requests(path).size()) >= n; }))
        << path.toStdString() << ": " << sim->requests(path).size();
  }
  // The body without the "timeMode" the adapter adds.
  [[nodiscard]] Json rankBody(int i) const {
    Json b = sim->requests(kRank).at(i).json().value_or(Json());
    b.erase("timeMode");
    return b;
  }
  [[nodiscard]] Json lastRankBody() const { return rankBody(int(sim->requests(kRank).size()) - 1); }
  void settle() const {
    // Answers land on the event loop; give the requests out time to come back.
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      const auto& s = page->model().store();
      return s.statistics[0].has_value() || !sim->requests(kStatistics).isEmpty();
    }));
    QTest::qWait(150);
    qorvi::test::drainEvents();
  }
  static Json askFor(int pageNum, const char* field, int type, const char* kind) {
    return Json{{"pageNum", pageNum}, {"pageSize", 20}, {"sortField", field}, {"sortType", type}, {"type", kind}};
  }
  void loadMore() {
    const int before = int(sim->requests(kRank).size());
    async::spawn([](DerivativeViewModel* m) -> QCoro::Task<void> { (void)co_await m->onLoadMore(); }(&page->model()));
    hits(kRank, before + 1);
    QTest::qWait(150);
    qorvi::test::drainEvents();
  }

  std::unique_ptr<DerivativePage> page;
};

TEST_F(DerivativePageTest, TheFirstLoadShowsTheFiguresAndBothRankingsWithoutMainlandOrUsRows) {
  DerivativePage* p = open();
  EXPECT_EQ(sim->requests(kStatistics).size(), 1);
  EXPECT_EQ(sim->requests(kStatistics).first().json().value_or(Json())["types"], Json::array());
  QList<Json> asked{rankBody(0), rankBody(1)};
  EXPECT_TRUE(asked.contains(askFor(1, "warrantAmount", 1, "D")));
  EXPECT_TRUE(asked.contains(askFor(1, "warrantAmount", 1, "B")));

  const DerivativeViewModel& m = p->model();
  EXPECT_EQ(m.store().selectedType, WarrantStatisticsType::D);
  // 20 rows a page, three of them mainland or US underlyings.
  EXPECT_EQ(m.rankOf(WarrantStatisticsType::D).rows.size(), 17u);
  EXPECT_EQ(m.rankOf(WarrantStatisticsType::B).rows.size(), 17u);
  for (const auto& row : m.selectedRank().rows) EXPECT_TRUE(row.symbol->endsWith(QStringLiteral(".hk"), Qt::CaseInsensitive));
  EXPECT_EQ(p->rankList()->rowCount(), 17);
  EXPECT_EQ(p->rankList()->headerSort(2), ColumnSortType::DESC);
  EXPECT_EQ(p->rankList()->headerSort(1), ColumnSortType::NONE);

  // Market HK$ 120 bn, warrants 6 bn and CBBCs 9 bn: 12.5 % of the market.
  EXPECT_DOUBLE_EQ(p->statistics()->dial()->value(), 0.125);
  EXPECT_EQ(p->statistics()->warrantAmountText(), QStringLiteral("150.00亿"));
  EXPECT_EQ(p->statistics()->marketAmountText(), QStringLiteral("1,200.00亿"));
  EXPECT_TRUE(p->statistics()->updateText().startsWith(QStringLiteral("更新：20")));
  // Calls 3.0 % + bulls 4.17 %; puts 2.0 % + bears 3.33 %.
  EXPECT_EQ(p->distribution()->goodText(), QStringLiteral("7.2%"));
  EXPECT_EQ(p->distribution()->badText(), QStringLiteral("5.3%"));
}

TEST_F(DerivativePageTest, AMissingGroupCountsAsNothing) {
  Json groups = Json::array();
  for (const auto& [type, percent] : std::vector<std::pair<const char*, double>>{{"ALL", 12.5}, {"DC", 3.0}, {"DP", 2.0}, {"BE", 3.33}}) {
    groups.push_back({{"amountPercent", percent}, {"marketAmount", 1.2e11}, {"type", type}, {"warrantAmount", 1.0e9}});
  }
  groups.push_back({{"amountPercent", 9.0}, {"type", "XX"}});  // no such group
  sim->enqueue(kStatistics, HttpReply::quote(groups));
  DerivativePage* p = open();
  EXPECT_EQ(p->distribution()->goodText(), QStringLiteral("3.0%"));  // DC alone
  EXPECT_EQ(p->distribution()->badText(), QStringLiteral("5.3%"));
  // No time: no update line.
  EXPECT_TRUE(p->statistics()->updateText().isEmpty());
}

TEST_F(DerivativePageTest, HeaderTapsCycleTheSortOfTheSelectedTab) {
  DerivativePage* p = open();
  struct Tap {
    int column;
    Json expected;
    ColumnSortType shown;
  };
  const Tap taps[] = {{1, askFor(1, "ownerAmount", 1, "D"), ColumnSortType::DESC},
                      {1, askFor(1, "ownerAmount", 0, "D"), ColumnSortType::ASC},
                      {1, askFor(1, "", 0, "D"), ColumnSortType::NONE},
                      {2, askFor(1, "warrantAmount", 1, "D"), ColumnSortType::DESC}};
  int n = 2;
  for (const Tap& t : taps) {
    p->rankList()->tapHeader(t.column);
    hits(kRank, ++n);
    EXPECT_EQ(lastRankBody(), t.expected);
    QTest::qWait(150);
    qorvi::test::drainEvents();
    EXPECT_EQ(p->rankList()->headerSort(t.column), t.shown);
  }
  const auto rows = p->model().selectedRank().rows;
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(*rows[i - 1].warrantAmount, *rows[i].warrantAmount);
  // The name and the split columns do not sort.
  p->rankList()->tapHeader(0);
  p->rankList()->tapHeader(3);
  QTest::qWait(100);
  EXPECT_EQ(int(sim->requests(kRank).size()), n);
}

TEST_F(DerivativePageTest, PagingEndsOnTheLastPageAndEachTabKeepsItsOwnFooter) {
  DerivativePage* p = open();
  loadMore();
  EXPECT_EQ(lastRankBody(), askFor(2, "warrantAmount", 1, "D"));
  EXPECT_EQ(p->model().selectedRank().rows.size(), 37u);
  EXPECT_TRUE(p->model().selectedRank().hasMore);
  loadMore();
  EXPECT_EQ(lastRankBody()["pageNum"], 3);
  EXPECT_EQ(p->model().selectedRank().rows.size(), 45u);  // every southbound underlying
  EXPECT_FALSE(p->model().selectedRank().hasMore);
  EXPECT_EQ(p->refresher()->loadStatus(), ui::LoadStatus::noMore);
  // Nothing more is asked on this tab.
  const int asked = int(sim->requests(kRank).size());
  async::spawn([](DerivativeViewModel* m) -> QCoro::Task<void> { (void)co_await m->onLoadMore(); }(&p->model()));
  QTest::qWait(150);
  EXPECT_EQ(int(sim->requests(kRank).size()), asked);

  // The CBBC tab has more: the footer opens again, and closes on the way back.
  p->selectTab(1);
  EXPECT_EQ(p->model().store().selectedType, WarrantStatisticsType::B);
  EXPECT_EQ(p->refresher()->loadStatus(), ui::LoadStatus::idle);
  EXPECT_EQ(p->rankList()->rowCount(), 17);
  p->selectTab(0);
  EXPECT_EQ(p->refresher()->loadStatus(), ui::LoadStatus::noMore);
  EXPECT_EQ(p->rankList()->rowCount(), 45);
  EXPECT_EQ(int(sim->requests(kRank).size()), asked);  // switching asks nothing
}

TEST_F(DerivativePageTest, RowsDrawTheirSplitAndOpenTheirUnderlyingsWarrants) {
  quote::WarrantRankBean row;
  row.longPositionRate = 63.4;
  row.shortPositionRate = 36.6;
  const auto [longW, shortW] = WarrantRankList::barWidths(row, 99);
  EXPECT_DOUBLE_EQ(longW, 63.0);
  EXPECT_DOUBLE_EQ(shortW, 36.0);
  EXPECT_EQ(WarrantRankList::barWidths(quote::WarrantRankBean(), 99), std::make_pair(0.0, 0.0));

  DerivativePage* p = open();
  QList<QVariantMap> pushed;
  MarketRoutes::setObserver([&](MarketRoutes::Kind, const QString& path, const QVariantMap& arguments) {
    if (path == u"/quotes/warrants-search-result") pushed << arguments;
  });
  const quote::WarrantRankBean first = p->model().selectedRank().rows.front();
  p->rankList()->tapRow(0);
  p->selectTab(1);
  const quote::WarrantRankBean cbbc = p->model().selectedRank().rows.front();
  p->rankList()->tapRow(0);
  p->rankList()->tapRow(100);  // below the rows: nothing
  ASSERT_EQ(pushed.size(), 2);
  EXPECT_EQ(pushed[0], (QVariantMap{{QStringLiteral("symbol"), *first.symbol}, {QStringLiteral("title"), *first.name}}));
  EXPECT_EQ(pushed[1].value(QStringLiteral("symbol")).toString(), *cbbc.symbol);
  EXPECT_EQ(pushed[1].value(QStringLiteral("types")).toStringList(), (QStringList{QStringLiteral("BU"), QStringLiteral("BE")}));
}

TEST_F(DerivativePageTest, AFailedPageIsAskedAgainAndALatePageOfAnOldSortIsDropped) {
  DerivativePage* p = open();
  sim->enqueue(kRank, HttpReply::gateway(502));
  loadMore();
  EXPECT_EQ(lastRankBody()["pageNum"], 2);
  EXPECT_EQ(p->model().selectedRank().rows.size(), 17u);
  loadMore();
  EXPECT_EQ(lastRankBody()["pageNum"], 2);
  EXPECT_EQ(p->model().selectedRank().rows.size(), 37u);

  // A page of the old order still out when the sort changes.
  Json late = Json{{"hasNextPage", true},
                   {"list", Json::array({{{"symbol", "09999.HK"}, {"name", "迟到"}, {"warrantAmount", 1.0}}})}};
  sim->enqueue(kRank, HttpReply::quote(late).after(600));
  const int before = int(sim->requests(kRank).size());
  async::spawn([](DerivativeViewModel* m) -> QCoro::Task<void> { (void)co_await m->onLoadMore(); }(&p->model()));
  hits(kRank, before + 1);
  p->rankList()->tapHeader(1);
  hits(kRank, before + 2);
  QTest::qWait(900);
  qorvi::test::drainEvents();
  const WarrantRank& rank = p->model().selectedRank();
  EXPECT_EQ(rank.sortField, QStringLiteral("ownerAmount"));
  EXPECT_EQ(rank.rows.size(), 17u);
  EXPECT_EQ(rank.pageNum, 1);
  for (const auto& row : rank.rows) EXPECT_NE(row.symbol, QStringLiteral("09999.HK"));
}

}  // namespace
}  // namespace qorvi::module::main2::market
