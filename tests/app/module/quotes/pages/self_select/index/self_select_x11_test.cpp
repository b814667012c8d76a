// The self-select home page in the real main window under Xvfb, against the
// simulated broker, driven through xdotool: the fold buttons and the
// full-screen picture move the centre column's edges; folding the bottom
// discards its panel and unfolding asks the broker again; coming back to
// "home" through the side bar reloads the refresh containers, a switch
// between two other pages nothing; the bottom tabs per kind of security,
// clicked; the same stock again keeps its column's tab and the right detail,
// another starts on the first tab; the hot keys of the catalogue add and
// remove the security at the broker and in the left list, open the
// company-data window on its third tab for a US ETF and nothing for a Hong
// Kong ETF, and do nothing while another side-bar page shows. A fund shows
// the broker's fund pages in real browsers: one per layer, re-pointed for
// the next fund; the centre page hears the full-screen picture and folds the
// bottom through the bridge. Wheeling the news list to its end asks for the
// next page once; a grey-market security's top bar subscribes nothing at the
// quote server.
#include "app/core/window/window_manager.h"
#include "app/module/main/shell_x11_fixture.h"
#include "app/module/quotes/pages/asset_detail/dynamic_tab_asset_detail.h"
#include "app/module/quotes/pages/asset_detail/handicap/handicap.h"
#include "app/module/quotes/pages/self_select/index/bottom_tab_bar.h"
#include "app/module/quotes/pages/self_select/index/center_scroll_view.h"
#include "app/module/quotes/pages/self_select/index/center_top_bar.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_container.h"
#include "app/module/quotes/pages/self_select/index/right_stock_detail.h"
#include "app/module/quotes/pages/self_select/index/self_select.h"
#include "app/module/quotes/pages/self_select/index/self_select_container.h"
#include "app/module/quotes/pages/self_select/index/self_select_fund_layer.h"
#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"
#include "app/module/quotes/pages/self_select/index/warrant_list_container.h"
#include "app/module/utils/base/fund_utils.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list.h"
#include "app/module/utils/watchlist/lists/watchlist_tab.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/providers/refresh/refresh_listener.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/layout/left_center_right_keep_layout.h"
#include "app/widgets/refresh/load_more_container.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/self_select_column_style.h"
#include "async/blocking_wait.h"
#include "hot_keys/hot_key_widget.h"
#include "main_engine_fixture.h"
#include "simulator/demo_fund_seed.h"
#include "simulator/fund_listing.h"
#include "simulator/grey_market_routes.h"
#include "simulator/market_feed.h"
#include "simulator/quote_rule_routes.h"
#include "simulator/watchlist_book.h"
#include "support/web_page_test.h"
#include "support/test_support.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace {

using main::test::ShellX11Fixture;
using qorvi::test::MainWindowApp;
using qorvi::test::waitUntil;
using qorvi::test::xdotool;
using watchlist::WatchlistManager;
using window::WindowManager;
using window::wtest::await;

constexpr int kWaitMs = 30000;
const QString kTencent = QStringLiteral("00700.hk");
const bool kWebPages = qorvi::test::prepareWebPages();

const QString kGrey = QStringLiteral("02590.hk");

sim::WatchlistBook* book = nullptr;
sim::MarketFeed* feed = nullptr;
QStringList fundIsins;  // the broker's first two listed funds

class SelfSelectX11Test : public ShellX11Fixture {
protected:
  static void SetUpTestSuite() {
    startShell({.program = QORVI_BINARY,
                .probeLibrary = QORVI_F10_PROBE_LIBRARY,
                .webPages = kWebPages,
                .broker = [](sim::Simulator& sim, sim::UserBook& users) {
                  book = new sim::WatchlistBook(sim, users);
                  book->seed(QStringLiteral("u42"));
                  sim::seedDemoFundBook(sim, sim.funds(), sim.fundListing(), qorvi::test::now().toLocalTime().date());
                  feed = new sim::MarketFeed(sim);
                  // Real-time Hong Kong quotes: the bars subscribe to pushes.
                  const sim::QuoteRuleBook::Levels levels{QStringLiteral("LV2"), QStringLiteral("LV1"),
                                                          QStringLiteral("LV1")};
                  (new sim::QuoteRuleBook(sim))->setRule(QStringLiteral("u42"), levels, levels);
                  sim.greyMarket().setGreyList(Json::array({Json{{"stockCode", "02590.HK"}, {"stockName", "极智嘉-W"}}}));
                  for (const auto& f : sim.fundListing().funds()) {
                    if (fundIsins.size() < 2) fundIsins << f.isin;
                  }
                }});
  }
  static void TearDownTestSuite() { stopShell(); }
  void SetUp() override {
    ShellX11Fixture::SetUp();
    if (HasFatalFailure()) return;
    main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("home"));
    ASSERT_TRUE(waitUntil([] { return page() != nullptr && page()->isVisible(); }, kWaitMs));
    ASSERT_TRUE(focusMain());
  }

  static SelfSelectContainer* container() { return view().findChild<SelfSelectContainer*>(); }
  static SelfSelect* page() { return view().findChild<SelfSelect*>(); }
  static SelfSelectViewModel& model() { return container()->viewModel(); }

  static void select(const QString& symbol, core::AssetTargetType kind = core::AssetTargetType::stock) {
    CurrentStockManager::instance().updateSelectedStock(symbol, {.addToRecentlyViewed = false, .targetType = kind});
    qorvi::test::drainEvents();
  }
  // The column of `symbol` built, shown and laid out.
  static CenterScrollView* columnOf(const QString& symbol) {
    CenterScrollView* column = nullptr;
    waitUntil([&] {
      column = page() ? page()->centre() : nullptr;
      return column && column->isVisible() && column->topBar()->symbol().compare(symbol, Qt::CaseInsensitive) == 0 &&
             column->tabBar()->bar()->width() > 0;
    }, kWaitMs);
    return column;
  }
  static void click(const QWidget* widget) { clickOn(widget, widget->rect().center()); }
  static void clickTab(CenterScrollView* column, const QString& label) {
    const int index = static_cast<int>(column->tabBar()->tabs().indexOf(label));
    ASSERT_GE(index, 0) << label.toStdString();
    clickOn(column->tabBar()->bar(), column->tabBar()->bar()->tabRect(index).center().toPoint());
    ASSERT_TRUE(waitUntil([&] { return column->selectedTab() == index; })) << label.toStdString();
  }
  // The real browser page showing `path` (the address's path), loaded.
  static QWebEnginePage* browserAt(const QString& path) {
    QWebEnginePage* found = nullptr;
    waitUntil([&] {
      for (QWidget* w : QApplication::allWidgets()) {
        auto* browser = qobject_cast<QWebEngineView*>(w);
        if (browser && browser->page()->url().path() == path && !browser->page()->title().isEmpty() &&
            !browser->page()->title().startsWith(u"http")) {
          found = browser->page();
          return true;
        }
      }
      return false;
    }, kWaitMs);
    return found;
  }
  // Browsers on a fund's desk page (only this page's centre shows one; other
  // side-bar pages keep their own detail browsers for the current security).
  static int deskBrowsers() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets()) {
      auto* browser = qobject_cast<QWebEngineView*>(w);
      n += browser && browser->page()->url().path().startsWith(u"/static/funds/desk_detail/");
    }
    return n;
  }
  // What the page itself does: a bridge call from its own script world.
  static void callBridge(QWebEnginePage* page, const QString& method, const QString& params) {
    page->runJavaScript(QStringLiteral("pc_bridge.sendMessage('%1', '7', '%2')").arg(method, params),
                        QWebEngineScript::MainWorld);
  }
  static int newsPagesAsked(int pageNo) {
    int n = 0;
    for (const auto& r : sim().requests(QStringLiteral("/info/pageList"))) {
      const std::optional<Json> body = r.json();
      n += body && body->is_object() && body->value("pageNo", 0) == pageNo &&
           body->value("assetIdList", Json::array()).dump().find("00700") != std::string::npos;
    }
    return n;
  }
  // Whether the home page's left list (its all-stocks group) shows `symbol`.
  static bool leftListShows(const QString& symbol) {
    auto* left = page() ? page()->findChild<watchlist::SelfStockPageDefault*>() : nullptr;
    auto* tab = left ? left->findChild<watchlist::WatchlistTab*>() : nullptr;
    auto* list = tab ? tab->stocks()->listOf(watchlist::kAllGroupId) : nullptr;
    if (!list || !list->body()) return false;
    watchlist::WatchlistRowsModel& rows = list->body()->rows();
    for (int i = 0; i < rows.rowCount(); ++i) {
      if (rows.symbolAt(i).compare(symbol, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  }
  static int asked(const QString& path) { return static_cast<int>(sim().requests(path).size()); }
  static int bookAsked(const QString& path) {
    int n = 0;
    for (const auto& r : book->recorded()) n += r.path == path;
    return n;
  }
  static bool keys(const QString& combination) {
    const bool ok = focusMain() && xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"), combination});
    qorvi::test::drainEvents();
    return ok;
  }
  // No window manager here: the keyboard goes where xdotool puts the focus.
  static bool focusMain() {
    QWidget* window = view().window();
    const QString id = QString::number(window->winId());
    if (!xdotool({QStringLiteral("windowraise"), id}) ||
        !xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id})) {
      return false;
    }
    if (!waitUntil([&] { return QApplication::activeWindow() == window; }, 1000)) {
      window->activateWindow();
      QApplication::setActiveWindow(window);
    }
    return waitUntil([&] { return QApplication::activeWindow() == window; }, 5000);
  }
};

TEST_F(SelfSelectX11Test, FoldButtonsAndTheFullScreenPictureMoveTheCentreAndTheBottomReloadsWhenUnfolded) {
  select(kTencent);
  CenterScrollView* column = columnOf(kTencent);
  ASSERT_NE(column, nullptr);
  ui::LeftCenterRightKeepLayout* frame = page()->frame();
  const int w = frame->width();
  EXPECT_EQ(frame->centerRect().left(), 320);
  EXPECT_EQ(frame->centerRect().right() + 1, w - 372);
  CenterTopBar* bar = column->topBar();

  click(bar->leftFold());
  ASSERT_TRUE(waitUntil([&] { return frame->centerRect().left() == 0; }));
  EXPECT_EQ(frame->centerRect().right() + 1, w - 372);
  click(bar->rightFold());
  ASSERT_TRUE(waitUntil([&] { return frame->centerRect().right() + 1 == w; }));
  click(bar->leftFold());
  ASSERT_TRUE(waitUntil([&] { return frame->centerRect().left() == 320; }));
  EXPECT_EQ(frame->centerRect().right() + 1, w) << "the right pane stays folded";

  // Full screen from a partly folded page folds everything, the picture follows.
  EXPECT_EQ(bar->picture(), CenterTopBar::kFullscreenPicture);
  click(bar->fullscreenButton());
  ASSERT_TRUE(waitUntil([&] { return model().isFullscreen(); }));
  EXPECT_EQ(frame->centerRect().left(), 0);
  EXPECT_EQ(frame->centerRect().right() + 1, w);
  EXPECT_EQ(column->bottomRect().height(), theme::CenterScrollViewStyle::kStrip);
  EXPECT_EQ(column->panel(), nullptr);
  EXPECT_EQ(bar->picture(), CenterTopBar::kExitFullscreenPicture);
  // Again: everything unfolds, the first tab's panel loads anew.
  const int distributions = asked(QStringLiteral("/v3/capital/distribution"));
  QThread::msleep(350);  // the picture's tap throttle
  click(bar->fullscreenButton());
  ASSERT_TRUE(waitUntil([&] { return !model().isFullscreen() && model().showLeftSide() && model().showRightSide(); }));
  ASSERT_TRUE(waitUntil([&] { return frame->centerRect().left() == 320 && frame->centerRect().right() + 1 == w - 372; }));
  EXPECT_EQ(column->bottomRect().height(), theme::CenterScrollViewStyle::kBottomOpen);
  EXPECT_EQ(bar->picture(), CenterTopBar::kFullscreenPicture);
  ASSERT_TRUE(waitUntil([&] { return qobject_cast<FundFlowsContainer*>(column->panel()) != nullptr; }));
  EXPECT_TRUE(waitUntil([&] { return asked(QStringLiteral("/v3/capital/distribution")) > distributions; }, kWaitMs))
      << "the unfolded panel asks the broker again";

  // The bottom's own fold button: folded, the panel goes; unfolded, it asks again.
  click(column->bottomFold());
  ASSERT_TRUE(waitUntil([&] { return column->bottomRect().height() == theme::CenterScrollViewStyle::kStrip; }));
  EXPECT_EQ(column->panel(), nullptr);
  EXPECT_EQ(column->klineRect().bottom() + 1, column->height() - theme::CenterScrollViewStyle::kStrip);
  const int before = asked(QStringLiteral("/v3/capital/distribution"));
  click(column->bottomFold());
  ASSERT_TRUE(waitUntil([&] { return column->bottomRect().height() == theme::CenterScrollViewStyle::kBottomOpen; }));
  EXPECT_TRUE(waitUntil([&] { return asked(QStringLiteral("/v3/capital/distribution")) > before; }, kWaitMs));
}

// At the default window size the right column's order-book tab reaches its
// last parts by the wheel: the tenth ask level, the broker queue and the fund
// distribution come into the column's view.
TEST_F(SelfSelectX11Test, TheRightColumnScrollsItsOrderBookTabToTheBrokersAndTheFundDistribution) {
  QWidget* window = view().window();
  ASSERT_EQ(window->size(), QSize(1440, 860));
  select(kTencent);
  ASSERT_NE(columnOf(kTencent), nullptr);
  auto* right = page()->findChild<RightStockDetail*>();
  ASSERT_NE(right, nullptr);
  DynamicTabAssetDetail* detail = nullptr;
  Handicap* book = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    detail = right->findChild<DynamicTabAssetDetail*>();
    book = detail ? detail->findChild<Handicap*>() : nullptr;
    return book && book->isVisible() && book->broker() && book->fundDistribution() &&
           book->level()->level()->rowsPerList() == 10;
  }, kWaitMs));
  ui::SliverScrollView* scroll = detail->scrollView();
  const QRect shown = QRect(scroll->viewport()->mapTo(window, QPoint()), scroll->viewport()->size());
  // The whole column lies inside the window: what it scrolls to is seen.
  EXPECT_TRUE(window->rect().contains(shown)) << "viewport " << shown.y() << "+" << shown.height();
  const auto inView = [&](const QWidget* part) {
    if (!part || !part->isVisible()) return false;
    const QRect at(part->mapTo(window, QPoint()), part->size());
    return shown.intersects(at) && window->rect().intersects(at);
  };
  EXPECT_FALSE(inView(book->brokerTitle())) << "the queue starts below the view";
  for (int i = 0; i < 40 && !inView(book->fundDistribution()); ++i) {
    // The pointer on the order book once it shows, as a user reads it.
    QWidget* levels = book->level();
    const QRect levelsAt = QRect(levels->mapTo(window, QPoint()), levels->size()).intersected(shown);
    const QPoint at = window->mapToGlobal(levelsAt.height() > 20 ? levelsAt.center() : shown.center());
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                         QString::number(at.y())}));
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("5")}));
    qorvi::test::drainEvents();
  }
  EXPECT_TRUE(inView(book->brokerTitle()));
  EXPECT_TRUE(inView(book->fundDistribution()));
}

// A row of the left list held, drawn down two rows and let go there takes
// that place: the group's new order reaches the broker in one request and the
// list shows it.
TEST_F(SelfSelectX11Test, ARowDraggedInTheLeftListTakesItsNewPlaceAndTheBrokerHearsTheOrderOnce) {
  auto* left = page()->findChild<watchlist::SelfStockPageDefault*>();
  ASSERT_NE(left, nullptr);
  watchlist::WatchStocksList* list = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    auto* tab = left->findChild<watchlist::WatchlistTab*>();
    list = tab ? tab->stocks()->listOf(watchlist::kAllGroupId) : nullptr;
    return list && list->body() && list->isVisible() && list->body()->rows().rowCount() >= 4;
  }, kWaitMs));
  watchlist::WatchlistRowsModel& rows = list->body()->rows();
  QStringList before;
  for (int i = 0; i < rows.rowCount(); ++i) before << rows.symbolAt(i);
  const int edits = bookAsked(QStringLiteral("/favorite/editAsset"));
  table::GridView* grid = list->body()->view();
  const auto at = [&](int row) { return grid->viewport()->mapToGlobal(grid->rowRect(row).center().toPoint()); };
  const auto move = [](QPoint p) {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()), QString::number(p.y())});
  };
  ASSERT_TRUE(move(at(0)));
  ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
  // Held still first: a row is dragged after a long press, a quick draw pulls.
  QTest::qWait(650);
  const QPoint from = at(0);
  const QPoint to = at(2);
  for (int step = 1; step <= 6; ++step) {
    ASSERT_TRUE(move(from + (to - from) * step / 6));
    qorvi::test::drainEvents();
  }
  ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
  QStringList expected = before;
  expected.move(0, 2);
  ASSERT_TRUE(waitUntil([&] {
    QStringList now;
    for (int i = 0; i < rows.rowCount(); ++i) now << rows.symbolAt(i);
    return now == expected;
  }, kWaitMs)) << before.join(u' ').toStdString();
  QThread::msleep(500);
  qorvi::test::drainEvents();
  EXPECT_EQ(bookAsked(QStringLiteral("/favorite/editAsset")), edits + 1);
}

TEST_F(SelfSelectX11Test, ComingBackToHomeReloadsTheRefreshContainersAndOtherSwitchesNothing) {
  int runs = 0;
  auto listener = providers::RefreshListener::create([&runs]() -> QCoro::Task<void> {
    ++runs;
    co_return;
  });
  providers::RefreshManager::shared().register_(listener);
  clickSideBar(QStringLiteral("market"));
  ASSERT_TRUE(waitUntil([] { return !page()->isVisible(); }));
  clickSideBar(QStringLiteral("function"));
  qorvi::test::drainEvents();
  QThread::msleep(200);
  qorvi::test::drainEvents();
  EXPECT_EQ(runs, 0) << "between two other pages nothing reloads";
  clickSideBar(QStringLiteral("home"));
  ASSERT_TRUE(waitUntil([] { return page()->isVisible(); }));
  EXPECT_TRUE(waitUntil([&] { return runs == 1; }));
  QThread::msleep(200);
  qorvi::test::drainEvents();
  EXPECT_EQ(runs, 1);
  providers::RefreshManager::shared().unregister(*listener);
}

TEST_F(SelfSelectX11Test, TheBottomTabsFollowTheKindAClickShowsOnlyThatPanelAndOnlyANewStockStartsAgain) {
  struct Row {
    QString symbol;
    core::AssetTargetType kind;
    QStringList tabs;
  };
  const std::vector<Row> rows = {
      {kTencent, core::AssetTargetType::stock, {"资金流向", "轮证", "新闻", "公告", "研报"}},
      {QStringLiteral("AAPL.us"), core::AssetTargetType::stock, {"资金流向", "新闻", "公告", "研报"}},
      {QStringLiteral("HSI.hk"), core::AssetTargetType::INDEX, {"成分股", "轮证"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.symbol.toStdString());
    select(row.symbol, row.kind);
    CenterScrollView* column = columnOf(row.symbol);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->tabBar()->tabs(), row.tabs);
    EXPECT_EQ(column->selectedTab(), 0) << "a new security starts on the first tab";
  }
  select(kTencent);
  CenterScrollView* column = columnOf(kTencent);
  ASSERT_NE(column, nullptr);
  const int warrants = asked(QStringLiteral("/v3/warrant/list"));
  clickTab(column, QStringLiteral("轮证"));
  ASSERT_TRUE(waitUntil([&] { return qobject_cast<WarrantListContainer*>(column->panel()) != nullptr; }));
  EXPECT_TRUE(waitUntil([&] { return asked(QStringLiteral("/v3/warrant/list")) > warrants; }, kWaitMs));
  EXPECT_TRUE(page()->findChildren<FundFlowsContainer*>().isEmpty()) << "the panel left is discarded";
  clickTab(column, QStringLiteral("新闻"));
  EXPECT_TRUE(waitUntil([&] { return qobject_cast<ui::LoadMoreContainer*>(column->panel()) != nullptr; }));
  EXPECT_TRUE(page()->findChildren<WarrantListContainer*>().isEmpty());

  // The same stock again keeps the column on its tab and the right detail as built.
  RightStockDetail* detail = page()->rightDetail();
  ASSERT_NE(detail, nullptr);
  const int builds = detail->builds();
  QWidget* inner = detail->detail();
  select(kTencent);
  EXPECT_EQ(page()->centre(), column);
  EXPECT_EQ(column->selectedTab(), 2);
  EXPECT_EQ(detail->builds(), builds);
  EXPECT_EQ(detail->detail(), inner);
  // Another stock: a new column on its first tab, a new detail.
  select(QStringLiteral("09988.hk"));
  CenterScrollView* next = columnOf(QStringLiteral("09988.hk"));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->selectedTab(), 0);
  EXPECT_EQ(next->tabBar()->controller()->index(), 0);
  EXPECT_GT(page()->rightDetail()->builds(), builds);
}

TEST_F(SelfSelectX11Test, TheCataloguesHotKeysAddRemoveOpenCompanyDataAndSleepOnAnotherPage) {
  ASSERT_TRUE(waitUntil([] { return !WatchlistManager::shared().data().groups.empty(); }, kWaitMs));
  const QString symbol = QStringLiteral("00005.hk");
  if (WatchlistManager::shared().containAsset(symbol)) {
    (void)async::blockingWait(watchlist::WatchListProcedureExtension::removeWatchlist(nullptr, {symbol}));
  }
  ASSERT_TRUE(waitUntil([&] { return !WatchlistManager::shared().containAsset(symbol); }));
  select(symbol);
  ASSERT_TRUE(waitUntil([] { return container()->hotKeys()->hotKeysEnabled(); }));

  const int creates = bookAsked(watchlist::WatchlistService::kCreateAssetPath);
  ASSERT_TRUE(keys(QStringLiteral("alt+equal")));
  ASSERT_TRUE(waitUntil([&] { return WatchlistManager::shared().containAsset(symbol); }, kWaitMs));
  EXPECT_GT(bookAsked(watchlist::WatchlistService::kCreateAssetPath), creates) << "the broker is told";
  EXPECT_TRUE(waitUntil([&] { return leftListShows(symbol); }, kWaitMs)) << "the left list shows it";
  const int deletes = bookAsked(watchlist::WatchlistService::kDelAssetPath);
  ASSERT_TRUE(keys(QStringLiteral("alt+minus")));
  ASSERT_TRUE(waitUntil([&] { return !WatchlistManager::shared().containAsset(symbol); }, kWaitMs));
  EXPECT_GT(bookAsked(watchlist::WatchlistService::kDelAssetPath), deletes);
  EXPECT_TRUE(waitUntil([&] { return !leftListShows(symbol); }, kWaitMs));

  // F10: a Hong Kong ETF opens nothing, a US ETF the company data on its third tab.
  select(QStringLiteral("02800.hk"), core::AssetTargetType::etf);
  ASSERT_TRUE(keys(QStringLiteral("F10")));
  QThread::msleep(1500);
  qorvi::test::drainEvents();
  EXPECT_FALSE(await(WindowManager::instance().windowIdFor(self_select::F10Window::kType)).has_value());
  select(QStringLiteral("SPY.us"), core::AssetTargetType::etf);
  ASSERT_TRUE(keys(QStringLiteral("F10")));
  std::optional<qint64> child;
  ASSERT_TRUE(waitUntil([&] {
    child = await(WindowManager::instance().windowIdFor(self_select::F10Window::kType));
    return child.has_value();
  }, kWaitMs));
  Json state;
  EXPECT_TRUE(waitUntil([&] {
    state = await(WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("f10_probe"), QStringLiteral("common"), Json::object()}, *child));
    return state.value("symbol", std::string()) == "SPY.us";
  }, kWaitMs)) << state.dump();
  EXPECT_EQ(state.value("tab", -1), SelfSelectContainer::kCompanyDataTab);
  MainWindowApp::closeSubWindows();

  // Another side-bar page shows: the page's keys sleep.
  select(symbol);
  clickSideBar(QStringLiteral("function"));
  ASSERT_TRUE(waitUntil([] { return !container()->hotKeys()->hotKeysEnabled(); }));
  const int later = bookAsked(watchlist::WatchlistService::kCreateAssetPath);
  ASSERT_TRUE(keys(QStringLiteral("alt+equal")));
  QThread::msleep(1000);
  qorvi::test::drainEvents();
  EXPECT_EQ(bookAsked(watchlist::WatchlistService::kCreateAssetPath), later);
  EXPECT_FALSE(WatchlistManager::shared().containAsset(symbol));
}

TEST_F(SelfSelectX11Test, WheelingTheNewsToItsEndAsksForTheNextPageOnce) {
  select(kTencent);
  CenterScrollView* column = columnOf(kTencent);
  ASSERT_NE(column, nullptr);
  const int firsts = newsPagesAsked(1);
  const int seconds = newsPagesAsked(2);
  clickTab(column, QStringLiteral("新闻"));
  ASSERT_TRUE(waitUntil([&] { return newsPagesAsked(1) > firsts; }, kWaitMs));
  auto* panel = qobject_cast<ui::LoadMoreContainer*>(column->panel());
  ASSERT_NE(panel, nullptr);
  auto* scroll = panel->findChild<QAbstractScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_TRUE(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }, kWaitMs)) << "a page taller than the panel";
  QThread::msleep(600);
  // The wheel over the list, as the user turns it, down to the end and on.
  const QPoint at = panel->mapToGlobal(panel->rect().center());
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())}));
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("40"), QStringLiteral("--delay"),
                       QStringLiteral("10"), QStringLiteral("5")}));
  qorvi::test::drainEvents();
  ASSERT_TRUE(waitUntil([&] { return newsPagesAsked(2) > seconds; }, kWaitMs));
  QThread::msleep(1500);
  qorvi::test::drainEvents();
  EXPECT_EQ(newsPagesAsked(2), seconds + 1) << "one next page for one arrival at the end";
}

// The quote server's subscription kinds for `symbol` (the first word of each text).
QSet<QString> kindsAtServer(const QString& symbol) {
  QSet<QString> kinds;
  for (const QString& text : feed->subscriptionTexts(sim::Market::hk)) {
    const QStringList words = text.split(u' ');
    if (words.size() > 1 && words.at(1).compare(symbol, Qt::CaseInsensitive) == 0) kinds << words.at(0);
  }
  return kinds;
}

// The server's kinds for `symbol` once they have held for a second: the
// column's parts subscribe one after another, each after its own load.
QSet<QString> settledKindsAtServer(const QString& symbol) {
  QSet<QString> kinds = kindsAtServer(symbol);
  QElapsedTimer still;
  still.start();
  QElapsedTimer total;
  total.start();
  while (still.elapsed() < 1000 && total.elapsed() < kWaitMs) {
    qorvi::test::drainEvents();
    QThread::msleep(20);
    const QSet<QString> now = kindsAtServer(symbol);
    if (now != kinds) {
      kinds = now;
      still.restart();
    }
  }
  return kinds;
}

TEST_F(SelfSelectX11Test, AGreyMarketSecuritysTopBarSubscribesNothing) {
  // An ordinary stock: the whole column, its top bar included, subscribes.
  const QString ordinary = QStringLiteral("00005.hk");
  select(ordinary);
  ASSERT_NE(columnOf(ordinary), nullptr);
  ASSERT_NE(columnOf(ordinary)->topBar()->subscription(), nullptr);
  // Wait for the bar's kinds and the chart's (it subscribes after its load).
  // A stock's quote commands on the wire (status 1, snapshot 18, extended 30),
  // as the list rows subscribe them too.
  const QSet<QString> bar{QStringLiteral("1"), QStringLiteral("18"), QStringLiteral("30")};
  QSet<QString> full;
  ASSERT_TRUE(waitUntil([&] {
    full = kindsAtServer(ordinary);
    return full.contains(bar) && full.size() > bar.size();
  }, kWaitMs)) << feed->subscriptionTexts(sim::Market::hk).join(u'|').toStdString();
  full = settledKindsAtServer(ordinary);

  select(kGrey);
  CenterScrollView* column = columnOf(kGrey);
  ASSERT_NE(column, nullptr);
  ASSERT_TRUE(waitUntil([&] { return column->topBar()->isGrey(); }, kWaitMs));
  EXPECT_EQ(column->topBar()->subscription(), nullptr);
  // The stock left goes off the wire; the grey security's chart comes on.
  EXPECT_TRUE(waitUntil([&] { return kindsAtServer(ordinary).isEmpty() && !kindsAtServer(kGrey).isEmpty(); }, kWaitMs))
      << feed->subscriptionTexts(sim::Market::hk).join(u'|').toStdString();
  const QSet<QString> grey = settledKindsAtServer(kGrey);
  // The chart below still follows the security; what the bar would add is absent.
  EXPECT_TRUE(full.contains(grey)) << feed->subscriptionTexts(sim::Market::hk).join(u'|').toStdString();
  EXPECT_LT(grey.size(), full.size()) << feed->subscriptionTexts(sim::Market::hk).join(u'|').toStdString();
  EXPECT_TRUE(kindsAtServer(ordinary).isEmpty()) << "the stock left stays unsubscribed";
}

TEST_F(SelfSelectX11Test, AFundKeepsOneBrowserPerLayerAndItsCentrePageHearsFullScreenAndFoldsTheBottom) {
  ASSERT_EQ(fundIsins.size(), 2);
  const QString fundA = fundIsins.at(0) + QStringLiteral(".fund");
  const QString fundB = fundIsins.at(1) + QStringLiteral(".fund");
  select(fundA);
  QWebEnginePage* centre = browserAt(QStringLiteral("/static/funds/desk_detail/") + fundIsins.at(0));
  ASSERT_NE(centre, nullptr);
  QWebEnginePage* right = browserAt(QStringLiteral("/static/funds/detail/") + fundIsins.at(0));
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->url().query(), QStringLiteral("earning=off"));
  EXPECT_EQ(deskBrowsers(), 1);

  webview::DesktopWebView* centreView = page()->centreFund()->webView();
  webview::DesktopWebView* rightView = page()->rightFund()->webView();

  // The centre layer's picture: the page hears full screen, then its end, in the message's own order.
  auto* bar = page()->centreFund()->findChild<CenterTopBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(waitUntil([&] { return bar->isVisible(); }));
  click(bar->fullscreenButton());
  EXPECT_TRUE(waitUntil([&] {
    return centre->title() == QStringLiteral(R"({"message":"FULLSCREEN","route":"fund/desk_detail","fullscreen":"1"})");
  })) << centre->title().toStdString();
  EXPECT_TRUE(model().isFullscreen());
  QThread::msleep(350);  // the picture's tap throttle
  click(bar->fullscreenButton());
  EXPECT_TRUE(waitUntil([&] {
    return centre->title() == QStringLiteral(R"({"message":"FULLSCREEN","route":"fund/desk_detail","fullscreen":"0"})");
  })) << centre->title().toStdString();

  // The page folds and unfolds the bottom; anything but a boolean changes nothing.
  callBridge(centre, QStringLiteral("bottomVisibleChange"), QStringLiteral("[true]"));
  EXPECT_TRUE(waitUntil([&] { return model().store().bottomHidden.value(); }));
  callBridge(centre, QStringLiteral("bottomVisibleChange"), QStringLiteral("[\"x\"]"));
  QThread::msleep(300);
  qorvi::test::drainEvents();
  EXPECT_TRUE(model().store().bottomHidden.value());
  callBridge(centre, QStringLiteral("bottomVisibleChange"), QStringLiteral("[false]"));
  EXPECT_TRUE(waitUntil([&] { return !model().store().bottomHidden.value(); }));
  // Only the centre page has the method.
  callBridge(right, QStringLiteral("bottomVisibleChange"), QStringLiteral("[true]"));
  QThread::msleep(300);
  qorvi::test::drainEvents();
  EXPECT_FALSE(model().store().bottomHidden.value());

  // A stock, then another fund: the same browsers, pointed at the new fund.
  select(kTencent);
  ASSERT_NE(columnOf(kTencent), nullptr);
  select(fundB);
  EXPECT_NE(browserAt(QStringLiteral("/static/funds/desk_detail/") + fundIsins.at(1)), nullptr);
  EXPECT_NE(browserAt(QStringLiteral("/static/funds/detail/") + fundIsins.at(1)), nullptr);
  EXPECT_EQ(page()->centreFund()->webView(), centreView);
  EXPECT_EQ(page()->rightFund()->webView(), rightView);
  EXPECT_EQ(rightView->url(), FundUtils::getNoEarningDetailUrl(fundB));
  EXPECT_EQ(deskBrowsers(), 1) << "the centre's browser is re-pointed, not replaced";
  select(kTencent);
}

}  // namespace
}  // namespace qorvi::module::quotes
