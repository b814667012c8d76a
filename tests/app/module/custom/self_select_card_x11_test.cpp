// The self-select card in a real window under Xvfb with the simulated
// broker's watchlist, driven through xdotool: a click on a stock row reaches
// the card's link group, a click on "最近浏览" switches the list and is stored
// with the layout, a click back on "自选" shows the watchlist again.
#include "self_select_card_fixture.h"
#include "app/module/utils/watchlist/left_list/recently_viewed.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/table/grid_view.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace self_select_card_x11_test {

class SelfSelectCardX11 : public test::SelfSelectCardSim {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    SelfSelectCardSim::SetUp();
    // Only the card's window on the screen: the pointer lands where it aims.
    window.hide();
  }
  void TearDown() override {
    if (sim) SelfSelectCardSim::TearDown();
  }
};

TEST_F(SelfSelectCardX11, ARowClickedLinksTheGroupAndTheTitleTabsSwitchTheList) {
  make();
  ASSERT_NE(card(), nullptr);
  ASSERT_TRUE(allStocksShown());
  watchlist::test::settle(300);
  watchlist::WatchStocksListBody* body = listBody(watchlist::kAllGroupId);
  const QString row2 = body->rows().symbolAt(2);
  // The first click brings the card (behind the peer) to the front, the second picks the row.
  const QPoint at = body->view()->rowRect(2).center().toPoint();
  ASSERT_TRUE(qorvi::test::clickWidget(body->view()->viewport(), at));
  watchlist::test::settle(400);
  EXPECT_TRUE(peer->received.isEmpty()) << "a click on a card in the back only brings it forward";
  ASSERT_TRUE(qorvi::test::clickWidget(body->view()->viewport(), at));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return peer->received == QStringList{row2}; }, 5000))
      << peer->received.join(QLatin1Char(',')).toStdString();
  EXPECT_EQ(body->view()->selectedRow(), 2);

  ui::CustomTabBar* tabs = card()->titleTabs();
  ASSERT_TRUE(qorvi::test::clickWidget(tabs, tabs->tabRect(1).center().toPoint()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm().selfStockVm().topTabController()->index() == 1; }, 5000));
  EXPECT_TRUE(qorvi::test::waitUntil(
      [&] {
        auto* recent = card()->body()->findChild<watchlist::RecentlyViewedContainer*>();
        return recent && recent->isVisible();
      },
      5000));
  EXPECT_EQ(stored().currentTabIndex, 1);
  ASSERT_TRUE(qorvi::test::clickWidget(tabs, tabs->tabRect(0).center().toPoint()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm().selfStockVm().topTabController()->index() == 0; }, 5000));
  EXPECT_EQ(stored().currentTabIndex, 0);
  EXPECT_EQ(peer->received, QStringList{row2}) << "switching tabs publishes nothing";
}

}  // namespace self_select_card_x11_test
}  // namespace qorvi::module::custom
