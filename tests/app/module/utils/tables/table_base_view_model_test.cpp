// The table view-model base without a window: header clicks and the sort they
// give, paging, the selection that follows the page's security, taps and
// double taps, frozen columns, and answers that arrive out of order.
#include "app/module/utils/tables/table/table_base_view_model.h"

#include "error_guard/error_guard.h"
#include "app/module/utils/current_stock/watchlist_actions.h"
#include "app/module/utils/quotes/quote_centre_selection.h"
#include "app/quote/cache/cache_manager.h"
#include "app/module/utils/tables/table/column_info.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/loading/loading_controller.h"
#include "async/completer.h"
#include "state/provider_scope.h"
#include "support/test_support.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <deque>

namespace qorvi::module::tables {
namespace {

struct RowTableBaseViewModel {
  QString symbol;
  QString name;
};

// A table whose pages are answered by the test, in any order.
class ScriptedTable final : public TableBaseViewModel<RowTableBaseViewModel> {
public:
  struct Asked {
    PageRequest request;
    async::Completer<std::optional<Page>> answer;
  };

  explicit ScriptedTable(RankSortInfo sort = {QStringLiteral("changeRate"), RankSortType::DESC},
                         TableBaseOptions options = {})
      : TableBaseViewModel(std::move(sort), options) {
    setColumns({Column{{.field = QStringLiteral("symbol")}, [](BuildContext, int, const RowTableBaseViewModel& r) {
                         return TableItemData({.content = r.symbol});
                       }}});
    start();
  }

  [[nodiscard]] QString getItemSymbol(int row) const override { return rows()[static_cast<std::size_t>(row)].symbol; }

  void answer(std::size_t i, std::vector<RowTableBaseViewModel> rows, bool more) { asked[i].answer.complete(Page{std::move(rows), more}); }
  void fail(std::size_t i) { asked[i].answer.complete(std::nullopt); }

  std::deque<Asked> asked;

protected:
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override {
    asked.push_back(Asked{request, {}});
    async::SharedFuture<std::optional<Page>> f = asked.back().answer.future();
    std::optional<Page> page = co_await f;
    co_return page;
  }
};

std::vector<RowTableBaseViewModel> rowsOfTableBaseViewModel(QStringList symbols) {
  std::vector<RowTableBaseViewModel> out;
  for (const QString& s : symbols) out.push_back(RowTableBaseViewModel{s, s});
  return out;
}

class Centre final : public QuoteCentreSelection {
public:
  void updateSelectedStock(const QString& symbol, bool, std::optional<core::QuoteStockSource>) override {
    picks << symbol;
  }
  [[nodiscard]] QString selectedQuoteSymbol() const override { return picks.isEmpty() ? QString() : picks.last(); }
  [[nodiscard]] std::optional<core::QuoteStockSource> source() const override { return std::nullopt; }
  [[nodiscard]] bool isDetailShown() const override { return false; }
  QStringList picks;
};

TEST(TableBaseViewModelTest, HeaderClicksStepTheSortAndRefetchTheFirstPage) {
  struct Case {
    const char* name;
    RankSortInfo defaults;
    QStringList clicks;
    std::vector<RankSortInfo> after;
  };
  const QString rate = QStringLiteral("changeRate");
  const QString vol = QStringLiteral("volume");
  const std::vector<Case> cases{
      {"another column: descending, ascending, then the default",
       {rate, RankSortType::DESC},
       {vol, vol, vol},
       {{vol, RankSortType::DESC}, {vol, RankSortType::ASC}, {rate, RankSortType::DESC}}},
      {"the default column alternates and never gives NONE",
       {rate, RankSortType::DESC},
       {rate, rate, rate, rate},
       {{rate, RankSortType::ASC}, {rate, RankSortType::DESC}, {rate, RankSortType::ASC}, {rate, RankSortType::DESC}}},
      {"the default column while another is sorted starts descending",
       {rate, RankSortType::ASC},
       {vol, rate},
       {{vol, RankSortType::DESC}, {rate, RankSortType::DESC}}},
      {"a default without a direction starts descending",
       {rate, RankSortType::NONE},
       {rate},
       {{rate, RankSortType::DESC}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedTable table(c.defaults);
    table.answer(0, rowsOfTableBaseViewModel({"a.hk"}), true);
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      QCoro::Task<void> sorting = table.sort(c.clicks[static_cast<qsizetype>(i)]);
      async::spawn(std::move(sorting));
      EXPECT_EQ(table.sortInfo(), c.after[i]);
      EXPECT_EQ(table.asked.back().request.pageNum, 1);
      EXPECT_EQ(table.asked.back().request.sortInfo, c.after[i]);
      EXPECT_FALSE(table.getSortInfoByField(c.clicks[static_cast<qsizetype>(i)] == rate ? vol : rate) &&
                   table.sortInfo().sortField != (c.clicks[static_cast<qsizetype>(i)] == rate ? vol : rate));
    }
    EXPECT_EQ(table.defaultSortInfo(), c.defaults);
  }
}

TEST(TableBaseViewModelTest, SortInfoSetsItsTypeByNameInAnyCaseAndRefusesOthers) {
  RankSortInfo info{QStringLiteral("x"), RankSortType::NONE};
  EXPECT_TRUE(info.setType(QStringLiteral("desc")));
  EXPECT_EQ(info.sortType, RankSortType::DESC);
  EXPECT_TRUE(info.setType(QStringLiteral("Asc")));
  EXPECT_EQ(info.sortType, RankSortType::ASC);
  EXPECT_FALSE(info.setType(QStringLiteral("descending")));
  EXPECT_FALSE(info.setType(QString()));
  EXPECT_EQ(info.sortType, RankSortType::ASC);
  EXPECT_EQ(rankSortTypeName(RankSortType::DESC), QStringLiteral("DESC"));
  RankSortInfo copy = info.copy();
  copy.sortField = QStringLiteral("y");
  EXPECT_EQ(info.sortField, QStringLiteral("x"));
}

TEST(TableBaseViewModelTest, PagingAsksOnlyWhileMoreExistsAndRefreshStartsAtPageOne) {
  ScriptedTable table;
  ASSERT_EQ(table.asked.size(), 1u);
  EXPECT_EQ(table.asked[0].request.pageNum, 1);
  EXPECT_EQ(table.asked[0].request.pageSize, 20);
  table.answer(0, rowsOfTableBaseViewModel({"a.hk", "b.hk"}), true);
  table.loadMore();
  table.answer(1, rowsOfTableBaseViewModel({"c.hk"}), true);
  table.loadMore();
  ASSERT_EQ(table.asked.size(), 3u);
  EXPECT_EQ(table.asked[2].request.pageNum, 3);
  EXPECT_TRUE(table.asked[2].request.isAppend);
  table.answer(2, rowsOfTableBaseViewModel({"d.hk"}), false);
  EXPECT_EQ(table.rowCount(), 4);
  EXPECT_FALSE(table.hasMore());

  table.loadMore();
  EXPECT_EQ(table.asked.size(), 3u) << "no request once the last page came";
  EXPECT_EQ(table.pageNum(), 3);

  QCoro::Task<void> refreshing = table.refresh();
  async::spawn(std::move(refreshing));
  ASSERT_EQ(table.asked.size(), 4u);
  EXPECT_EQ(table.asked[3].request.pageNum, 1);
  EXPECT_FALSE(table.asked[3].request.isAppend);
  table.answer(3, rowsOfTableBaseViewModel({"z.hk"}), true);
  EXPECT_EQ(table.rowCount(), 1);
}

TEST(TableBaseViewModelTest, AFailedNextPageKeepsTheRowsAndThePageNumber) {
  ScriptedTable table;
  table.answer(0, rowsOfTableBaseViewModel({"a.hk"}), true);
  table.loadMore();
  table.fail(1);
  EXPECT_EQ(table.pageNum(), 1);
  EXPECT_EQ(table.rowCount(), 1);
  table.loadMore();
  ASSERT_EQ(table.asked.size(), 3u);
  EXPECT_EQ(table.asked[2].request.pageNum, 2);
}

// A failed refresh over three pages must not make the next page page 2 (its
// rows are on screen already); a failed first page with nothing shown makes
// the next page page 1, not page 2.
TEST(TableBaseViewModelTest, AFailedFreshLoadKeepsThePageOfTheRowsShown) {
  ScriptedTable table;
  table.fail(0);
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_EQ(table.pageNum(), 0);
  table.loadMore();
  ASSERT_EQ(table.asked.size(), 2u);
  EXPECT_EQ(table.asked[1].request.pageNum, 1);
  table.answer(1, rowsOfTableBaseViewModel({"a.hk"}), true);
  table.loadMore();
  table.answer(2, rowsOfTableBaseViewModel({"b.hk"}), true);
  table.loadMore();
  table.answer(3, rowsOfTableBaseViewModel({"c.hk"}), true);
  ASSERT_EQ(table.pageNum(), 3);

  QCoro::Task<void> refreshing = table.refresh();
  async::spawn(std::move(refreshing));
  table.fail(4);
  EXPECT_EQ(table.rowCount(), 3);
  EXPECT_EQ(table.pageNum(), 3);
  table.loadMore();
  ASSERT_EQ(table.asked.size(), 6u);
  EXPECT_EQ(table.asked[5].request.pageNum, 4);
}

TEST(TableBaseViewModelTest, AnOlderAnswerNeverReplacesTheRowsOfANewerSort) {
  ScriptedTable table;
  // The first page is slow; a sort is answered before it.
  QCoro::Task<void> sorting = table.sort(QStringLiteral("volume"));
  async::spawn(std::move(sorting));
  ASSERT_EQ(table.asked.size(), 2u);
  table.answer(1, rowsOfTableBaseViewModel({"sorted.hk"}), true);
  table.answer(0, rowsOfTableBaseViewModel({"stale.hk", "stale2.hk"}), false);
  ASSERT_EQ(table.rowCount(), 1);
  EXPECT_EQ(table.rows()[0].symbol, QStringLiteral("sorted.hk"));
  EXPECT_TRUE(table.hasMore());

  // A load-more while a load is out is dropped, and a newer sort wins over it.
  QCoro::Task<void> again = table.sort(QStringLiteral("volume"));
  async::spawn(std::move(again));
  ASSERT_EQ(table.asked.size(), 3u);
  table.loadMore();
  EXPECT_EQ(table.asked.size(), 3u);
  table.answer(2, rowsOfTableBaseViewModel({"asc.hk"}), false);
  EXPECT_EQ(table.rows()[0].symbol, QStringLiteral("asc.hk"));
}

TEST(TableBaseViewModelTest, TheSelectionFollowsThePageSecurityOnceTheFirstPageStands) {
  ScriptedTable table;
  table.onSelectSymbolChange(QStringLiteral("b.hk"));
  EXPECT_EQ(table.selectIndex(), -1);
  table.answer(0, rowsOfTableBaseViewModel({"a.hk", "b.hk", "B.HK"}), false);
  test::drainEvents();
  EXPECT_EQ(table.selectIndex(), 1) << "exact comparison: the first row showing b.hk";

  table.onSelectSymbolChange(QStringLiteral("B.HK"));
  EXPECT_EQ(table.selectIndex(), 2);
  table.onSelectSymbolChange(QStringLiteral("nowhere.hk"));
  EXPECT_EQ(table.selectIndex(), -1);
  table.updateSelectIndex(0);
  table.onSelectSymbolChange(QStringLiteral("nowhere.hk"));
  EXPECT_EQ(table.selectIndex(), 0) << "the same symbol again changes nothing";
}

TEST(TableBaseViewModelTest, PinnedColumnsFollowTheRowNumberColumn) {
  ScriptedTable withIndex;
  ScriptedTable without({QStringLiteral("changeRate"), RankSortType::DESC}, {.pageSize = 50, .showIndex = false});
  EXPECT_EQ(withIndex.pinColumnCount(), 3);
  EXPECT_EQ(without.pinColumnCount(), 2);
  EXPECT_EQ(without.asked[0].request.pageSize, 50);
  EXPECT_EQ(withIndex.subscribeCommands(),
            (std::vector{core::MessageReqCmd::subscribeSnapshot, core::MessageReqCmd::subscribeExtendSnapshot}));
}

TEST(TableBaseViewModelTest, TapsAndArrowKeysSelectTheRowAndHandItsSecurityToTheQuoteCentre) {
  QWidget page;
  Centre centre;
  state::ProviderScope::of(&page).provide<QuoteCentreSelection>(&centre);
  ScriptedTable table;
  table.answer(0, rowsOfTableBaseViewModel({"00700.HK", "AAPL.US", "600519.SH"}), false);
  table.onItemTap(&page, 1);
  EXPECT_EQ(table.selectIndex(), 1);
  table.nextRow(&page, 2);
  table.previousRow(&page, 1);
  EXPECT_EQ(centre.picks, (QStringList{"AAPL.US", "600519.SH", "AAPL.US"}));
  EXPECT_EQ(table.selectIndex(), 1);
}

TEST(TableBaseViewModelTest, ADoubleTapOutsideTheFourMarketsOnlyShowsTheToast) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  QWidget page;
  Centre centre;
  state::ProviderScope::of(&page).provide<QuoteCentreSelection>(&centre);
  auto& navigator = main_layout::MainLayoutNavigator::shared();
  navigator.setActiveBarKey(QStringLiteral("trade"), false);
  ScriptedTable table;
  table.answer(0, rowsOfTableBaseViewModel({"7203.JP", "00700.hk"}), false);

  table.onItemDoubleTap(&page, 0);
  const auto& shown = ui::LoadingController::instance().content();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->status, QStringLiteral("暂不支持查看行情，敬请期待"));
  EXPECT_TRUE(centre.picks.isEmpty());
  EXPECT_EQ(navigator.activeBarKey(), QStringLiteral("trade"));

  table.onItemDoubleTap(&page, 1);
  EXPECT_EQ(centre.picks, QStringList{"00700.hk"});
  EXPECT_EQ(navigator.activeBarKey(), QStringLiteral("home"));
}

// Membership as the composition root would bind it: nothing is in the list.
class NoWatchlist final : public WatchlistActions {
public:
  [[nodiscard]] bool containAsset(const QString&) const override { return false; }
  QCoro::Task<bool> fetchAssetWatchlisted(QString) override { co_return false; }
  [[nodiscard]] std::vector<WatchlistGroupChoice> customGroups(bool) const override { return {}; }
  QCoro::Task<bool> addWatchlist(QWidget*, QStringList, std::optional<int>) override { co_return true; }
  QCoro::Task<bool> removeWatchlist(QWidget*, QStringList) override { co_return true; }
};

TEST(TableBaseViewModelTest, TheRowMenuOfAnIndexHasNoFastTradeEntry) {
  quote::CacheManager::shared().resetForTesting();
  quote::QuoteModelPtr index = quote::CacheManager::shared().getQuoteModel(QStringLiteral("hsi.hk"));
  index->staticInfo = std::make_shared<quote::SecurityStaticInfo>();
  index->staticInfo->stockType = 4;
  NoWatchlist watchlist;
  WatchlistActions::install(&watchlist);
  QWidget page;
  ScriptedTable table;
  table.answer(0, rowsOfTableBaseViewModel({"HSI.HK", "00700.HK"}), false);
  EXPECT_EQ(table.getMenuData(&page, 0).size(), 2u);
  EXPECT_EQ(table.getMenuData(&page, 1).size(), 3u);
  WatchlistActions::install(nullptr);
  EXPECT_EQ(table.getMenuData(&page, 1).size(), 2u) << "no watchlist entry in a bare engine";
  quote::CacheManager::shared().resetForTesting();
}

TEST(TableBaseViewModelTest, ColumnInfoCopyKeepsThePageAndWhatIsNotGiven) {
  ColumnInfo<int> info{{1, 2}, table::ColumnSortType::DESC, QStringLiteral("f"), true, 3};
  const ColumnInfo<int> next = info.copy({9}, table::ColumnSortType::ASC);
  EXPECT_EQ(next.rows, std::vector<int>{9});
  EXPECT_EQ(next.sortType, table::ColumnSortType::ASC);
  EXPECT_EQ(next.sortField, QStringLiteral("f"));
  EXPECT_TRUE(next.hasMore);
  EXPECT_EQ(next.pageNum, 3);
  EXPECT_FALSE(info.copy({}, std::nullopt, std::nullopt, false).hasMore);
}

}  // namespace
}  // namespace qorvi::module::tables
