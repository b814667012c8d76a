// The news page in the signed-in shell (shell_x11_fixture.h), driven through
// xdotool: the side bar's "资讯" opens it on the 7×24 time line, whose day
// label stays pinned while the wheel scrolls it, without a refresh button;
// "港股" loads its list, selects the first item and opens its detail page;
// the fold arrow hides the security pane and "action_show_right" brings it
// back; F10 opens the company data for a Hong Kong stock, nothing for an
// index; the watchlist tab of a user whose all-stocks group is empty shows
// the recommendations, and two of them added bring their news. Browsers are
// real here, so the detail pane's GET reaches the simulator.
#include "../../shell_x11_fixture.h"
#include "app/core/controller/app_controller.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/news/news_container.h"
#include "app/module/main/pages/news/news_index_container.h"
#include "app/module/main/pages/news/news_index_page.h"
#include "app/module/main/pages/news/news_index_top_bar.h"
#include "app/module/main/pages/news/news_index_view_model.h"
#include "app/module/main/pages/news/news_page.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/news/favor_info_list.h"
#include "app/module/utils/news/news_view_model.h"
#include "app/module/utils/news/refresh_list_view.h"
#include "app/module/utils/news/sticky_header_refresh_listview.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/module/utils/watchlist/lists/watchlist_recommends.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/layout/left_center_right_layout.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/sticky_list/sticky_list_view.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "async/blocking_wait.h"
#include "simulator/news_favorite_routes.h"
#include "simulator/watchlist_book.h"
#include "support/web_page_test.h"
#include "support/x11_tools.h"

#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using qorvi::test::waitUntil;
using window::WindowManager;

const bool kWebPages = qorvi::test::prepareWebPages();

constexpr int kWaitMs = 30000;

class NewsIndexShellX11Test : public test::ShellX11Fixture {
protected:
  // The fixture user starts with the default groups and nothing in them.
  static void SetUpTestSuite() {
    startShell({QORVI_BINARY, QORVI_PROBE_LIBRARY, kWebPages, [](sim::Simulator& s, sim::UserBook& users) {
                  _watchlist = std::make_unique<sim::WatchlistBook>(s, users);
                  _favoriteNews = std::make_unique<sim::NewsFavoriteRoutes>(s, users, *_watchlist);
                }});
  }
  static void TearDownTestSuite() { stopShell(); }

  static NewsIndexContainer* container() { return view().findChild<NewsIndexContainer*>(); }
  static NewsIndexPage* page() { return container() ? container()->page() : nullptr; }
  static void openNews() {
    auto* sideBar = view().findChild<SideBarContainer*>();
    ASSERT_NE(sideBar, nullptr);
    const int index = static_cast<int>(main_layout::MainLayoutNavigator::kBarKeys.indexOf(QStringLiteral("info")));
    clickOn(&sideBar->tabs(), sideBar->tabs().tabRect(index).center());
    ASSERT_TRUE(waitUntil([] { return page() != nullptr && page()->isVisible(); }, kWaitMs));
    EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("info"));
  }
  static void tapTab(news::NewsCategory category) {
    const auto& cates = container()->viewModel().cates();
    const int index = int(std::find(cates.begin(), cates.end(), category) - cates.begin());
    ui::CustomTabBar* bar = page()->topBar()->tabBar();
    clickOn(bar, bar->tabRect(index).center().toPoint());
  }
  static inline std::unique_ptr<sim::WatchlistBook> _watchlist;
  static inline std::unique_ptr<sim::NewsFavoriteRoutes> _favoriteNews;

  static bool companyDataOpen() {
    return window::wtest::await(WindowManager::instance().windowIdFor(self_select::F10Window::kType)).has_value();
  }
};

TEST_F(NewsIndexShellX11Test, TheTimeLinePinsItsDayWhileTheWheelScrollsIt) {
  openNews();
  NewsIndexPage* p = page();
  ASSERT_NE(p->timeLine(), nullptr);
  EXPECT_EQ(p->topBar()->refreshButton(), nullptr);
  ASSERT_TRUE(waitUntil([&] { return p->timeLine()->meta().dataList.size() >= 20; }, kWaitMs));
  ui::StickyListView* list = p->timeLine()->list();
  const QPoint inside = list->viewport()->rect().center();
  const QPoint at = list->viewport()->mapToGlobal(inside);
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
  // Wheel down, six notches.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("click"), QStringLiteral("5")}));
  ASSERT_TRUE(waitUntil([&] { return list->scrollOffset() > 100; }, 5000));
  ASSERT_NE(list->element().stickyItem(), nullptr) << "a day label is pinned";
  // The pinned label is drawn at the top: the calendar and day text over the page background.
  const QImage top = list->viewport()->grab(QRect(0, 0, list->viewport()->width(), 30)).toImage();
  bool drawn = false;
  for (int x = 120; x < 260 && !drawn; ++x) drawn = top.pixelColor(x, 15) != top.pixelColor(5, 15);
  EXPECT_TRUE(drawn);
}

TEST_F(NewsIndexShellX11Test, AMarketTabSelectsItsFirstItemAndShowsItsPage) {
  openNews();
  tapTab(news::NewsCategory::hk);
  ASSERT_TRUE(waitUntil([] { return page()->newsContainer() && !page()->newsContainer()->viewModel().selectedId().isEmpty(); },
                        kWaitMs));
  news::NewsViewModel& vm = page()->newsContainer()->viewModel();
  news::RefreshListView* list = page()->newsContainer()->page()->refreshList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(vm.selectedId(), list->meta().dataList.front().id);
  ASSERT_NE(page()->newsContainer()->page()->detail(), nullptr);
  const QString detail = page()->newsContainer()->page()->detail()->url().value_or(QString());
  EXPECT_TRUE(detail.endsWith(QStringLiteral("/news/") + vm.selectedId())) << detail.toStdString();
  // The detail pane's browser fetches the broker's page.
  const auto fetched = [&] {
    const auto asked = sim().requests(QUrl(detail).path());
    return std::any_of(asked.begin(), asked.end(), [](const sim::RecordedRequest& r) { return r.method == "GET"; });
  };
  EXPECT_TRUE(qorvi::test::waitForPage(fetched)) << "no GET of " << QUrl(detail).path().toStdString();
  EXPECT_NE(page()->topBar()->refreshButton(), nullptr);
  // A click on the third row selects it.
  list->list()->layoutIfNeeded();
  const auto& rows = list->list()->element().renderItems();
  ASSERT_GT(rows.size(), 3u);
  clickOn(list->list()->viewport(), QPoint(60, int(rows[2]->offset) + 12));
  ASSERT_TRUE(waitUntil([&] { return vm.store().selectedIndex.value() == 2; }, 5000));
}

TEST_F(NewsIndexShellX11Test, TheFoldHidesThePaneAndShowRightBringsItBack) {
  openNews();
  NewsIndexPage* p = page();
  ASSERT_TRUE(p->frame()->options().showRight);
  ui::FoldIcon* fold = p->topBar()->foldIcon();
  clickOn(fold, fold->rect().center());
  ASSERT_TRUE(waitUntil([&] { return !p->frame()->options().showRight; }, 5000));
  controller::AppController* app = controller::AppController::instance();
  ASSERT_NE(app, nullptr);
  auto action = app->getAction(NewsIndexViewModel::kShowRightAction);
  ASSERT_NE(action, nullptr);
  (void)async::blockingWait(app->appActions().invoke(action, std::nullopt));
  ASSERT_TRUE(waitUntil([&] { return p->frame()->options().showRight; }, 5000));
}

TEST_F(NewsIndexShellX11Test, F10OpensTheCompanyDataForAStockAndNothingForAnIndex) {
  openNews();
  CurrentStockManager::instance().updateSelectedStock(QStringLiteral("HSI.HK"));
  clickOn(page()->topBar(), QPoint(page()->topBar()->width() - 120, 16));
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("F10")}));
  QTest::qWait(1500);
  EXPECT_FALSE(companyDataOpen()) << "an index has no company data";
  CurrentStockManager::instance().updateSelectedStock(QStringLiteral("00700.HK"));
  ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("key"), QStringLiteral("F10")}));
  ASSERT_TRUE(waitUntil([] { return companyDataOpen(); }, 60000));
  EXPECT_TRUE(qorvi::test::MainWindowApp::closeSubWindows());
}

TEST_F(NewsIndexShellX11Test, AnEmptyWatchlistShowsRecommendationsAndTwoAddedBringTheirNews) {
  openNews();
  tapTab(news::NewsCategory::selfSelect);
  const auto favor = [] {
    return page()->newsContainer() ? page()->newsContainer()->page()->favorList() : nullptr;
  };
  ASSERT_TRUE(waitUntil([&] { return favor() && favor()->shown() == news::FavorInfoList::Shown::recommends; }, kWaitMs));
  auto* panel = favor()->content()->findChild<watchlist::WatchlistRecommends*>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(waitUntil([&] { return !panel->isLoading() && panel->shown().size() > 2; }, kWaitMs));
  // Everything starts ticked: the user keeps the first two.
  const int shown = int(std::min<std::size_t>(panel->shown().size(), watchlist::WatchlistRecommends::kMaxShown));
  for (int i = 2; i < shown; ++i) clickOn(panel, panel->tickRect(i).center().toPoint());
  ASSERT_TRUE(waitUntil([&] { return panel->ticked().size() == 2; }, 5000)) << panel->ticked().size();
  QStringList picked;
  for (const watchlist::Recommend& r : panel->ticked()) picked << r.assetId.value_or(QString()).toLower();
  clickOn(panel, panel->buttonRect().center().toPoint());

  ASSERT_TRUE(waitUntil([&] { return favor()->shown() == news::FavorInfoList::Shown::list; }, kWaitMs));
  ASSERT_TRUE(waitUntil([&] { return favor()->list() && !favor()->list()->meta().dataList.empty(); }, kWaitMs));
  QStringList held;
  for (const auto& e : _watchlist->book(QStringLiteral("u42")).groups.front().entries) held << e.assetId.toLower();
  EXPECT_EQ(held.size(), 2);
  for (const QString& id : picked) EXPECT_TRUE(held.contains(id)) << id.toStdString();
  // The list holds the news of those two and no other.
  for (const news::InfoItem& item : favor()->list()->meta().dataList) {
    bool ours = false;
    for (const QString& id : item.assetIdList) ours = ours || picked.contains(id.toLower());
    EXPECT_TRUE(ours) << item.id.toStdString();
  }
  favor()->list()->list()->layoutIfNeeded();
  EXPECT_FALSE(favor()->list()->list()->element().renderItems().empty()) << "the rows are drawn";
}

}  // namespace
}  // namespace qorvi::module::main
