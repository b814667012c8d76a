// The Stock Connect and US tabs in the real main window under Xvfb, demo1
// signed in, against the simulated broker over TLS, driven by xdotool: "沪深"
// loads once, "南向" brings the southbound rank lists, "周K" the weekly
// money-flow chart, holding the chart shows the day under the pointer, the
// rise table's "查看更多" opens its full page, which asks page 2 at once;
// "美股" fills the China-concept list and holds the server's China-concept
// ranking only while the market page is on screen; the warrant statistics
// and the A/H premium page open through the controller with their rows.
#include "app/root/window/app_main.h"
#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/market/ah_page.h"
#include "app/module/_main/pages/market/ah_page_model.h"
#include "app/module/_main/pages/market/derivative_page.h"
#include "app/module/_main/pages/market/hsg_rank_pages.h"
#include "app/module/_main/pages/market/market_hsg_connection.h"
#include "app/module/_main/pages/market/market_page.h"
#include "app/module/_main/pages/market/market_routes.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/_main/pages/market/us_market.h"
#include "app/module/_main/pages/market/us_market_sections.h"
#include "app/module/utils/finance/charts/mix_chart.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/module/utils/market/hsg/widget/money_flow.h"
#include "app/module/utils/market/hsg/widget/rank_table.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "async/spawn.h"
#include "simulator/market_feed.h"
#include "state/provider_scope.h"
#include "support/demo_quote_window.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"
#include "market_window_host.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::main2::market::MarketHSGConnection;
using module::main2::market::MarketPage;
using module::main2::market::MarketRoutes;
using module::main2::market::TabBarViewMarket;
using module::market::hsg::Direction;
using test::MainWindowApp;
using test::waitUntil;

class MarketTabX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = test::DemoQuoteWindow::start(QORVI_BINARY, QORVI_PROBE_LIBRARY) && test::DemoQuoteWindow::signInDemo1();
    feed = test::DemoQuoteWindow::feed;
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }
  void TearDown() override {
    if (auto* app = controller::AppController::instance()) app->pop2Root();
    delete host;
    test::drainEvents();
  }

  MarketPage* hostPage() { return test::hostMarketPage(host); }

  static bool click(const QWidget* w, QPointF at) { return test::clickSynced(w, at.toPoint()); }
  // Runs xdotool beside the loop, so the window sees the pointer as it moves.
  static bool xdotoolBeside(const QStringList& args) {
    QProcess run;
    run.start(QStringLiteral("xdotool"), args);
    return waitUntil([&] { return run.state() == QProcess::NotRunning; }, 20000) && run.exitCode() == 0;
  }
  // Scrolls the Stock Connect tab until `w` is wholly in view and still.
  static void reveal(QScrollArea* scroll, QWidget* w) {
    scroll->ensureWidgetVisible(w, 0, 0);
    QPoint was = w->mapToGlobal(QPoint());
    waitUntil([&] {
      QTest::qWait(120);
      const QPoint now = w->mapToGlobal(QPoint());
      return std::exchange(was, now) == now;
    });
  }
  // The one page of type T on screen (pushed pages live in the main window).
  template <class T>
  static T* shownPage() {
    for (QWidget* w : QApplication::allWidgets()) {
      if (auto* page = dynamic_cast<T*>(w); page && page->isVisible()) return page;
    }
    return nullptr;
  }
  // Whether what the user sees at `w`'s centre belongs to `w`.
  static bool onTop(const QWidget* w) {
    QWidget* at = QApplication::widgetAt(w->mapToGlobal(w->rect().center()));
    return at && (at == w || w->isAncestorOf(at));
  }
  static QList<Json> bodies(const QString& path) {
    QList<Json> out;
    for (const auto& r : MainWindowApp::sim().requests(path)) out << r.json().value_or(Json());
    return out;
  }
  static bool serverHoldsChinaConceptRanking() {
    for (const sim::FeedSubscription& s : feed->subscriptions(sim::Market::us)) {
      if (s.kind == sim::FeedKind::stockRanking && s.params.value("type", Json(-1)) == 1 &&
          s.params.value("sum", Json(0)) == 10 && s.params.value("sortType", Json(-1)) == 1) {
        return true;
      }
    }
    return false;
  }

  QWidget* host = nullptr;
  static inline bool started = false;
  static inline sim::MarketFeed* feed = nullptr;
};

TEST_F(MarketTabX11Test, StockConnectUsDerivativesAndAhPremiumThroughTheRealWindow) {
  const QString kStatistics = QStringLiteral("/v1/market/statistics");
  const QString kSouthNet = QStringLiteral("/v3/stockConnect/rank/netTurnoverIn");
  const QString kSouthRise = QStringLiteral("/v3/stockConnect/rank/changeRate");
  const QString kKlines = QStringLiteral("/v1/chart/kline/list");
  MarketPage* page = hostPage();
  auto* view = qobject_cast<TabBarViewMarket*>(page->pageView()->page(0));
  ASSERT_NE(view, nullptr);

  // "沪深": the Stock Connect tab comes and loads once.
  const auto statisticsBefore = MainWindowApp::sim().requests(kStatistics).size();
  ASSERT_TRUE(click(view->tabBar(), view->tabBar()->tabRect(MarketHSGConnection::kTabIndex).center()));
  ASSERT_TRUE(waitUntil([&] { return view->tabController()->index() == MarketHSGConnection::kTabIndex; }));
  auto* hsg = qobject_cast<MarketHSGConnection*>(view->tabView()->page(MarketHSGConnection::kTabIndex));
  ASSERT_NE(hsg, nullptr);
  module::main2::market::HsgMarketRankListTab* ranks = hsg->rankListTab();
  ASSERT_TRUE(waitUntil([&] {
    for (int i = 0; i < ranks->tabs().size(); ++i) {
      if (!ranks->page(i)->table() || ranks->page(i)->table()->rowCount() == 0) return false;
    }
    return hsg->overview()->isVisible() && onTop(hsg->overview());
  }, 30000));
  QTest::qWait(1500);
  EXPECT_EQ(MainWindowApp::sim().requests(kStatistics).size(), statisticsBefore + 1) << "one reload";
  EXPECT_EQ(hsg->reloadCount(), 1);
  EXPECT_EQ(ranks->page(0)->table()->rowCount(), 10);
  EXPECT_FALSE(ranks->page(0)->table()->rows().symbol(0).endsWith(u".hk", Qt::CaseInsensitive));

  // "南向": the lists of the southbound flow, Hong Kong shares, asked of the
  // Hong Kong service.
  reveal(hsg->scrollArea(), ranks);
  const auto southBefore = MainWindowApp::sim().requests(kSouthNet).size();
  ASSERT_TRUE(click(ranks->tabBar(), ranks->tabBar()->buttonRect(Direction::SB).center()));
  ASSERT_TRUE(waitUntil([&] { return MainWindowApp::sim().requests(kSouthNet).size() > southBefore; }));
  ASSERT_TRUE(waitUntil([&] {
    const auto* table = ranks->page(0)->table();
    return table && table->rowCount() == 10 && table->rows().symbol(0).endsWith(u".hk", Qt::CaseInsensitive);
  }, 15000));
  EXPECT_EQ(hsg->viewModel().store().rankDirection.value(), Direction::SB);

  // "周K" on the northbound money flow: weekly K-lines, the chart shows weeks.
  module::market::hsg::NetInChart* chart = hsg->moneyFlow()->page(module::market::hsg::FlowType::north)->netInChart();
  reveal(hsg->scrollArea(), chart);
  MainWindowApp::sim().clearRequests();
  ASSERT_TRUE(click(chart, chart->buttonRect(2).center()));
  ASSERT_TRUE(waitUntil([&] { return chart->selectedIndex() == 2; }));
  ASSERT_TRUE(waitUntil([&] {
    const QList<Json> asked = bodies(kKlines);
    return std::any_of(asked.begin(), asked.end(),
                       [](const Json& b) { return b.value("type", -1) == int(quote::KlineType::week); });
  }, 15000));
  const auto& weeks = hsg->viewModel().store().chart(Direction::NB, module::market::hsg::Period::week);
  ASSERT_TRUE(waitUntil([&] { return !weeks->empty() && chart->chart()->canvas(); }, 15000));

  // Holding the chart: the cross shows the week under the pointer.
  module::finance::MixChartCanvas* canvas = chart->chart()->canvas();
  const QPoint at = canvas->mapToGlobal(QPoint(canvas->width() / 2, canvas->height() / 3));
  ASSERT_TRUE(test::xdotool({QStringLiteral("windowraise"), QString::number(canvas->window()->winId())}));
  ASSERT_TRUE(xdotoolBeside({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                             QString::number(at.y()), QStringLiteral("mousedown"), QStringLiteral("1"),
                             QStringLiteral("sleep"), QStringLiteral("0.6"), QStringLiteral("mousemove_relative"),
                             QStringLiteral("--sync"), QStringLiteral("12"), QStringLiteral("0")}));
  ASSERT_TRUE(waitUntil([&] { return canvas->target().has_value() && canvas->target()->item >= 0; }));
  const int held = canvas->target()->item;
  ASSERT_LT(held, int(weeks->size()));
  EXPECT_EQ(canvas->target()->label.text.text(), weeks->at(std::size_t(held)).label);
  EXPECT_GT(held, 0);
  EXPECT_LT(held, int(weeks->size()) - 1) << "the middle of the chart holds a middle week";
  ASSERT_TRUE(xdotoolBeside({QStringLiteral("mouseup"), QStringLiteral("1")}));
  ASSERT_TRUE(waitUntil([&] { return !canvas->target().has_value(); }, 5000)) << "gone a second after release";

  // The rise table's "查看更多": its full page, 20 rows handed over and page 2
  // asked at once.
  reveal(hsg->scrollArea(), ranks);
  ui::CustomTabBar* rankBar = ranks->tabBar()->tabBar();
  ASSERT_TRUE(click(rankBar, rankBar->tabRect(1).center()));
  ASSERT_TRUE(waitUntil([&] { return ranks->tabController()->index() == 1; }));
  module::market::hsg::RankTable* rise = ranks->page(1)->table();
  ASSERT_TRUE(waitUntil([&] { return rise && rise->rowCount() == 10; }, 15000));
  auto* more = rise->findChild<QWidget*>(QStringLiteral("rankTableFooter"));
  ASSERT_NE(more, nullptr);
  reveal(hsg->scrollArea(), more);
  MainWindowApp::sim().clearRequests();
  ASSERT_TRUE(click(more, more->rect().center()));
  module::main2::market::ChangeRateRankPage* full = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (full = shownPage<module::main2::market::ChangeRateRankPage>()) != nullptr; }));
  EXPECT_EQ(full->title(), QStringLiteral("南向涨幅榜"));
  ASSERT_TRUE(waitUntil([&] { return full->table()->rowCount() == 40; }, 15000));
  const QList<Json> pages = bodies(kSouthRise);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0].value("pageNum", 0), 2);
  EXPECT_EQ(pages[0].value("sortField", std::string()), "changeRate");
  EXPECT_EQ(pages[0].value("sortType", -1), 1);
  EXPECT_TRUE(waitUntil([&] { return onTop(full->table()); }));
  ASSERT_TRUE(waitUntil([&] {
    controller::AppController::instance()->pop2Root();
    return onTop(host);
  }, 10000));

  // "美股": the US tab with its China-concept list; the server holds the
  // China-concept ranking while the market page is on screen, not while it
  // is hidden.
  ASSERT_TRUE(click(view->tabBar(), view->tabBar()->tabRect(2).center()));
  ASSERT_TRUE(waitUntil([&] { return view->tabController()->index() == 2; }));
  auto* us = qobject_cast<module::main2::market::USMarket*>(view->tabView()->page(2));
  ASSERT_NE(us, nullptr);
  ASSERT_TRUE(waitUntil([&] { return us->chinaConcept()->rows()->rowCount() == 10; }, 20000));
  EXPECT_TRUE(us->chinaConcept()->rows()->rowAt(0).symbol().endsWith(u".us", Qt::CaseInsensitive));
  ASSERT_TRUE(waitUntil(serverHoldsChinaConceptRanking, 15000));
  host->hide();
  ASSERT_TRUE(waitUntil([&] { return !serverHoldsChinaConceptRanking(); }, 15000));
  host->show();
  host->raise();
  ASSERT_TRUE(waitUntil(serverHoldsChinaConceptRanking, 15000));

  // The warrant and CBBC statistics through the controller: the share of
  // the market's turnover and the ranking's rows.
  async::spawn(controller::AppController::instance()->push(QStringLiteral("/main2/derivative")));
  module::main2::market::DerivativePage* derivatives = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (derivatives = shownPage<module::main2::market::DerivativePage>()) != nullptr; }));
  ASSERT_TRUE(waitUntil([&] { return derivatives->rankList()->rowCount() > 0; }, 20000));
  EXPECT_TRUE(waitUntil([&] { return onTop(derivatives->statistics()); }));
  EXPECT_TRUE(derivatives->model().getState(quote::WarrantStatisticsType::ALL).has_value());
  controller::AppController::instance()->pop2Root();

  // The A/H premium page: a page of 20 pairs, by premium, highest first.
  async::spawn(controller::AppController::instance()->push(QStringLiteral("/main2/ah_premium")));
  module::main2::market::AHPage* ah = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (ah = shownPage<module::main2::market::AHPage>()) != nullptr; }));
  ASSERT_TRUE(waitUntil([&] { return ah->shownRows() == 20; }, 20000));
  const auto& pairs = ah->model().rows();
  EXPECT_GE(pairs.front().ahPremiumRate, pairs.back().ahPremiumRate);
  EXPECT_EQ(ah->headerSort(0), table::ColumnSortType::DESC);
  EXPECT_TRUE(waitUntil([&] { return onTop(ah->table()); }));
}

}  // namespace
