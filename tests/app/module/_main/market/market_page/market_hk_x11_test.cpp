// The Hong Kong tab in the real main window under Xvfb, demo1 signed in,
// against the simulated broker over TLS, the market page hosted by the test
// over the shell: the four cards fill, a feed push moves a row, real clicks
// choose the "跌幅榜" hot tab, open a row and the main board's "查看更多", a
// pointer pull-down sweeps again; and hiding the page (behind another bottom
// tab, or its window unmapped) withdraws every row's symbols from the server,
// showing it brings each back once.
#include "app/root/window/app_main.h"
#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/market/custom_rank_list_tab.h"
#include "app/module/_main/pages/market/hk_card_frame.h"
#include "app/module/_main/pages/market/market_page.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/module/_main/pages/market/stock_hk.h"
#include "app/module/_main/pages/market/stock_hk_model.h"
#include "app/module/_main/pages/market/stock_hk_sections.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/user_manager.h"
#include "app/widgets/indicator/refresh_header.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "simulator/market_feed.h"
#include "simulator/order_book_state.h"
#include "simulator/quote_rule_routes.h"
#include "state/provider_scope.h"
#include "support/demo_quote_window.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"
#include "market_window_host.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <optional>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::main2::market::MarketPage;
using module::main2::market::MarketRoutes;
using module::main2::market::RankListView;
using module::main2::market::StockHK;
using module::main2::market::StockHKSections;
using module::main2::market::TabBarViewMarket;
using test::MainWindowApp;
using test::waitUntil;


struct Opened {
  MarketRoutes::Kind kind;
  QString path;
  QVariantMap arguments;
};

class MarketHkX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = test::DemoQuoteWindow::start(QORVI_BINARY, QORVI_PROBE_LIBRARY) && test::DemoQuoteWindow::signInDemo1();
    rules = test::DemoQuoteWindow::rules;
    feed = test::DemoQuoteWindow::feed;
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
    MarketRoutes::setObserver([this](MarketRoutes::Kind kind, const QString& path, const QVariantMap& arguments) {
      opened.push_back({kind, path, arguments});
    });
  }
  void TearDown() override {
    MarketRoutes::setObserver({});
    delete host;
    test::drainEvents();
  }

  MarketPage* hostPage() { return test::hostMarketPage(host); }

  static bool click(const QWidget* w, QPoint at) { return test::clickSynced(w, at); }
  // A left-button drag `dy` pixels down from `at` on `w`, in steps as a hand moves.
  static bool dragDown(const QWidget* w, QPoint at, int dy) {
    const QPoint global = w->mapToGlobal(at);
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                     QString::number(global.y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int moved = 0; moved < dy; moved += 20) {
      args << QStringLiteral("mousemove_relative") << QStringLiteral("--sync") << QStringLiteral("0")
           << QStringLiteral("20") << QStringLiteral("sleep") << QStringLiteral("0.02");
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    if (!test::xdotool({QStringLiteral("windowraise"), QString::number(w->window()->winId())})) return false;
    // Run beside the loop: the drag is seen as it happens, with its pace.
    QProcess drag;
    drag.start(QStringLiteral("xdotool"), args);
    return waitUntil([&] { return drag.state() == QProcess::NotRunning; }, 20000) && drag.exitCode() == 0;
  }
  // Brings `w` (or the part `area` of it) into the tab's view and waits
  // until it stands still.
  static void reveal(StockHK* tab, QWidget* w, std::optional<QRect> area = std::nullopt) {
    if (area) {
      const QPoint at = w->mapTo(tab->scrollArea()->widget(), area->center());
      tab->scrollArea()->ensureVisible(at.x(), at.y(), area->width() / 2 + 4, area->height() / 2 + 4);
    } else {
      tab->scrollArea()->ensureWidgetVisible(w, 0, 0);
    }
    QPoint was = w->mapToGlobal(QPoint());
    waitUntil([&] {
      QTest::qWait(120);
      const QPoint now = w->mapToGlobal(QPoint());
      return std::exchange(was, now) == now;
    });
  }

  static int rankRequests(int sortType) {
    int n = 0;
    for (const auto& r : MainWindowApp::sim().requests(QStringLiteral("/v3/rank/stock"))) {
      const Json body = r.json().value_or(Json());
      if (!body.contains("market") && body.value("sortType", -1) == sortType) ++n;
    }
    return n;
  }

  static QStringList rowSymbols(const StockHKSections* sections) {
    QStringList out;
    RankListView* hot = sections->hotTabs()->listOf(sections->hotTabs()->tabController()->index());
    for (RankListView* list : {hot, sections->mainList(), sections->ahList(), sections->newList()}) {
      for (int i = 0; i < list->rowCount(); ++i) out << list->rowAt(i).symbols();
    }
    return out;
  }
  static bool serverHolds(const QString& symbol) {
    for (sim::Market market : {sim::Market::hk, sim::Market::hs}) {
      for (const sim::FeedSubscription& s : feed->subscriptions(market)) {
        if (s.symbol.compare(symbol, Qt::CaseInsensitive) == 0) return true;
      }
    }
    return false;
  }

  QWidget* host = nullptr;
  std::vector<Opened> opened;
  static inline bool started = false;
  static inline sim::QuoteRuleBook* rules = nullptr;
  static inline sim::MarketFeed* feed = nullptr;
};

TEST_F(MarketHkX11Test, FillMoveChooseOpenPullAndSwitchSubscriptionsWithTheWindow) {
  MarketPage* page = hostPage();
  auto* view = qobject_cast<TabBarViewMarket*>(page->pageView()->page(0));
  ASSERT_NE(view, nullptr);
  auto* tab = qobject_cast<StockHK*>(view->tabView()->page(0));
  ASSERT_NE(tab, nullptr);
  auto* sections = qobject_cast<StockHKSections*>(tab->scrollArea()->widget());
  ASSERT_NE(sections, nullptr);

  // The four cards fill.
  ASSERT_TRUE(waitUntil([&] {
    RankListView* hot = sections->hotTabs()->listOf(0);
    return hot && hot->rowCount() > 0 && sections->mainList()->rowCount() > 0 && sections->ahList()->rowCount() > 0 &&
           sections->newList()->rowCount() > 0;
  }, 30000));

  // A push of a main-board row's symbol repaints that list.
  RankListView* mainList = sections->mainList();
  const QString first = mainList->rowAt(0).symbol();
  ASSERT_TRUE(waitUntil([&] { return serverHolds(first); }, 20000));
  reveal(tab, mainList);
  const int frames = mainList->repaintFrames();
  ASSERT_EQ(feed->pushGenerated(sim::Market::hk, sim::FeedKind::snapshot, first, true), 1);
  ASSERT_TRUE(waitUntil([&] { return mainList->repaintFrames() > frames; }, 10000));

  // "跌幅榜": the hot list of the change rate, ascending.
  module::main2::market::CustomRankListTab* hotTabs = sections->hotTabs();
  reveal(tab, hotTabs);
  const int falls = rankRequests(0);
  ASSERT_TRUE(click(hotTabs->tabBar(), hotTabs->tabBar()->tabRect(1).center().toPoint()));
  ASSERT_TRUE(waitUntil([&] { return rankRequests(0) == falls + 1; }, 10000));
  ASSERT_TRUE(waitUntil([&] { return tab->model().store().hotRankLists->contains(QStringLiteral("fallRate")); }, 10000));

  // A row opens the security's detail page with the list's symbols.
  reveal(tab, mainList, mainList->rowRect(0).toAlignedRect());
  ASSERT_TRUE(click(mainList, mainList->rowRect(0).center().toPoint()));
  ASSERT_TRUE(waitUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(opened.back().path, MarketRoutes::kAssetDetail);
  EXPECT_EQ(opened.back().arguments.value(QStringLiteral("assetId")).toString(), first);
  EXPECT_EQ(opened.back().arguments.value(QStringLiteral("assetList")).toStringList(), mainList->assetList());
  // Back from the detail page that opened over the shell.
  ASSERT_TRUE(waitUntil([&] {
    controller::AppController::instance()->pop2Root();
    QWidget* at = QApplication::widgetAt(host->mapToGlobal(host->rect().center()));
    return at && (at == host || host->isAncestorOf(at));
  }, 10000));

  // The main board's "查看更多": all Hong Kong stocks of the main board.
  reveal(tab, mainList, mainList->footerRect().toAlignedRect());
  ASSERT_TRUE(click(mainList, mainList->footerRect().center().toPoint()));
  ASSERT_TRUE(waitUntil([&] { return opened.size() >= 2; }));
  EXPECT_EQ(opened.back().path, MarketRoutes::kAllHkStock);
  EXPECT_EQ(opened.back().arguments.value(QStringLiteral("initialMarketType")).toString(), QStringLiteral("MAIN"));
  // Back from the list page that opened over the shell.
  ASSERT_TRUE(waitUntil([&] {
    controller::AppController::instance()->pop2Root();
    QWidget* at = QApplication::widgetAt(host->mapToGlobal(host->rect().center()));
    return at && (at == host || host->isAncestorOf(at));
  }, 10000));

  // A pull-down from the top, dragged down over the overview card with the
  // pointer, sweeps again and ends completed.
  tab->scrollArea()->verticalScrollBar()->setValue(0);
  test::drainEvents();
  auto* overview = sections->overview();
  reveal(tab, overview);
  const auto premiums = MainWindowApp::sim().requests(QStringLiteral("/v3/rank/market/premium")).size();
  ASSERT_TRUE(dragDown(overview, QPoint(overview->width() / 2, overview->height() / 3), 300));
  ASSERT_TRUE(waitUntil([&] {
    return MainWindowApp::sim().requests(QStringLiteral("/v3/rank/market/premium")).size() > premiums;
  }, 10000)) << "status " << int(tab->refresher()->status());
  ASSERT_TRUE(waitUntil([&] { return tab->refresher()->status() == ui::RefreshStatus::completed; }, 15000));

  // The market page hidden: the tab bar's watcher finds it hidden and no row
  // holds a subscription; shown again: every row's symbols come back.
  const QStringList symbols = rowSymbols(sections);
  ASSERT_FALSE(symbols.isEmpty());
  ASSERT_TRUE(waitUntil([&] { return std::all_of(symbols.begin(), symbols.end(), serverHolds); }, 20000));
  // The page hidden as the navigation bar hides it behind another bottom tab.
  host->hide();
  ASSERT_TRUE(waitUntil([&] { return !page->observerCollection().subscribed(); }, 15000));
  ASSERT_TRUE(waitUntil([&] { return std::none_of(symbols.begin(), symbols.end(), serverHolds); }, 15000));
  host->show();
  ASSERT_TRUE(waitUntil([&] { return page->observerCollection().subscribed(); }, 15000));
  ASSERT_TRUE(waitUntil([&] { return std::all_of(symbols.begin(), symbols.end(), serverHolds); }, 15000));
  // Once: a second round, the main window itself taken off the screen and
  // put back, leaves no registration behind.
  const QString window = QString::number(page->window()->winId());
  ASSERT_TRUE(test::xdotool({QStringLiteral("windowunmap"), QStringLiteral("--sync"), window}));
  ASSERT_TRUE(waitUntil([&] { return !page->observerCollection().subscribed(); }, 15000));
  ASSERT_TRUE(waitUntil([&] { return std::none_of(symbols.begin(), symbols.end(), serverHolds); }, 15000));
  ASSERT_TRUE(test::xdotool({QStringLiteral("windowmap"), QStringLiteral("--sync"), window}));
  ASSERT_TRUE(waitUntil([&] { return page->observerCollection().subscribed(); }, 15000));
  ASSERT_TRUE(waitUntil([&] { return std::all_of(symbols.begin(), symbols.end(), serverHolds); }, 15000));
  view->onTabBarVisibility(false);
  ASSERT_TRUE(waitUntil([&] { return std::none_of(symbols.begin(), symbols.end(), serverHolds); }, 15000));
  view->onTabBarVisibility(true);
  ASSERT_TRUE(waitUntil([&] { return std::all_of(symbols.begin(), symbols.end(), serverHolds); }, 15000));
}

}  // namespace
