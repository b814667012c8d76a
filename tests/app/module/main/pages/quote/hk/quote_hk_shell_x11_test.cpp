// The Hong Kong tab in the signed-in shell (shell_x11_fixture.h) against the
// simulated broker over TLS, driven through xdotool as a new user drives it:
// "港股" opens the overview; the rank block's refresh button comes with the
// pointer and leaves with it; "查看全部" on "热门榜单" opens the all-HK
// sub-tab; a right click on a row opens the row's menu at the pointer; a
// sortable header clicked three times sorts descending, ascending, then as
// the server sends; a double click on an index card opens the home page.
// The warrants centre's panel and the warrant statistics, and the mainland
// overview's money-flow "周K", are driven the same way; so are an underlying
// typed and picked in the warrants centre's search box, and the warrant jump
// of the watchlist's warrant panel made from another side-bar page.
#include "../../../shell_x11_fixture.h"
#include "app/module/main/pages/quote/components/kline_overview.h"
#include "app/module/main/pages/quote/hk/all_hk_stock_container.h"
#include "app/module/main/pages/quote/hk/hk_overview_page.h"
#include "app/module/main/pages/quote/hk/hk_rank_page.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_container.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_page.h"
#include "app/module/main/pages/quote/index/quote_index_container.h"
#include "app/module/main/pages/quote/index/quote_index_page.h"
#include "app/module/main/pages/quote/index/top_tab_bar.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/table/grid_view.h"
#include "app/module/main/pages/quote/hk/warrants/warrants_center_page.h"
#include "app/module/main/pages/quote/hs/hs_money_flow_container.h"
#include "app/module/main/pages/quote/hs/money_flow_page.h"
#include "app/module/main/pages/quote/hs/money_flow_view_model.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_about_rank_page.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_about_rank_view_model.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_rank_page.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/warrants_statistics_page.h"
#include "app/widgets/chips/button_group.h"
#include "app/core/controller/page_event.h"
#include "app/core/controller/page_jump_controller.h"
#include "app/module/utils/search/result_listview.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/module/utils/search/search_model.h"
#include "simulator/market_book.h"
#include "simulator/universe.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace qorvi::module::main {
namespace {

using qorvi::test::waitUntil;
using qorvi::test::xdotool;

constexpr int kWaitMs = 30000;

class QuoteHKShellX11Test : public test::ShellX11Fixture {
protected:
  static void SetUpTestSuite() { startShell({QORVI_BINARY, QORVI_PROBE_LIBRARY, false, {}}); }
  static void TearDownTestSuite() { stopShell(); }

  static QuoteIndexPage* quoteCentre() {
    auto* container = view().findChild<QuoteIndexContainer*>();
    return container ? container->page() : nullptr;
  }
  static QuoteHKIndexContainer* hkTab() { return view().findChild<QuoteHKIndexContainer*>(); }
  static QuoteHKIndexPage* hkPage() { return hkTab() ? hkTab()->page() : nullptr; }
  template <class T>
  static T* shown() {
    for (T* w : view().findChildren<T*>()) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
  // The side bar's "行情", the top tab "港股", then the Hong Kong sub-tab `index`.
  static void openHKSubTab(int index) {
    ASSERT_NO_FATAL_FAILURE(clickSideBar(QStringLiteral("market")));
    ASSERT_TRUE(waitUntil([] { return quoteCentre() && quoteCentre()->isVisible(); }, kWaitMs));
    ui::CustomTabBar* tops = quoteCentre()->topBar()->tabBar();
    clickOn(tops, tops->tabRect(1).center().toPoint());
    ASSERT_TRUE(waitUntil([] { return hkPage() && hkPage()->isVisible(); }, kWaitMs));
    ui::CustomTabBar* subTabs = hkPage()->bar()->tabBar();
    clickOn(subTabs, subTabs->tabRect(index).center().toPoint());
  }
  // The window manager's part: the window the user types in gets the focus.
  // Away to the desktop first, so that the application hears of it anew.
  static void focusMainWindow() {
    ::Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const QString root = QString::number(DefaultRootWindow(display));
    XCloseDisplay(display);
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), root}));
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::focusWindow() == nullptr; }, 3000));
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindowId()}));
    ASSERT_TRUE(waitUntil([] { return view().window()->isActiveWindow(); }, 5000));
  }
  static void pointTo(QPoint global) {
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                         QString::number(global.y())}));
  }
};

TEST_F(QuoteHKShellX11Test, ANewUserOpensTheOverviewAndDrivesItsBlocksAndLists) {
  // The side bar's "行情", then the top tab "港股".
  ASSERT_NO_FATAL_FAILURE(clickSideBar(QStringLiteral("market")));
  ASSERT_TRUE(waitUntil([] { return quoteCentre() && quoteCentre()->isVisible(); }, kWaitMs));
  ui::CustomTabBar* tops = quoteCentre()->topBar()->tabBar();
  clickOn(tops, tops->tabRect(1).center().toPoint());
  ASSERT_TRUE(waitUntil([] { return hkPage() && hkPage()->isVisible() && shown<HKOverviewPage>(); }, kWaitMs));
  EXPECT_EQ(hkPage()->tabController()->index(), 0);
  HKOverviewPage* overview = shown<HKOverviewPage>();

  // The rank block's refresh button follows the pointer in and out.
  auto* rank = qobject_cast<HKRankPage*>(overview->rankBlock()->findChild<HKRankPage*>());
  ASSERT_NE(rank, nullptr);
  ASSERT_TRUE(waitUntil([&] { return rank->header() != nullptr; }, kWaitMs));
  ui::RefreshLoadingButton* refresh = rank->header()->refreshButton();
  EXPECT_FALSE(refresh->isVisible());
  ASSERT_NO_FATAL_FAILURE(pointTo(rank->mapToGlobal(rank->rect().center())));
  EXPECT_TRUE(waitUntil([&] { return refresh->isVisible(); }, 5000)) << "the button comes with the pointer";
  QWidget* ipo = overview->ipoCenterBlock();
  ASSERT_NO_FATAL_FAILURE(pointTo(ipo->mapToGlobal(ipo->rect().center())));
  EXPECT_TRUE(waitUntil([&] { return !refresh->isVisible(); }, 5000)) << "and leaves with it";

  // "查看全部" on "热门榜单": the all-HK sub-tab, not a hot list.
  EXPECT_EQ(rank->tabController()->index(), 0);
  clickOn(rank->header(), rank->header()->showAllRect().center());
  ASSERT_TRUE(waitUntil([] { return hkPage()->tabController()->index() == 1 && shown<AllHKStockContainer>(); }, kWaitMs));
  AllHKStockContainer* all = shown<AllHKStockContainer>();
  tables::RankList* list = all->table();
  ASSERT_TRUE(waitUntil([&] { return list->viewModel()->rowCount() > 5 && list->viewModel()->columnCount() > 0; }, kWaitMs))
      << list->viewModel()->rowCount() << " rows, " << list->viewModel()->columnCount() << " columns";
  qorvi::test::drainEvents();
  table::GridView* grid = list->view();

  // A right click on a row: the row's menu at the pointer.
  const QPoint at = grid->viewport()->mapToGlobal(grid->rowRect(2).center().toPoint());
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("3")}));
  menu::DTMenuDialog* dialog = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    const auto entry = overlay::PopoverOverlayUtil::currentEntry();
    return entry && entry->mounted() && (dialog = entry->widget()->findChild<menu::DTMenuDialog*>()) != nullptr;
  }, 5000));
  qorvi::test::drainEvents();
  const QRect menuBox(dialog->mapToGlobal(QPoint()), dialog->size());
  EXPECT_LE(std::abs(menuBox.left() - at.x()), 24) << menuBox.left() << " vs " << at.x();
  EXPECT_LE(std::abs(menuBox.top() - at.y()), 24) << menuBox.top() << " vs " << at.y();
  EXPECT_FALSE(dialog->config().items().empty());
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
  ASSERT_TRUE(waitUntil([] {
    const auto entry = overlay::PopoverOverlayUtil::currentEntry();
    return !entry || !entry->mounted();
  }, 5000));

  // A sortable header three times: descending, ascending, then the list's own order.
  tables::TableBaseViewModelBase* model = list->viewModel();
  const tables::RankSortInfo start = model->sortInfo();
  int column = -1;
  for (int c = 0; c < model->columnCount() && column < 0; ++c) {
    if (model->columnAt(c).sortEnable && model->columnAt(c).field != start.sortField) column = c;
  }
  ASSERT_GE(column, 0);
  const QString field = model->columnAt(column).field;
  const QPoint header = grid->headerCellRect(column).center().toPoint();
  const std::pair<tables::RankSortType, const char*> steps[] = {
      {tables::RankSortType::DESC, "descending"}, {tables::RankSortType::ASC, "ascending"}, {start.sortType, "default"}};
  for (const auto& [type, name] : steps) {
    QTest::qWait(700);  // three clicks, not a double click
    clickOn(grid->viewport(), header);
    const QString expectedField = name == std::string_view("default") ? start.sortField : field;
    EXPECT_TRUE(waitUntil([&] { return model->sortInfo().sortType == type && model->sortInfo().sortField == expectedField; },
                          kWaitMs))
        << name << ": " << static_cast<int>(model->sortInfo().sortType) << " "
        << model->sortInfo().sortField.toStdString();
  }

  // Back on the overview, a double click on an index card opens the home page.
  ui::CustomTabBar* subTabs = hkPage()->bar()->tabBar();
  clickOn(subTabs, subTabs->tabRect(0).center().toPoint());
  ASSERT_TRUE(waitUntil([] { return shown<HKOverviewPage>() != nullptr; }, kWaitMs));
  KLineOverview* card = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (card = shown<KLineOverview>()) != nullptr; }, kWaitMs));
  qorvi::test::drainEvents();
  ASSERT_TRUE(qorvi::test::clickWidget(card, card->rect().center(), 2));
  EXPECT_TRUE(waitUntil([] { return main_layout::MainLayoutNavigator::shared().activeBarKey() == u"home"; }, kWaitMs))
      << main_layout::MainLayoutNavigator::shared().activeBarKey().toStdString();
}

// "轮证中心": "牛证" in the open panel, then "确定", asks once for bull
// contracts; "轮证统计": panel D lists the first underlying's warrants, and
// "牛熊证" turns it to bull and bear contracts only.
TEST_F(QuoteHKShellX11Test, ANewUserFiltersWarrantsAndReadsTheirStatistics) {
  ASSERT_NO_FATAL_FAILURE(openHKSubTab(8));
  ui::CustomTabBar* subTabs = hkPage()->bar()->tabBar();
  WarrantsCenterPage* centre = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (centre = shown<WarrantsCenterPage>()) && centre->group(WarrantsCenterViewModel::kind) &&
                                     centre->group(WarrantsCenterViewModel::kind)->options().chips.size() == 6 &&
                                     !centre->model().isFetching(); }, kWaitMs));
  qorvi::test::drainEvents();
  const QString list = QStringLiteral("/v3/warrant/list");
  sim().clearRequests();
  // The issuers' answer grows the issuer section: the user clicks the
  // chip once the panel is laid out again and the chip is under the pointer.
  ui::ButtonGroup* kinds = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    ui::ButtonGroup* issuers = centre->group(WarrantsCenterViewModel::issuer);
    kinds = centre->group(WarrantsCenterViewModel::kind);
    return issuers && issuers->options().chips.size() > 1 && kinds &&
           QApplication::widgetAt(kinds->mapToGlobal(kinds->labelRect(3).center().toPoint())) == kinds;
  }, kWaitMs));
  clickOn(kinds, kinds->labelRect(3).center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return centre->model().filterParams().types == QStringList{QStringLiteral("BU")}; }, 5000));
  EXPECT_TRUE(sim().requests(list).isEmpty()) << "a choice sends nothing";
  clickOn(centre->confirmButton(), centre->confirmButton()->rect().center());
  ASSERT_TRUE(waitUntil([&] { return sim().requests(list).size() == 1 && !centre->model().isFetching(); }, kWaitMs));
  qorvi::test::drainEvents();
  EXPECT_EQ(sim().requests(list).size(), 1);
  EXPECT_EQ(sim().requests(list).first().json().value_or(Json())["types"], Json::array({"BU"}));

  clickOn(subTabs, subTabs->tabRect(9).center().toPoint());
  WarrantsStatisticsPage* statistics = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (statistics = shown<WarrantsStatisticsPage>()) &&
                                     statistics->about()->model().rowCount() > 0 && !statistics->about()->model().isFetching(); },
                        kWaitMs));
  EXPECT_EQ(statistics->about()->model().type(), core::WarrantStatisticsType::D);
  qorvi::test::drainEvents();
  ui::CustomTabBar* rankTabs = statistics->rank()->tabBar();
  clickOn(rankTabs, rankTabs->tabRect(1).center().toPoint());
  HKWarrantsAboutRankViewModel& about = statistics->about()->model();
  ASSERT_TRUE(waitUntil([&] { return about.type() == core::WarrantStatisticsType::B && !about.isFetching() && about.rowCount() > 0; },
                        kWaitMs));
  for (const WarrantRow& row : about.rows()) {
    const std::string type = row.item.value("type", std::string());
    EXPECT_TRUE(type == "BU" || type == "BE") << type;
  }
}

// "沪深": the overview's money-flow block; "周K" asks for the weekly balances once.
TEST_F(QuoteHKShellX11Test, ANewUserOpensTheWeeklyMoneyFlow) {
  ASSERT_NO_FATAL_FAILURE(clickSideBar(QStringLiteral("market")));
  ASSERT_TRUE(waitUntil([] { return quoteCentre() && quoteCentre()->isVisible(); }, kWaitMs));
  ui::CustomTabBar* tops = quoteCentre()->topBar()->tabBar();
  clickOn(tops, tops->tabRect(2).center().toPoint());
  HSMoneyFlowContainer* block = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (block = shown<HSMoneyFlowContainer>()) && block->page() &&
                                     !block->model().store().northDayChartData.value().empty(); }, kWaitMs));
  qorvi::test::drainEvents();
  NetInChart* chart = block->page()->flow(FlowType::north)->netInChart();
  const QString balance = QStringLiteral("/v3/stockConnect/connectBalance");
  sim().clearRequests();
  clickOn(chart, chart->buttonRect(2).center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return !sim().requests(balance).isEmpty(); }, kWaitMs));
  QTest::qWait(500);
  EXPECT_EQ(chart->selectedIndex(), 2);
  int weekly = 0;
  for (const auto& r : sim().requests(balance)) weekly += r.json().value_or(Json()).value("period", 0) == 2 ? 1 : 0;
  EXPECT_EQ(weekly, 1);
}

// "轮证中心": initials typed in the search box and the first hit picked ask
// for the warrants of the picked security once (of its underlying when the
// hit is a warrant).
TEST_F(QuoteHKShellX11Test, ANewUserSearchesAndPicksInTheWarrantsCentre) {
  ASSERT_NO_FATAL_FAILURE(openHKSubTab(8));
  WarrantsCenterPage* centre = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (centre = shown<WarrantsCenterPage>()) && centre->searchBox() &&
                                     !centre->model().isFetching(); }, kWaitMs));
  qorvi::test::drainEvents();
  search::SearchBoxOverlay* box = centre->searchBox();
  QLineEdit* field = box->field();
  ASSERT_NO_FATAL_FAILURE(focusMainWindow());
  clickOn(field, field->rect().center());
  ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }, 5000));
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
  qorvi::test::drainEvents();
  const QString list = QStringLiteral("/v3/warrant/list");
  sim().clearRequests();
  ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), QStringLiteral("tx")}));
  ASSERT_TRUE(waitUntil([&] {
    QWidget* panel = box->panel();
    auto* results = panel ? panel->findChild<search::ResultListview*>() : nullptr;
    return results && !results->loading() && !box->model().stockList().isEmpty();
  }, kWaitMs));
  // The box's first hit, selected by default, is what Return picks.
  const QString picked = box->model().stockList().front().assetId;
  ASSERT_FALSE(picked.isEmpty());
  EXPECT_TRUE(sim().requests(list).isEmpty()) << "typing alone asks for no warrants";
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  ASSERT_TRUE(waitUntil([&] { return !sim().requests(list).isEmpty() && !centre->model().isFetching(); }, kWaitMs));
  QTest::qWait(500);
  ASSERT_EQ(sim().requests(list).size(), 1);
  // A warrant picked stands for its underlying: the centre lists the
  // underlying's derivatives, not the warrant's own (it has none).
  const sim::BookWarrant* warrant = sim().universe().book().warrant(picked);
  const QString underlying = warrant ? warrant->underlying.toLower() : picked;
  EXPECT_EQ(sim().requests(list).first().json().value_or(Json())["symbol"], Json(underlying.toStdString()));
  EXPECT_EQ(centre->model().filterParams().symbolId.value_or(QString()), underlying);
  EXPECT_FALSE(box->isPanelOpen());
}

// The watchlist's warrant panel ("更多筛选条件") from another side-bar page:
// the market page, the Hong Kong tab, the warrants centre with the symbol and
// its name in the search box, one request for its warrants, the jump consumed.
TEST_F(QuoteHKShellX11Test, AWarrantJumpOpensTheWarrantsCentreForItsUnderlying) {
  // The quote centre left on another tab, the side bar on another page.
  ASSERT_NO_FATAL_FAILURE(clickSideBar(QStringLiteral("market")));
  ASSERT_TRUE(waitUntil([] { return quoteCentre() && quoteCentre()->isVisible(); }, kWaitMs));
  ui::CustomTabBar* tops = quoteCentre()->topBar()->tabBar();
  clickOn(tops, tops->tabRect(2).center().toPoint());
  ASSERT_TRUE(waitUntil([] { return hkPage() == nullptr || !hkPage()->isVisible(); }, kWaitMs));
  ASSERT_NO_FATAL_FAILURE(clickSideBar(QStringLiteral("home")));
  ASSERT_TRUE(waitUntil([] { return main_layout::MainLayoutNavigator::shared().activeBarKey() == u"home"; }, kWaitMs));
  qorvi::test::drainEvents();
  const QString list = QStringLiteral("/v3/warrant/list");
  sim().clearRequests();

  // What the panel's "更多筛选条件" does.
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  controller::PageJumpController::shared().publishEvent(std::make_shared<controller::WarrantPageEvent>(QStringLiteral("00700.hk")));

  WarrantsCenterPage* centre = nullptr;
  ASSERT_TRUE(waitUntil([&] { return quoteCentre() && quoteCentre()->isVisible() && (centre = shown<WarrantsCenterPage>()); },
                        kWaitMs));
  EXPECT_EQ(quoteCentre()->tabController()->index(), 1);
  EXPECT_EQ(hkPage()->tabController()->index(), 8);
  ASSERT_TRUE(waitUntil([&] { return !sim().requests(list).isEmpty() && !centre->model().isFetching(); }, kWaitMs));
  QTest::qWait(500);
  const QString text = centre->searchBox()->field()->text();
  EXPECT_TRUE(text.startsWith(QStringLiteral("00700.hk "))) << text.toStdString();
  EXPECT_GT(text.size(), QStringLiteral("00700.hk ").size()) << "the name follows the symbol: " << text.toStdString();
  int forSymbol = 0;
  for (const auto& r : sim().requests(list)) forSymbol += r.json().value_or(Json()).value("symbol", std::string()) == "00700.hk" ? 1 : 0;
  EXPECT_EQ(forSymbol, 1);
  EXPECT_EQ(sim().requests(list).size(), 1);
  const controller::PageEventPtr& current = controller::PageJumpController::shared().current();
  EXPECT_TRUE(current && current->as<controller::EmptyPageEvent>()) << "the jump is consumed";
}

}  // namespace
}  // namespace qorvi::module::main
