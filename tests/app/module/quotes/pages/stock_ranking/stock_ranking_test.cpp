// The US stock ranking against the simulator over TLS: one place per ranked
// stock from the answer's total, pages loaded around the rows on screen, the
// header's marks, the pull-down, the phase tabs and the China-concept list,
// and how it draws in both themes.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/module/quotes/config/routes.h"
#include "app/module/quotes/pages/stock_ranking/stock_ranking.h"
#include "app/module/quotes/pages/stock_ranking/stock_ranking_tile.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "support/painted_texts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace ranking_test {

using quote::StockSortField;
using quote::StockSortType;
using sim::HttpReply;

const QString kRank = QStringLiteral("/v1/rank/stock");

bool spinUntil(const std::function<bool()>& done, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

void spinFor(int ms) { spinUntil([] { return false; }, ms); }

Json rankRows(int from, int count) {
  Json out = Json::array();
  for (int i = from; i < from + count; ++i) {
    out.push_back(Json{{"symbol", QStringLiteral("R%1.us").arg(i, 4, 10, QChar(u'0')).toStdString()},
                       {"name", QStringLiteral("美股%1").arg(i).toStdString()},
                       {"nameCn", QStringLiteral("美股%1").arg(i).toStdString()},
                       {"last", 10.5 + i},
                       {"change", i % 2 ? -0.5 : 0.5},
                       {"changeRate", i % 2 ? -1.25 : 1.25},
                       {"amount", 123456789.0},
                       {"turnoverRate", 2.5}});
  }
  return out;
}

HttpReply rankPage(int from, int count, qint64 total, int delayMs = 0) {
  HttpReply reply = HttpReply::quote(Json{{"list", rankRows(from, count)}, {"total", total}});
  reply.delayMs = delayMs;
  return reply;
}

class StockRankingSim : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
  }
  [[nodiscard]] Json body(int n) const {
    const auto all = sim->requests(kRank);
    Json b = all.size() > n ? all[n].json().value_or(Json()) : Json();
    if (b.is_object()) b.erase("timeMode");
    return b;
  }
  [[nodiscard]] std::vector<int> pagesAsked(int from = 0) const {
    std::vector<int> pages;
    const auto all = sim->requests(kRank);
    for (qsizetype i = from; i < all.size(); ++i) pages.push_back(all[i].json().value_or(Json())["pageNum"].get<int>());
    std::sort(pages.begin(), pages.end());
    return pages;
  }
  void waitHits(int n) { ASSERT_TRUE(spinUntil([&] { return sim->requests(kRank).size() >= n; })) << n; }
  static int filled(const StockRankingContent& list) {
    return static_cast<int>(std::count_if(list.rows().begin(), list.rows().end(), [](const auto& m) { return m != nullptr; }));
  }
};

TEST(StockRankingRules, PageSizeAndRegion) {
  EXPECT_EQ(StockRankingContent::pageSizeFor(600), 36);
  EXPECT_EQ(StockRankingContent::pageSizeFor(800), 48);
  // A hidden tab laid out at height 0, or no height at all: unbounded.
  EXPECT_EQ(StockRankingContent::pageSizeFor(0), 30);
  EXPECT_EQ(StockRankingContent::pageSizeFor(std::nullopt), 30);
  struct Case {
    int first, last, size, places, lo, hi;
  };
  for (const Case c : {Case{100, 111, 36, 200, 0, 5}, Case{45, 60, 20, 200, 0, 5}, Case{85, 100, 20, 200, 2, 7},
                       Case{0, 10, 20, 200, 0, 2}, Case{190, 199, 20, 200, 7, 10}}) {
    const auto region = StockRankingContent::regionFor(c.first, c.last, c.size, c.places);
    ASSERT_TRUE(region) << c.first;
    EXPECT_EQ(*region, std::pair(c.lo, c.hi)) << c.first << "-" << c.last;
  }
  // A page size of 0 never divides.
  EXPECT_TRUE(StockRankingContent::regionFor(0, 5, 0, 10));
}

TEST(StockRankingRules, RouteArgumentsByNameOrValue) {
  const StockRanking::Arguments a = stockRankingArguments(controller::RouteArguments(QVariantMap{
      {QStringLiteral("title"), QStringLiteral("热门股票")},
      {QStringLiteral("defaultSortField"), QStringLiteral("fallRate")},
      {QStringLiteral("defaultSortType"), QVariant::fromValue(StockSortType::asc)},
      {QStringLiteral("defaultPhase"), QStringLiteral("afterMarket")}}));
  EXPECT_EQ(a.title, QStringLiteral("热门股票"));
  EXPECT_FALSE(a.kind);
  EXPECT_EQ(a.defaultSortField, StockSortField::fallRate);
  EXPECT_EQ(a.defaultSortType, StockSortType::asc);
  EXPECT_EQ(a.defaultPhase, quote::USTradePhaseType::afterMarket);
  EXPECT_THROW((void)stockRankingArguments(controller::RouteArguments(QVariantMap{
                   {QStringLiteral("title"), QStringLiteral("x")}, {QStringLiteral("kind"), QStringLiteral("nope")}})),
               navigator::RouteArgumentError);
  // A phase without a tab opens "盘中".
  EXPECT_EQ(StockRanking::tabOf(quote::USTradePhaseType::eod), 1);
  EXPECT_EQ(StockRanking::tabOf(std::nullopt), 1);
}

TEST_F(StockRankingSim, FirstAnswerGivesOnePlacePerStockAndFillsItsPage) {
  sim->enqueue(kRank, rankPage(0, 36, 200));
  StockRankingContent::Options o;
  o.phase = quote::USTradePhaseType::middleMarket;
  o.pageSize = StockRankingContent::pageSizeFor(600);
  StockRankingContent list(o);
  list.resize(800, 600);
  ASSERT_TRUE(spinUntil([&] { return list.rows().size() == 200; }));
  EXPECT_EQ(filled(list), 36);
  EXPECT_TRUE(list.rows()[35] && !list.rows()[36]);
  // Without a kind, "kind" goes out as null.
  EXPECT_EQ(json::dump(body(0)), R"({"pageNum":1,"pageSize":36,"sortType":1,"sortField":"changeRate","sessionId":1,"kind":null})");
  // The closing row follows the places.
  EXPECT_EQ(list.view()->model()->rowCount(), 201);

  // A page with another total empties every other place.
  sim->enqueue(kRank, rankPage(72, 36, 150));
  const auto answer = wait(list.loadData(false, 2));
  EXPECT_TRUE(answer.first);
  ASSERT_EQ(list.rows().size(), 150u);
  EXPECT_EQ(filled(list), 36);
  EXPECT_FALSE(list.rows()[0]);
  EXPECT_EQ(list.rows()[72]->symbol, QStringLiteral("R0072.us"));
}

TEST_F(StockRankingSim, NoRowsNoClosingRowAndAHostileTotalIsCapped) {
  sim->enqueue(kRank, rankPage(0, 0, 0));
  StockRankingContent::Options o;
  o.pageSize = 30;
  StockRankingContent list(o);
  waitHits(1);
  ASSERT_TRUE(spinUntil([&] { return list.pagesInFlight().isEmpty(); }));
  EXPECT_TRUE(list.rows().empty());
  EXPECT_EQ(list.view()->model()->rowCount(), 0);

  // 10^9 places would be gigabytes: the list ends at 20,000. A page longer
  // than the page size writes its own places only.
  sim->enqueue(kRank, rankPage(0, 45, 1000000000));
  const auto answer = wait(list.loadData(true, 0));
  EXPECT_TRUE(answer.first);
  EXPECT_TRUE(answer.second);
  EXPECT_EQ(list.rows().size(), std::size_t(StockRankingContent::kMaxPlaces));
  EXPECT_EQ(filled(list), 30);
  // A page past the end writes nothing beyond it.
  sim->enqueue(kRank, rankPage(19980, 30, 1000000000));
  (void)wait(list.loadData(false, 666));
  EXPECT_EQ(list.rows().size(), std::size_t(StockRankingContent::kMaxPlaces));
  EXPECT_EQ(filled(list), 50);
}

TEST_F(StockRankingSim, RowsOnScreenLoadTheirRegionAtMostOncePer250ms) {
  // Every page of a ranking of 200.
  sim->route(kRank, [](const sim::RecordedRequest& r) {
    const Json b = r.json().value_or(Json());
    const int size = b.value("pageSize", 1);
    const int from = (b.value("pageNum", 1) - 1) * size;
    return rankPage(from, std::clamp(200 - from, 0, size), 200);
  });
  clock::FakeClock clock;
  StockRankingContent::Options o;
  o.pageSize = 36;
  StockRankingContent list(o, nullptr, clock);
  ASSERT_TRUE(spinUntil([&] { return list.rows().size() == 200 && list.pagesInFlight().isEmpty(); }));
  const int before = static_cast<int>(sim->requests(kRank).size());
  list.setVisibleRows(std::pair{100, 111});
  waitHits(before + 6);
  EXPECT_EQ(pagesAsked(before), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  ASSERT_TRUE(spinUntil([&] { return list.pagesInFlight().isEmpty(); }));
  // Within the interval a change waits; the last one still loads after it.
  EXPECT_EQ(list.regionLoads(), 1);
  list.setVisibleRows(std::pair{150, 161});
  list.setVisibleRows(std::pair{180, 191});
  EXPECT_EQ(list.regionLoads(), 1);
  clock.advance(std::chrono::milliseconds(250));
  EXPECT_EQ(list.regionLoads(), 2);
  clock.advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(list.regionLoads(), 2);
  // 180–191 ± two pages of 36: indexes 3 to 6 (K = 6), page numbers 4 to 7.
  const int second = before + 6;
  waitHits(second + 4);
  ASSERT_TRUE(spinUntil([&] { return list.pagesInFlight().isEmpty(); }));
  EXPECT_EQ(pagesAsked(second), (std::vector<int>{4, 5, 6, 7}));
  // No row on screen: nothing to load.
  list.setVisibleRows(std::nullopt);
  list.requestRegionIfNeeded();
  EXPECT_EQ(list.regionLoads(), 2);
}

TEST_F(StockRankingSim, HeaderMarksFallRateAsAscendingAndFlipsOnTaps) {
  StockRankingContent::Options o;
  o.sortField = StockSortField::fallRate;
  o.pageSize = 30;
  StockRankingContent list(o);
  waitHits(1);
  EXPECT_EQ(list.header().markedField(), StockSortField::changeRate);
  EXPECT_EQ(list.header().markedType(), StockSortType::asc);
  EXPECT_EQ(body(0)["sortField"], "fallRate");
  EXPECT_EQ(body(0)["sortType"], 1);
  ASSERT_TRUE(spinUntil([&] { return list.pagesInFlight().isEmpty(); }));

  list.header().tap(StockSortField::amount);
  waitHits(2);
  EXPECT_EQ(body(1)["sortField"], "amount");
  EXPECT_EQ(body(1)["sortType"], 1);
  EXPECT_EQ(body(1)["pageNum"], 1);
  ASSERT_TRUE(spinUntil([&] { return list.pagesInFlight().isEmpty(); }));
  list.header().tap(StockSortField::amount);
  waitHits(3);
  EXPECT_EQ(body(2)["sortField"], "amount");
  EXPECT_EQ(body(2)["sortType"], 0);
  // The arrows sit on the marked column only.
  table::GridCell amount;
  list.view()->model()->headerCell(6, amount);
  EXPECT_EQ(amount.kind, table::GridCell::Kind::element);
  table::GridCell name;
  list.view()->model()->headerCell(0, name);
  EXPECT_EQ(name.text, QStringLiteral("名称代码"));
}

// A header tap while a page of the old sort is out asks page 1 of the new
// sort at once, and the old answer, however late, changes nothing.
TEST_F(StockRankingSim, ATapWhileAPageLoadsAsksTheNewSortAndTheOldAnswerIsDropped) {
  // Rows no earlier list has stored, so none of them can come from the cache.
  sim->enqueue(kRank, rankPage(500, 30, 60, 800));
  StockRankingContent::Options o;
  o.pageSize = 30;
  StockRankingContent list(o);
  waitHits(1);
  ASSERT_TRUE(list.pagesInFlight().contains(0));
  // The new sort's page comes after the old one.
  sim->enqueue(kRank, rankPage(100, 30, 60, 1400));
  list.header().tap(StockSortField::amount);
  waitHits(2);
  EXPECT_EQ(body(1)["sortField"], "amount");
  EXPECT_EQ(body(1)["sortType"], 1);
  EXPECT_EQ(body(1)["pageNum"], 1);
  bool sawOldOrder = false;
  ASSERT_TRUE(spinUntil([&] {
    const bool first = !list.rows().empty() && list.rows()[0];
    if (first && list.rows()[0]->symbol == QStringLiteral("R0500.us")) sawOldOrder = true;
    return first && list.rows()[0]->symbol == QStringLiteral("R0100.us");
  }));
  EXPECT_FALSE(sawOldOrder) << "the old sort's late page was shown under the new mark";
  EXPECT_EQ(list.header().markedField(), StockSortField::amount);
  EXPECT_TRUE(list.pagesInFlight().isEmpty());
  EXPECT_EQ(sim->requests(kRank).size(), 2);
}

TEST_F(StockRankingSim, TwoTapsInARowShowTheLastSortOnly) {
  sim->enqueue(kRank, rankPage(0, 30, 90));
  StockRankingContent::Options o;
  o.pageSize = 30;
  StockRankingContent list(o);
  // The first page itself, not the stored one shown before it.
  waitHits(1);
  ASSERT_TRUE(spinUntil([&] { return list.pagesInFlight().isEmpty(); }));
  // The first tap's page comes back first, the second's later.
  sim->enqueue(kRank, rankPage(200, 30, 90, 300));
  sim->enqueue(kRank, rankPage(300, 30, 90, 900));
  list.header().tap(StockSortField::amount);
  waitHits(2);
  list.header().tap(StockSortField::amount);
  waitHits(3);
  EXPECT_EQ(body(1)["sortField"], "amount");
  EXPECT_EQ(body(1)["sortType"], 1);
  EXPECT_EQ(body(2)["sortField"], "amount");
  EXPECT_EQ(body(2)["sortType"], 0);
  EXPECT_EQ(body(2)["pageNum"], 1);
  bool sawFirstTap = false;
  ASSERT_TRUE(spinUntil([&] {
    const auto& first = list.rows()[0];
    if (first && first->symbol == QStringLiteral("R0200.us")) sawFirstTap = true;
    return first && first->symbol == QStringLiteral("R0300.us");
  }));
  EXPECT_FALSE(sawFirstTap);
  EXPECT_EQ(list.header().markedType(), StockSortType::asc);
  // The places past the new first page are not the old order's.
  EXPECT_EQ(filled(list), 30);
  EXPECT_FALSE(list.rows()[30]);
}

TEST_F(StockRankingSim, APullWhilePageZeroLoadsSendsItAgainAndAFailureKeepsThePlaces) {
  sim->enqueue(kRank, rankPage(0, 30, 60, 600));
  StockRankingContent::Options o;
  o.pageSize = 30;
  StockRankingContent list(o);
  waitHits(1);
  ASSERT_TRUE(list.pagesInFlight().contains(0));
  // Not forced: skipped while in flight.
  const auto skipped = wait(list.loadData(false, 0));
  EXPECT_FALSE(skipped.first);
  EXPECT_EQ(sim->requests(kRank).size(), 1);
  sim->enqueue(kRank, rankPage(0, 30, 60));
  list.refresher()->pull(200);
  list.refresher()->release();
  waitHits(2);
  ASSERT_TRUE(spinUntil([&] { return list.refresher()->status() == ui::RefreshStatus::completed; }));
  ASSERT_TRUE(spinUntil([&] { return list.pagesInFlight().isEmpty(); }));
  ASSERT_EQ(filled(list), 30);
  sim->enqueue(kRank, HttpReply::quote(Json{{"list", "broken"}, {"total", 5}}));
  ASSERT_TRUE(spinUntil([&] { return list.refresher()->status() == ui::RefreshStatus::idle; }));
  list.refresher()->pull(200);
  list.refresher()->release();
  ASSERT_TRUE(spinUntil([&] { return list.refresher()->status() == ui::RefreshStatus::failed; }));
  EXPECT_EQ(list.rows().size(), 60u);
  EXPECT_EQ(filled(list), 30);
}

TEST_F(StockRankingSim, ChinaConceptHasNoTabsAndAfterHoursOpensOnItsTab) {
  StockRanking chinaConcept({QStringLiteral("中概股"), quote::USCompanyType::Ctype, std::nullopt, std::nullopt, std::nullopt});
  chinaConcept.resize(800, 0);
  chinaConcept.show();
  EXPECT_EQ(chinaConcept.tabBar(), nullptr);
  waitHits(1);
  EXPECT_EQ(body(0)["kind"], "C");
  EXPECT_EQ(body(0)["sessionId"], 1);
  // Laid out at height 0 at first: pages of 30.
  ASSERT_TRUE(chinaConcept.currentList());
  EXPECT_GT(chinaConcept.currentList()->pageSize(), 0);
  chinaConcept.hide();

  StockRanking ranking({QStringLiteral("热门股票"), std::nullopt, StockSortField::changeRate, std::nullopt,
                        quote::USTradePhaseType::afterMarket});
  ranking.resize(800, 700);
  ranking.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ranking));
  ASSERT_TRUE(ranking.tabController());
  EXPECT_EQ(ranking.tabController()->index(), 2);
  EXPECT_EQ(ranking.tabBar()->options().tabs, (QStringList{QStringLiteral("盘前"), QStringLiteral("盘中"), QStringLiteral("盘后")}));
  ASSERT_TRUE(spinUntil([&] { return ranking.currentList() && !ranking.currentList()->rows().empty(); }));
  const Json sent = sim->requests(kRank).last().json().value_or(Json());
  EXPECT_EQ(sent["sessionId"], -2);
  // The after-hours list shows the after-hours snapshot.
  const quote::QuoteModelPtr first = ranking.currentList()->rows().front();
  ASSERT_TRUE(first && first->afterSnapshot);
  const auto cell = StockRankingTile::cell(first.get(), StockSortField::changeRate, quote::USTradePhaseType::afterMarket,
                                           theme::AppTheme::of(nullptr));
  EXPECT_EQ(cell.text, core::PercentFormatter::changeRate().format(first->afterSnapshot->changeRate));
  EXPECT_EQ(StockRankingTile::cell(nullptr, StockSortField::last, std::nullopt, theme::AppTheme::of(nullptr)).text,
            QStringLiteral("--"));
}

class StockRankingRender : public StockRankingSim, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    StockRankingSim::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    StockRankingSim::TearDown();
  }
};

TEST_P(StockRankingRender, TabsHeaderRowsAndTheChinaConceptForm) {
  const theme::CustomColor& c = theme::AppTheme::of(nullptr).color();
  sim->route(kRank, [](const sim::RecordedRequest&) { return rankPage(0, 8, 8); });
  for (const bool chinaConcept : {false, true}) {
    StockRanking page({QStringLiteral("热门股票"), chinaConcept ? std::optional(quote::USCompanyType::Ctype) : std::nullopt,
                       std::nullopt, std::nullopt, std::nullopt});
    page.resize(900, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(spinUntil([&] { return page.currentList() && page.currentList()->rows().size() == 8; }));
    spinFor(100);
    const QImage image = page.grab().toImage();
    const QStringList texts = test::textsOf(test::paintedTexts(page.currentList()->view()->viewport()));
    for (const char* t : {"名称代码", "价格", "涨跌幅", "分钟涨跌幅", "没有更多了", "美股", "+1.25%", "-1.25%"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " chinaConcept " << chinaConcept;
    }
    EXPECT_EQ(page.findChildren<ui::CustomTabBar*>().isEmpty(), chinaConcept);
    // The rows stand on the page background; rises and falls keep their colours.
    const QPoint listAt = page.currentList()->view()->viewport()->mapTo(&page, QPoint(0, 0));
    const QColor bg = image.pixelColor(listAt + QPoint(450, 33 + 50 * 8 + 40));
    EXPECT_LE(std::abs(bg.lightness() - c.background.lightness()), 8) << chinaConcept;
    page.hide();
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, StockRankingRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "light" : "dark"; });

}  // namespace ranking_test
}  // namespace qorvi::module::quotes
