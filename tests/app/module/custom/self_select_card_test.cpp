// The self-select card on a real canvas with the simulated broker's watchlist
// (the demo seed: stocks in the default groups, two funds, the custom groups
// "科技" and "观察"): what a tap or double tap publishes to the link group,
// how a security from the group is revealed, what is stored with the layout
// and when, the tab and group a saved card opens on, the registry's twelve
// types, and the card painted in both themes.
#include "self_select_card_fixture.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/utils/watchlist/left_list/recently_viewed.h"
#include "app/module/utils/watchlist/left_list/self_stock_page.h"
#include "app/module/utils/watchlist/lists/watch_stocks_list.h"
#include "app/module/utils/watchlist/lists/watchlist_rows_model.h"
#include "app/module/utils/watchlist/lists/watchlist_tab.h"
#include "app/providers/recently/recently_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "card_fixture.h"
#include "ccview/cc_link_manager.h"
#include "security_card_canvas.h"
#include "support/painted_texts.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace self_select_card_test {

using test::SelfSelectCardSim;
using watchlist::SelfStockController;
using watchlist::WatchlistManager;

const QString kFund = test::kSelfSelectFund;

TEST_F(SelfSelectCardSim, ATappedStockGoesToTheGroupOnceAndAFundOnlyToTheList) {
  make();
  ASSERT_NE(card(), nullptr);
  countWrites();
  ASSERT_TRUE(allStocksShown());
  watchlist::WatchStocksListBody* body = listBody(watchlist::kAllGroupId);
  const QString row1 = body->rows().symbolAt(1);
  const QPoint at = body->view()->rowRect(1).center().toPoint();
  // A click, then a double click on the same row: one publication.
  QTest::mouseClick(body->view()->viewport(), Qt::LeftButton, {}, at);
  watchlist::test::settle(100);
  QTest::mouseDClick(body->view()->viewport(), Qt::LeftButton, {}, at);
  watchlist::test::settle(200);
  EXPECT_EQ(peer->received, QStringList{row1});
  EXPECT_EQ(vm().selectedSymbol(), row1);
  EXPECT_EQ(vm().selfStockVm().selectSymbol(), row1);
  ASSERT_NE(card()->currentEvent(ccview::CCLinkEventType::symbol), nullptr);

  // A fund is selected in the list but never published.
  vm().selfStockVm().onStockTap(card()->body(), kFund);
  EXPECT_EQ(vm().selfStockVm().selectSymbol(), kFund);
  EXPECT_EQ(peer->received, QStringList{row1});
  EXPECT_EQ(card()->currentEvent(ccview::CCLinkEventType::symbol), nullptr);
  // A keyboard move selects without a widget: the card's body publishes.
  vm().selfStockVm().onStockTap(nullptr, QStringLiteral("AAPL.us"), false);
  EXPECT_EQ(peer->received, (QStringList{row1, QStringLiteral("AAPL.us")}));
  EXPECT_EQ(writes(), 0) << "selections are not stored";
}

TEST_F(SelfSelectCardSim, ALinkedSecurityIsRevealedWhereItLives) {
  make();
  ASSERT_NE(card(), nullptr);
  ASSERT_NE(vm().titleBarTabController(), nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm().selfStockVm().groupTabController() != nullptr; }, 8000));

  // Not in the watchlist: "最近浏览", stocks, and recorded as viewed.
  const QString outside = QStringLiteral("02318.hk");
  ASSERT_FALSE(WatchlistManager::shared().containAsset(outside));
  publishFromPeer(outside);
  EXPECT_EQ(vm().titleBarTabController()->index(), 1);
  EXPECT_EQ(vm().selfStockVm().topTabController()->index(), 1);
  EXPECT_EQ(providers::RecentlyManager::shared().stocks().value(0), outside);
  EXPECT_EQ(vm().selfStockVm().selectSymbol(), outside);
  EXPECT_EQ(stored().currentTabIndex, 1) << "the title tab's move is stored";
  ASSERT_NE(vm().selfStockVm().recentlyTabController(), nullptr);
  EXPECT_EQ(vm().selfStockVm().recentlyTabController()->index(), 0);

  // A fund of the watchlist: back to "自选", the fund group, its row shown.
  publishFromPeer(kFund);
  EXPECT_EQ(vm().titleBarTabController()->index(), 0);
  EXPECT_EQ(vm().selfStockVm().topTabController()->index(), 0);
  EXPECT_EQ(vm().selfStockVm().groupTabController()->index(), groupIndex(watchlist::kFundGroupId));
  EXPECT_EQ(stored().currentGroupId, watchlist::kFundGroupId);
  EXPECT_EQ(providers::RecentlyManager::shared().funds().value(0), kFund);
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    auto* body = listBody(watchlist::kFundGroupId);
    return body && body->view()->selectedRow() >= 0 &&
           body->rows().symbolAt(body->view()->selectedRow()).compare(kFund, Qt::CaseInsensitive) == 0;
  }, 8000)) << "the fund's row is marked in its group";

  // A stock of the watchlist: the all-stocks group.
  publishFromPeer(QStringLiteral("AAPL.us"));
  EXPECT_EQ(vm().selfStockVm().groupTabController()->index(), groupIndex(watchlist::kAllGroupId));

  // The selected security again: nothing moves, nothing is stored.
  countWrites();
  vm().selfStockVm().switchToGroup(watchlist::kHkGroupId);
  watchlist::test::settle(100);
  const int hkIndex = vm().selfStockVm().groupTabController()->index();
  const int before = writes();
  publishFromPeer(QStringLiteral("AAPL.us"));
  EXPECT_EQ(vm().selfStockVm().groupTabController()->index(), hkIndex);
  EXPECT_EQ(writes(), before);
}

TEST_F(SelfSelectCardSim, ASavedCardOpensOnItsTabAndGroupAndStoresOnlyChanges) {
  struct Case {
    const char* name;
    SelfSelectCardData data;
    int topTab;
    int group;  // the group shown on the first tab
  };
  const std::vector<Case> cases = {
      {"second tab", SelfSelectCardData(1, std::nullopt, std::nullopt), 1, watchlist::kAllGroupId},
      {"custom group", SelfSelectCardData(0, true, 100), 0, 100},
      {"group gone", SelfSelectCardData(std::nullopt, std::nullopt, 999), 0, watchlist::kAllGroupId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make(c.data);
    ASSERT_NE(card(), nullptr);
    watchlist::test::settle(200);
    EXPECT_EQ(vm().titleBarTabController()->index(), c.topTab);
    EXPECT_EQ(vm().selfStockVm().topTabController()->index(), c.topTab);
    if (c.topTab == 1) {
      EXPECT_NE(card()->body()->findChild<watchlist::RecentlyViewedContainer*>(), nullptr) << "the recently viewed list shown";
    } else {
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return vm().selfStockVm().groupTabController() != nullptr; }, 8000));
      watchlist::test::settle(200);
      EXPECT_EQ(vm().selfStockVm().getCurrentGroupId(), c.group);
    }
    EXPECT_EQ(vm().selfStockVm().isTimeSharingHidden(), c.data.isTimeSharingHidden.value_or(false));
    EXPECT_TRUE(stored().equals(c.data)) << "opening stores nothing";
    delete canvas->canvas;
    canvas->canvas = nullptr;
    canvas->cards.clear();
    qorvi::test::drainEvents();
  }

  make();
  countWrites();
  // The mini-chart toggle: stored once per change.
  vm().selfStockVm().toggleTimeSharingHidden(card()->body());
  EXPECT_TRUE(vm().selfStockVm().isTimeSharingHidden());
  EXPECT_EQ(stored().isTimeSharingHidden, true);
  EXPECT_EQ(writes(), 1);
  vm()._changeTimeSharing(card()->body(), true);
  EXPECT_EQ(writes(), 1);
  // A title tab clicked: the list follows and the tab is stored; the same tab again stores nothing.
  ui::CustomTabBar* bar = card()->titleTabs();
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center().toPoint());
  watchlist::test::settle(400);
  EXPECT_EQ(vm().selfStockVm().topTabController()->index(), 1);
  EXPECT_EQ(stored().currentTabIndex, 1);
  EXPECT_EQ(writes(), 2);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center().toPoint());
  watchlist::test::settle(200);
  EXPECT_EQ(writes(), 2);
  // A group tab chosen is stored; the same group again is not.
  vm()._onGroupTabChange(100);
  vm()._onGroupTabChange(100);
  EXPECT_EQ(stored().currentGroupId, 100);
  EXPECT_EQ(writes(), 3);
}

TEST(SelfSelectCardType, StartUpRegistersTheCardWithItsLinkKinds) {
  initCCViews();
  const ccview::CCCardInfo* info = ccview::CCCardManager::shared().find(kSelfSelectCardType);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(bool(info->cardBuilder));
  const std::shared_ptr<ccview::CCCard> made = info->cardBuilder(info->defaultConfigBuilder(0, 0, 1));
  auto* self = dynamic_cast<SelfSelectCard*>(made.get());
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(self->publishTypes().size(), 1u);
  EXPECT_TRUE(self->publishTypes().contains(ccview::CCLinkEventType::symbol));
  EXPECT_EQ(self->listenTypes().size(), 1u);
  EXPECT_TRUE(self->listenTypes().contains(ccview::CCLinkEventType::symbol));
  EXPECT_EQ(self->currentEvent(ccview::CCLinkEventType::symbol), nullptr) << "nothing selected after a restart";
  made->dispose();
}

class SelfSelectCardRender : public SelfSelectCardSim, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    SelfSelectCardSim::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    SelfSelectCardSim::TearDown();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
};

TEST_P(SelfSelectCardRender, TheCardPaintsItsTabsAndTheWatchlistRows) {
  make();
  ASSERT_NE(card(), nullptr);
  ASSERT_TRUE(allStocksShown());
  watchlist::test::settle(400);
  const QImage image = canvas->host.grab().toImage();
  const theme::AppTheme& theme = theme::AppTheme::of(nullptr);
  const QColor bar = theme.styles().cardTitleBar.background;
  const QPoint titleAt = card()->titleTabs()->mapTo(&canvas->host, QPoint(card()->titleTabs()->width() - 4, 2));
  EXPECT_EQ(image.pixelColor(titleAt).rgb(), bar.rgb()) << "the title bar's ground";
  const QStringList titles = qorvi::test::textsOf(qorvi::test::paintedTexts(card()->titleTabs()));
  EXPECT_TRUE(titles.contains(QStringLiteral("自选")));
  EXPECT_TRUE(titles.contains(QStringLiteral("最近浏览")));
  EXPECT_EQ(card()->titleTabs()->selectedLabelColor().rgb(), theme.color().primaryText.rgb());
  // Row 0 on the list's ground, its name block inked at the row's own place.
  watchlist::WatchStocksListBody* list = listBody(watchlist::kAllGroupId);
  QWidget* viewport = list->view()->viewport();
  const QRect row0 = list->view()->rowRect(0).toRect().translated(viewport->mapTo(&canvas->host, QPoint()));
  const QColor ground = image.pixelColor(row0.right() - 2, row0.top() + 2);
  EXPECT_EQ(ground.lightness() > 128, GetParam()) << "the list's ground follows the theme";
  int ink = 0;
  for (int y = row0.top() + 4; y < row0.top() + 22; ++y) {
    for (int x = row0.left() + 12; x < row0.left() + 80; ++x) ink += image.pixelColor(x, y) != ground ? 1 : 0;
  }
  EXPECT_GT(ink, 40) << "the first row's name where the row is";
  const QString name = GetParam() ? QStringLiteral("self_select_card_light.png") : QStringLiteral("self_select_card_dark.png");
  (void)image.save(QDir::tempPath() + QLatin1Char('/') + name);
}

INSTANTIATE_TEST_SUITE_P(Themes, SelfSelectCardRender, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace self_select_card_test
}  // namespace qorvi::module::custom
