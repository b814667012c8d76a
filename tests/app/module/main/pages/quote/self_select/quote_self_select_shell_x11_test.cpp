// The quote centre's self-select tab in the signed-in shell
// (shell_x11_fixture.h) with the user's watchlist seeded, driven through
// xdotool: the side bar's "行情" shows the group tabs; a double click on a
// stock row takes the side bar home and makes that stock the current one.
#include "../../../shell_x11_fixture.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/quote/self_select/quote_self_list_view_model.h"
#include "app/module/main/pages/quote/self_select/quote_self_select_container.h"
#include "app/module/main/pages/quote/self_select/quote_self_select_page.h"
#include "app/module/main/pages/quote/self_select/stock_list_container.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "simulator/watchlist_book.h"
#include "support/x11_tools.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qorvi::module::main {
namespace {

using qorvi::test::waitUntil;

constexpr int kWaitMs = 30000;

class QuoteSelfSelectShellX11Test : public test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() {
    startShell({QORVI_BINARY, QORVI_PROBE_LIBRARY, false, [](sim::Simulator& s, sim::UserBook& users) {
                  _book = std::make_unique<sim::WatchlistBook>(s, users);
                  _book->seed(QStringLiteral("u42"));
                }});
  }
  static void TearDownTestSuite() { stopShell(); }

  static QuoteSelfSelectPage* page() {
    auto* c = view().findChild<QuoteSelfSelectContainer*>();
    return c ? c->page() : nullptr;
  }
  static void openMarket() {
    auto* sideBar = view().findChild<SideBarContainer*>();
    ASSERT_NE(sideBar, nullptr);
    const int index = static_cast<int>(main_layout::MainLayoutNavigator::kBarKeys.indexOf(QStringLiteral("market")));
    clickOn(&sideBar->tabs(), sideBar->tabs().tabRect(index).center());
    ASSERT_TRUE(waitUntil([] { return page() != nullptr && page()->isVisible(); }, kWaitMs));
  }

  static inline std::unique_ptr<sim::WatchlistBook> _book;
};

TEST_F(QuoteSelfSelectShellX11Test, TheFirstGroupShowsItsColumnsAndRowsOnTheFirstVisit) {
  openMarket();
  QuoteSelfSelectPage* p = page();
  // Asked afresh each time: the user's groups replace the defaults' pages.
  const auto shown = [&]() -> QuoteSelfListViewModel* {
    StockListContainer* list = p->listOf(module::watchlist::kAllGroupId);
    return list && list->table() && list->table()->isVisible() ? list->stockModel() : nullptr;
  };
  EXPECT_TRUE(waitUntil([&] { return shown() && shown()->rowCount() > 1 && shown()->columnCount() > 0; }, kWaitMs))
      << "model " << (shown() != nullptr) << " columns " << (shown() ? shown()->columnCount() : -1) << " rows "
      << (shown() ? shown()->rowCount() : -1);
}

TEST_F(QuoteSelfSelectShellX11Test, ADoubleClickOnAStockRowGoesHomeWithThatStock) {
  openMarket();
  QuoteSelfSelectPage* p = page();
  // The user's own groups, not the defaults shown before they load.
  auto& manager = module::watchlist::WatchlistManager::shared();
  ASSERT_TRUE(waitUntil([&] { return manager.hasLoadedData() && p->groupIds().size() == qsizetype(manager.visibleGroups().size()) &&
                                     p->groupIds().size() > 5; },
                        kWaitMs))
      << "the seeded groups never came";
  QTest::qWait(300);
  // The Hong Kong group's tab, clicked on the bar.
  const int tab = static_cast<int>(p->groupIds().indexOf(module::watchlist::kHkGroupId));
  clickOn(p->tabBar(), p->tabBar()->tabRect(tab).center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return p->listOf(module::watchlist::kHkGroupId) != nullptr; }, kWaitMs))
      << "shown tab " << p->controller()->index() << " of " << p->groupIds().size() << ", asked " << tab;
  StockListContainer* list = p->listOf(module::watchlist::kHkGroupId);
  ASSERT_TRUE(waitUntil([&] { return list->stockModel() && list->table() && list->stockModel()->rowCount() > 1 &&
                                     list->stockModel()->columnCount() > 0 && list->table()->isVisible(); },
                        kWaitMs));
  // A listed row that is not the current stock yet.
  QuoteSelfListViewModel* model = list->stockModel();
  int row = 0;
  while (row < model->rowCount() &&
         model->getItemSymbol(row).compare(CurrentStockManager::instance().symbol(), Qt::CaseInsensitive) == 0) {
    ++row;
  }
  ASSERT_LT(row, model->rowCount() - 1);
  const QString symbol = model->getItemSymbol(row);
  table::GridView* grid = list->table()->view();
  QTest::qWait(300);
  const QPoint at = grid->cellRect(row, 2).center().toPoint();
  ASSERT_TRUE(qorvi::test::clickWidget(grid->viewport(), at, 2));
  ASSERT_TRUE(waitUntil([] { return main_layout::MainLayoutNavigator::shared().activeBarKey() == u"home"; }, kWaitMs))
      << "the side bar stayed on " << main_layout::MainLayoutNavigator::shared().activeBarKey().toStdString();
  EXPECT_TRUE(waitUntil([&] { return CurrentStockManager::instance().symbol().compare(symbol, Qt::CaseInsensitive) == 0; },
                        kWaitMs))
      << CurrentStockManager::instance().symbol().toStdString() << " is current, not " << symbol.toStdString();
}

}  // namespace
}  // namespace qorvi::module::main
