// The warrant search result against the simulator over TLS: the first
// request for the underlying with or without the route's types, the column
// set of the first type, sorting that keeps the underlying, a failed pull
// that keeps its rows, the entry's accepted kinds, and how it draws in both
// themes.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/module/quotes/pages/warrants/search_result.h"
#include "app/module/quotes/pages/warrants/warrant_search_entry.h"
#include "app/module/quotes/widgets/profile_scaffold.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::quotes::warrants {
namespace search_result_test {

using sim::HttpReply;

const QString kList = QStringLiteral("/v3/warrant/list");

bool spinUntil(const std::function<bool()>& done, int ms = 10000) {
  QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

HttpReply warrantPage(int count) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    list.push_back(Json{{"symbol", QStringLiteral("1%1.hk").arg(i, 4, 10, QChar(u'0')).toStdString()},
                        {"name", "腾讯摩通六乙购A"},
                        {"changeRate", 5.0 - i},
                        {"price", 0.123},
                        {"change", 0.01},
                        {"volume", 9999},
                        {"status", "N"},
                        {"maturityDate", "2026-06-30"}});
  }
  return HttpReply::quote(Json{{"list", list}, {"hasNextPage", false}, {"total", count}});
}

class SearchResultSim : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
  }
  [[nodiscard]] Json body(int n) const {
    const auto all = sim->requests(kList);
    return all.size() > n ? all[n].json().value_or(Json()) : Json();
  }
  void waitHits(int n) { ASSERT_TRUE(spinUntil([&] { return sim->requests(kList).size() >= n; })) << n; }
};

TEST(WarrantSearchEntryRules, OnlyAcceptedKindsOpenTheResult) {
  const QStringList stocksOnly{QStringLiteral("1")};
  EXPECT_TRUE(openSearchResultFor({{QStringLiteral("secType"), QStringLiteral("1")}}, stocksOnly));
  EXPECT_FALSE(openSearchResultFor({{QStringLiteral("secType"), QStringLiteral("3")}}, stocksOnly));
  EXPECT_FALSE(openSearchResultFor({}, stocksOnly));
}

TEST_F(SearchResultSim, AStockAndNoTypesAsksForEveryType) {
  sim->enqueue(kList, warrantPage(12));
  SearchResult page({QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), {}});
  page.resize(900, 700);
  page.show();
  waitHits(1);
  EXPECT_EQ(body(0)["symbol"], "00700.hk");
  EXPECT_EQ(body(0)["types"], Json::array());
  ASSERT_TRUE(spinUntil([&] { return page.table() && page.table()->options().data.size() == 12; }));
  EXPECT_EQ(page.table()->options().columns.size(), 24u);
  EXPECT_EQ(page.table()->options().rowHeight, 60);
  EXPECT_FALSE(page.table()->options().loading);
  EXPECT_EQ(page.table()->options().controller, nullptr);
  EXPECT_EQ(page.searchEntry()->accepted(), QStringList{QStringLiteral("1")});

  // A header tap keeps the underlying.
  page.onSort(1, core::Order::ASC);
  waitHits(2);
  EXPECT_EQ(body(1)["symbol"], "00700.hk");
  EXPECT_EQ(body(1)["sortType"], 0);

  // A failed pull ends as completed (nothing thrown) and keeps the rows.
  ASSERT_TRUE(spinUntil([&] { return !page.viewModel().states().loading.value(); }));
  const std::size_t rows = page.viewModel().states().list->size();
  sim->enqueue(kList, HttpReply::quote(Json{{"list", "broken"}}));
  EXPECT_NO_THROW(wait(page.table()->options().onRefresh()));
  EXPECT_EQ(page.viewModel().states().list->size(), rows);
  EXPECT_EQ(sim->requests(kList).last().json().value_or(Json())["symbol"], "00700.hk");
}

TEST_F(SearchResultSim, BullAndBearTypesAskForBothAndShowTheirColumns) {
  sim->enqueue(kList, warrantPage(5));
  SearchResult page({QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), {QStringLiteral("BU"), QStringLiteral("BE")}});
  page.resize(900, 700);
  page.show();
  waitHits(1);
  EXPECT_EQ(body(0)["types"], (Json::array({"BU", "BE"})));
  EXPECT_EQ(body(0)["symbol"], "00700.hk");
  ASSERT_TRUE(spinUntil([&] { return page.table() && page.table()->options().data.size() == 5; }));
  EXPECT_EQ(page.table()->options().columns.size(), 19u);
}

class SearchResultRender : public SearchResultSim, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    SearchResultSim::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    SearchResultSim::TearDown();
  }
};

TEST_P(SearchResultRender, HeaderEntryAndTable) {
  sim->route(kList, [](const sim::RecordedRequest&) { return warrantPage(8); });
  SearchResult page({QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"), {}});
  page.resize(900, 700);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  ASSERT_TRUE(spinUntil([&] { return page.table() && page.table()->options().data.size() == 8; }));
  spinUntil([] { return false; }, 100);
  const QImage image = page.grab().toImage();
  const QStringList texts = test::textsOf(test::paintedTextsOfTree(&page));
  for (const char* t : {"腾讯控股", "港股衍生品"}) EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  const QStringList rows = test::textsOf(test::paintedTexts(page.table()->view()->viewport()));
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QString& t) { return t.startsWith(QStringLiteral("腾讯摩通")); }))
      << rows.join(u'|').toStdString();
  // The entry's box stands out from its row.
  const QRect box = page.searchEntry()->boxRect().translated(page.searchEntry()->mapTo(&page, QPoint()));
  const theme::CustomColor& c = theme::AppTheme::of(nullptr).color();
  EXPECT_NE(image.pixelColor(box.center().x(), box.center().y()).rgb(), c.contentBackground.rgb());
}

INSTANTIATE_TEST_SUITE_P(Themes, SearchResultRender, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "light" : "dark"; });

}  // namespace search_result_test
}  // namespace qorvi::module::quotes::warrants
