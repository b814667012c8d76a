// The US ranking and the US ETF list in the real main window under Xvfb,
// signed in against the simulated broker over TLS, driven by real input
// through xdotool: the wheel scrolls the ranking and only the pages around
// the rows on screen load, at most four region loads a second; a click on
// "分类" then "债券型" asks for the bond ETFs once.
#include "app/core/controller/app_controller.h"
#include "app/module/quotes/pages/stock_ranking/stock_ranking.h"
#include "app/module/quotes/pages/us_etf/us_etf_list.h"
#include "app/widgets/overlay/dropdown_overlay.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/table/grid_view.h"
#include "async/spawn.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <utility>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::quotes::EtfOption;
using module::quotes::StockRanking;
using module::quotes::StockRankingContent;
using module::quotes::USEtfList;
using test::MainWindowApp;
using test::waitUntil;

class USListsX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_PROBE_LIBRARY);
    if (started) started = MainWindowApp::signIn();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }
  // Waits until `widget` stops moving (the page slides in).
  static void settle(const QWidget* widget) {
    QPoint was = widget->mapToGlobal(QPoint());
    ASSERT_TRUE(waitUntil([&] {
      QTest::qWait(150);
      const QPoint now = widget->mapToGlobal(QPoint());
      return std::exchange(was, now) == now;
    }));
  }
  static inline bool started = false;
};

TEST_F(USListsX11Test, TheWheelLoadsOnlyTheRegionOnScreen) {
  const QString path = QStringLiteral("/v1/rank/stock");
  async::spawn(controller::AppController::instance()->push(
      QStringLiteral("/quotes/stock-ranking"),
      controller::RouteArguments(QVariantMap{{QStringLiteral("title"), QStringLiteral("热门股票")},
                                             {QStringLiteral("defaultPhase"), QStringLiteral("afterMarket")}})));
  StockRanking* page = nullptr;
  StockRankingContent* list = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    page = MainWindowApp::view().findChild<StockRanking*>();
    list = page ? page->currentList() : nullptr;
    return list && list->isVisible() && list->rows().size() > 100 && list->pagesInFlight().isEmpty();
  }, 30000));
  EXPECT_EQ(page->tabController()->index(), 2);
  settle(list);
  EXPECT_EQ(MainWindowApp::sim().requests(path).last().json().value_or(Json())["sessionId"], -2);
  const int size = list->pageSize();
  const int before = static_cast<int>(MainWindowApp::sim().requests(path).size());
  const int loadsBefore = list->regionLoads();

  const QPoint at = list->view()->viewport()->mapToGlobal(list->view()->viewport()->rect().center());
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                             QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("25"),
                             QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("5")}));
  ASSERT_TRUE(waitUntil([&] { return list->view()->verticalOffset() > 0; }));
  QTest::qWait(600);
  ASSERT_TRUE(waitUntil([&] { return list->pagesInFlight().isEmpty(); }));
  const double seconds = clock.elapsed() / 1000.0;
  const int loads = list->regionLoads() - loadsBefore;
  EXPECT_GE(loads, 1);
  EXPECT_LE(loads, 4 * seconds + 1) << loads << " region loads in " << seconds << " s";

  // Every page asked lies around some rows that were on screen, and none
  // beyond the rows the wheel reached.
  const auto visible = list->visibleRows();
  ASSERT_TRUE(visible);
  const int lastIndex = (visible->second + 2 * size) / size;
  const auto all = MainWindowApp::sim().requests(path);
  EXPECT_GT(all.size(), before);
  int highest = 0;
  for (qsizetype i = before; i < all.size(); ++i) {
    const Json body = all[i].json().value_or(Json());
    highest = std::max(highest, body["pageNum"].get<int>());
    EXPECT_EQ(body["sessionId"], -2);
  }
  EXPECT_GT(highest, 1);
  EXPECT_LE(highest, lastIndex + 1);
  // The rows on screen are loaded.
  for (int r = visible->first; r <= visible->second; ++r) EXPECT_TRUE(list->rows()[std::size_t(r)]) << r;
}

TEST_F(USListsX11Test, ACategoryPillAsksForItsTypeOnce) {
  const QString path = QStringLiteral("/v1/etf/list");
  async::spawn(controller::AppController::instance()->push(QStringLiteral("/quotes/us-etf")));
  USEtfList* list = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    list = MainWindowApp::view().findChild<USEtfList*>();
    return list && list->isVisible() && !list->rows().empty() && list->switcher();
  }, 30000));
  settle(list);
  ASSERT_TRUE(waitUntil([&] { return MainWindowApp::sim().requests(path).size() >= 1; }));
  EXPECT_TRUE(MainWindowApp::sim().requests(path).last().json().value_or(Json())["type"].is_null());
  QTest::qWait(300);
  const int before = static_cast<int>(MainWindowApp::sim().requests(path).size());
  auto* sw = list->switcher();
  ASSERT_TRUE(test::clickWidget(sw, sw->buttonRect(EtfOption::category).center()));
  ASSERT_TRUE(waitUntil([&] { return sw->isOpen() && sw->dropdown()->isShown(); }));
  QTest::qWait(400);  // the drop-down slides down
  // "全部", "区域型", "美股大盘指数型", "大宗商品型", "债券型", …
  ASSERT_TRUE(test::clickWidget(sw, sw->pillRect(4).center()));
  ASSERT_TRUE(waitUntil([&] { return static_cast<int>(MainWindowApp::sim().requests(path).size()) > before; }));
  QTest::qWait(400);
  const auto all = MainWindowApp::sim().requests(path);
  EXPECT_EQ(all.size(), before + 1);
  EXPECT_EQ(all.last().json().value_or(Json())["type"], 3);
  EXPECT_FALSE(sw->isOpen());
  EXPECT_EQ(sw->label(EtfOption::category), QStringLiteral("债券型"));
  ASSERT_TRUE(waitUntil([&] { return !list->rows().empty(); }));
}

}  // namespace
