// A user on the trade page's lower half in a real 650 × 500 window under
// Xvfb, driving it with xdotool: the positions tab lists the account's
// holdings, the orders tab loads today's orders from the simulated broker, and
// a click on the order book's first tab brings the book back.
#include "trade_page_sim_fixture.h"

#include "app/module/_main/pages/trade/trade_page_handicap.h"
#include "app/module/_main/pages/trade/trade_page_tabbar.h"
#include "app/module/utils/trade/table/trade_list.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QTest>

namespace qorvi::module::main2::trade {
namespace {

using TradePageLowerX11 = TradePageSimFixture;

bool clickLower(const QWidget* widget, QPointF local) { return qorvi::test::clickWidget(widget, local.toPoint()); }

TEST_F(TradePageLowerX11, TheTabsAsAUserClicksThem) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
  if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
  for (const char* code : {"00700", "00005"}) {
    sim::TradeBook::Holding h;
    h.assetCode = QString::fromLatin1(code) + QStringLiteral(".HK");
    h.stockCode = QString::fromLatin1(code);
    h.stockName = QStringLiteral("演示") + QString::fromLatin1(code);
    h.qty = 500;
    h.avgPrice = 300;
    h.close = 320;
    book->setHolding(kLifeAccount, h);
  }
  TradePageArguments a;
  a.assetId = QStringLiteral("00700.HK");
  auto page = open(a, laterClock());
  page->activateWindow();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->isVisible(); }, 5000));
  QTest::qWait(300);

  // The bar sits in the list; scroll it into view as a user would.
  ui::SliverScrollView* list = page->scrollList();
  list->jumpTo(list->maxOffset());
  QTest::qWait(200);
  ui::CustomTabBar* bar = page->tabs()->tabBar();
  ASSERT_TRUE(bar->isVisible());

  ASSERT_TRUE(clickLower(bar, bar->tabRect(1).center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->currentTab() == 1; }, 5000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits(sim::kMainAssetPath) > 0; }, 5000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->tabs()->positions()->table()->params().rows.size() == 2; }, 5000));
  EXPECT_EQ(page->tabs()->content(), static_cast<QWidget*>(page->tabs()->positions()));
  EXPECT_EQ(bar->options().tabs.value(1), QStringLiteral("持仓(2)"));
  EXPECT_EQ(page->tabs()->headerHeight(), 30);

  list->jumpTo(list->maxOffset());
  QTest::qWait(200);
  ASSERT_TRUE(clickLower(bar, bar->tabRect(2).center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->currentTab() == 2; }, 5000));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits(sim::kLoadOrderPath) > 0; }, 5000));
  EXPECT_EQ(page->tabs()->content(), static_cast<QWidget*>(page->tabs()->orders()));
  EXPECT_EQ(bar->options().tabs.value(2), QStringLiteral("订单(0/0)"));
  EXPECT_TRUE(page->tabs()->orders()->isShowingEmpty());

  list->jumpTo(list->maxOffset());
  QTest::qWait(200);
  ASSERT_TRUE(clickLower(bar, bar->tabRect(0).center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->currentTab() == 0; }, 5000));
  EXPECT_EQ(page->tabs()->content(), static_cast<QWidget*>(page->tabs()->handicap()));
  // Delayed quotes here: the book's empty state, no table header.
  EXPECT_TRUE(page->tabs()->handicap()->showsEmpty());
  EXPECT_EQ(page->tabs()->headerHeight(), 0);
}

}  // namespace
}  // namespace qorvi::module::main2::trade
