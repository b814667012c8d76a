// The US tables against the simulated broker over TLS: the phase tables'
// sessions and the values their cells read, server sorting, paging by the
// answer's total and a failed append, the China-concept kind and its row
// symbols, and the ETF table's growing first page, cached first page and
// type filter (also through the tab's ETF filter menu).
#include "../../../../../quote/http/quote_sim_fixture.h"
#include "app/module/main/pages/quote/us/etf_filter_view_model.h"
#include "app/module/main/pages/quote/us/us_rank_containers.h"
#include "app/module/main/pages/quote/us/us_rank_view_models.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/refresh/refresh_container.h"
#include "simulator/http_reply.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <source_location>

namespace qorvi::module::main {
namespace {

using quote::USTradePhaseType;
using sim::HttpReply;

const QString kRank = QStringLiteral("/v1/rank/stock");
const QString kETF = QStringLiteral("/v1/etf/list");

class USRankListsTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    quote::CacheManager::shared().resetForTesting();
  }
  void TearDown() override {
    qorvi::test::drainEvents();
    quote::CacheManager::shared().resetForTesting();
    QuoteSimFixture::TearDown();
  }

  static void settle(const std::function<bool()>& done, std::source_location at = std::source_location::current()) {
    ASSERT_TRUE(qorvi::test::waitUntil(done, 15000)) << "waited at line " << at.line();
  }
  // Past the request layer's cache, which answers the same read again for two whole seconds.
  static void pastReadCache() { qorvi::test::waitUntil([] { return false; }, 3100); }
  // The last body sent to `path` ({} when none).
  [[nodiscard]] Json lastBody(const QString& path) const {
    const auto sent = sim->requests(path);
    return sent.isEmpty() ? Json::object() : sent.last().json().value_or(Json::object());
  }
  [[nodiscard]] int hits(const QString& path) const { return static_cast<int>(sim->requests(path).size()); }
  // The text of the cell under `field` in `row`.
  static QString cell(const tables::TableBaseViewModelBase& model, const QString& field, int row) {
    for (int c = 0; c < model.columnCount(); ++c) {
      if (model.columnAt(c).field == field) return model.getItemData(nullptr, c, row).content;
    }
    return QStringLiteral("<no column>");
  }
};

TEST_F(USRankListsTest, EachPhaseAsksItsSessionAndItsCellsShowThatSessionsSnapshot) {
  struct Row {
    USTradePhaseType phase;
    int session;
  };
  const Row rows[] = {{USTradePhaseType::preMarket, -1}, {USTradePhaseType::middleMarket, 1}, {USTradePhaseType::afterMarket, -2}};
  QStringList lasts;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.session);
    sim->clearRequests();
    USIngMarketViewModel model(false, r.phase);
    model.init();
    settle([&] { return model.rowCount() > 0; });
    const Json body = lastBody(kRank);
    EXPECT_EQ(body["sessionId"], r.session);
    EXPECT_EQ(body["pageNum"], 1);
    EXPECT_EQ(body["pageSize"], 50);
    EXPECT_EQ(body["sortField"], "changeRate");
    EXPECT_EQ(body["sortType"], 1);
    ASSERT_TRUE(body.contains("kind"));
    EXPECT_TRUE(body["kind"].is_null()) << "no kind: null";
    const quote::QuoteModelPtr& first = model.rows().front();
    const quote::SnapshotModel* shown = USIngMarketViewModel::snapshotOf(*first, r.phase);
    ASSERT_NE(shown, nullptr);
    // Three decimals, tail zeros kept; the rate unscaled with its sign.
    EXPECT_EQ(cell(model, QStringLiteral("last"), 0), QString::number(shown->last.value_or(0), 'f', 3));
    EXPECT_TRUE(cell(model, QStringLiteral("changeRate"), 0).endsWith(u'%'));
    EXPECT_TRUE(cell(model, QStringLiteral("volume"), 0).endsWith(QStringLiteral("股")));
    // No row numbers without showIndex: two pinned columns.
    EXPECT_EQ(model.columnAt(0).field, QStringLiteral("symbol"));
    EXPECT_EQ(model.pinColumnCount(), 2);
    lasts << first->symbol + QStringLiteral("=") + cell(model, QStringLiteral("last"), 0);
  }
  // Pre-market, regular and after-hours prices differ for the book's stocks.
  lasts.removeDuplicates();
  EXPECT_EQ(lasts.size(), 3) << lasts.join(u' ').toStdString();
}

TEST_F(USRankListsTest, TheFiveMinuteHeaderSortsOnTheServerDescendingThenAscending) {
  USIngMarketViewModel model(true, USTradePhaseType::middleMarket);
  model.init();
  settle([&] { return model.rowCount() > 0; });
  EXPECT_EQ(model.columnAt(0).field, QStringLiteral("sortNum"));
  EXPECT_EQ(model.pinColumnCount(), 3);
  sim->clearRequests();
  wait(model.sort(QStringLiteral("min5ChangeRate")));
  EXPECT_EQ(lastBody(kRank)["sortField"], "min5ChangeRate");
  EXPECT_EQ(lastBody(kRank)["sortType"], 1);
  wait(model.sort(QStringLiteral("min5ChangeRate")));
  EXPECT_EQ(lastBody(kRank)["sortField"], "min5ChangeRate");
  EXPECT_EQ(lastBody(kRank)["sortType"], 0);
  EXPECT_EQ(model.sortInfo().sortType, tables::RankSortType::ASC);
}

TEST_F(USRankListsTest, TheChinaConceptListPagesUntilItsTotalAndAFailedAppendAsksThatPageAgain) {
  ZGGViewModel model(true);
  model.init();
  settle([&] { return model.rowCount() == 50; });
  EXPECT_EQ(lastBody(kRank)["kind"], "C");
  EXPECT_EQ(lastBody(kRank)["sessionId"], 1);
  EXPECT_TRUE(model.hasMore());
  // A failed append keeps the rows and the page.
  sim->enqueue(kRank, HttpReply::gateway(502));
  int notified = 0;
  QObject context;
  model.listen(&context, [&] { ++notified; });
  wait(model.fetchList(true));
  EXPECT_EQ(model.rowCount(), 50);
  EXPECT_GE(notified, 1) << "a failed page is heard too";
  sim->clearRequests();
  wait(model.fetchList(true));
  EXPECT_EQ(lastBody(kRank)["pageNum"], 2);
  EXPECT_EQ(model.rowCount(), 100);
  // The book has 250 China-concept stocks: five pages, then no more.
  for (int i = 0; i < 6 && model.hasMore(); ++i) wait(model.fetchList(true));
  EXPECT_EQ(model.rowCount(), 250);
  EXPECT_FALSE(model.hasMore());
  sim->clearRequests();
  model.loadMore();
  qorvi::test::drainEvents(10);
  EXPECT_EQ(hits(kRank), 0) << "nothing more is asked once every row is held";
  // Row symbols: "--" outside the rows.
  EXPECT_EQ(model.getItemSymbol(model.rowCount()), QStringLiteral("--"));
  EXPECT_EQ(model.getItemSymbol(-1), QStringLiteral("--"));
  EXPECT_EQ(model.getItemSymbol(0), model.rows().front()->symbol);
  ZGGViewModel empty(false);
  sim->clearRequests();
  EXPECT_EQ(empty.getItemSymbol(0), QStringLiteral("--"));
}

TEST_F(USRankListsTest, TheETFTableGrowsItsFirstPageAndStopsOnceItHoldsEveryETF) {
  ETFViewModel model(true);
  model.init();
  // Rows may stand at once from the list cache of an earlier table: a load of its own, awaited.
  sim->clearRequests();
  wait(model.refresh());
  ASSERT_EQ(model.rowCount(), 100);
  Json body = lastBody(kETF);
  EXPECT_TRUE(!body.contains("type") || body["type"].is_null());
  EXPECT_EQ(body["pageNum"], 1);
  EXPECT_EQ(body["pageSize"], 100);
  EXPECT_EQ(body["sortField"], "changeRate");
  EXPECT_EQ(body["sortType"], 1);
  EXPECT_TRUE(body.contains("timeMode"));
  EXPECT_TRUE(model.hasMore());
  const QString firstSymbol = model.rows().front()->symbol;
  wait(model.fetchList(true));
  body = lastBody(kETF);
  EXPECT_EQ(body["pageNum"], 1);
  EXPECT_EQ(body["pageSize"], 200);
  ASSERT_EQ(model.rowCount(), 200);
  EXPECT_EQ(model.rows().front()->symbol, firstSymbol) << "the answer starts at the top again";
  QSet<QString> symbols;
  for (const auto& row : model.rows()) symbols.insert(row->symbol);
  EXPECT_EQ(symbols.size(), 200) << "each ETF once";
  // Growing until the answer holds every one of the book's US ETFs, then nothing more.
  for (int i = 0; i < 6 && model.hasMore(); ++i) wait(model.fetchList(true));
  EXPECT_FALSE(model.hasMore());
  EXPECT_GT(model.rowCount(), 300);
  EXPECT_GT(lastBody(kETF)["pageSize"].get<int>(), model.rowCount() - 100);
  const int all = model.rowCount();
  // A failed growth keeps the rows.
  sim->enqueue(kETF, HttpReply::gateway(502));
  model.loadMore();
  qorvi::test::drainEvents(10);
  wait(model.fetchList(true));
  EXPECT_EQ(model.rowCount(), all);
}

TEST_F(USRankListsTest, AFreshLoadShowsTheCachedFirstPageAtOnceThenTheAnswer) {
  {
    ETFViewModel warm(false);
    settle([&] { return warm.rowCount() == 100; });
  }
  pastReadCache();
  sim->enqueue(kETF, HttpReply::gateway(502).after(800));
  ETFViewModel model(false);
  // The first page seen before stands before any answer.
  EXPECT_EQ(model.rowCount(), 100);
  int notified = 0;
  QObject context;
  model.listen(&context, [&] { ++notified; });
  settle([&] { return notified >= 1; });
  // The failed answer leaves the cached page.
  EXPECT_EQ(model.rowCount(), 100);
}

TEST_F(USRankListsTest, TheFilterSendsItsTypeOnceAndAllAgainSendsNoType) {
  ETFViewModel model(true);
  settle([&] { return model.rowCount() > 0; });
  struct Step {
    int category;
    int direction;
    std::optional<int> type;  // the request's type; none: no request
    bool sent;
  };
  const Step steps[] = {
      {3, -1, 3, true},       // "债券型"
      {3, -1, 3, false},      // the category in force again
      {-1, 28, 28, true},     // "做多类"
      {-1, -1, std::nullopt, true},  // "全部"
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.category << "/" << s.direction);
    pastReadCache();
    sim->clearRequests();
    model.filterChanged(s.category, s.direction);
    if (!s.sent) {
      qorvi::test::drainEvents(20);
      EXPECT_EQ(hits(kETF), 0);
      continue;
    }
    settle([&] { return hits(kETF) == 1 && model.rowCount() > 0; });
    const Json body = lastBody(kETF);
    if (s.type) {
      EXPECT_EQ(body["type"], *s.type);
    } else {
      // No type: "type" goes out as null.
      ASSERT_TRUE(body.contains("type"));
      EXPECT_TRUE(body["type"].is_null());
    }
    EXPECT_EQ(body["pageSize"], 100);
  }
}

TEST_F(USRankListsTest, TheETFContainerFollowsTheTabsFilterAfterItsFirstFrame) {
  auto filter = std::make_shared<ETFFilterViewModel>();
  QWidget root;
  root.resize(1200, 700);
  state::ProviderScope::of(&root).provide<ETFFilterViewModel>(filter);
  sim->clearRequests();
  auto* table = new ETFWidgetContainer(true, &root);
  table->resize(root.size());
  root.show();
  settle([&] { return table->followsFilter() && hits(kETF) >= 1 && table->model().columnCount() > 0; });
  // The first load's answer in place before the filter moves.
  qorvi::test::waitUntil([] { return false; }, 500);
  EXPECT_EQ(table->model().columnAt(0).field, QStringLiteral("sortNum"));
  // Both US groups reach the table.
  EXPECT_EQ(table->refreshContainer()->refreshListener()->group(), QStringLiteral("quote/us"));
  auto* outer = qobject_cast<ui::RefreshContainer*>(table->refreshContainer()->parentWidget());
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->refreshListener()->group(), QStringLiteral("quote/us/rank"));
  sim->clearRequests();
  filter->onCategoryChanged(3);
  settle([&] { return hits(kETF) == 1; });
  EXPECT_EQ(lastBody(kETF)["type"], 3);
  EXPECT_EQ(table->model().etfType(), 3);
  // The direction clears the category: the filter holds one choice.
  filter->onDirectionChanged(27);
  EXPECT_EQ(filter->selectedCategory(), -1);
  settle([&] { return hits(kETF) == 2; });
  EXPECT_EQ(lastBody(kETF)["type"], 27);
}

}  // namespace
}  // namespace qorvi::module::main
