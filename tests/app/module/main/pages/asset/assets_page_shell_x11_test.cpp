// The assets page in the signed-in shell (shell_x11_fixture.h) with a demo
// cash account signed in for trading, driven through xdotool: the side
// bar's "asset" shows the page with the account's money; a click on the
// my-account card's eye masks that card only, a second shows it again; a
// click on the "今日订单" tile opens the order window (a real child) on
// today's orders.
#include "../../demo_trade_shell_x11_fixture.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/asset/account_profile.h"
#include "app/module/main/pages/asset/account_profile_card.h"
#include "app/module/main/pages/asset/asset_card_actions.h"
#include "app/module/main/pages/asset/asset_function_page.h"
#include "app/module/main/pages/asset/assert_equivalence.h"
#include "app/module/main/pages/asset/mine_account_card.h"
#include "app/module/main/pages/asset/mine_profile.h"
#include "app/module/main/pages/asset/mine_profile_container.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_manager_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/trade_manager.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using providers::TradeManager;
using qorvi::test::waitUntil;
using window::WindowManager;

constexpr int kWaitMs = 30000;

class AssetsPageShellX11Test : public test::DemoTradeShellX11Fixture {
protected:
  static void SetUpTestSuite() { startDemoTradeShell(QORVI_BINARY, QORVI_PROBE_LIBRARY); }
  static void TearDownTestSuite() { stopShell(); }

  static MineProfile* page() {
    auto* container = view().findChild<MineProfileContainer*>();
    return container ? container->page() : nullptr;
  }
  static void openAssetsPage() {
    auto* sideBar = view().findChild<SideBarContainer*>();
    ASSERT_NE(sideBar, nullptr);
    const int index = static_cast<int>(main_layout::MainLayoutNavigator::kBarKeys.indexOf(QStringLiteral("asset")));
    clickOn(&sideBar->tabs(), sideBar->tabs().tabRect(index).center());
    ASSERT_TRUE(waitUntil([] { return page() != nullptr && page()->isVisible() && page()->accountProfile(); }, kWaitMs));
    EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("asset"));
  }
};

TEST_F(AssetsPageShellX11Test, AnEyeMasksOnlyItsCardAndTodaysOrdersOpensTheOrderWindow) {
  openAssetsPage();
  MineProfile* p = page();
  ASSERT_NE(p, nullptr);
  AssertEquivalence* left = p->accountCard()->equivalence();
  AccountProfileCard* centre = p->accountProfile()->profileCard();
  ASSERT_TRUE(waitUntil([&] { return left->shownRows()[0].value != QStringLiteral("0.00"); }, kWaitMs));
  const QString buyingPower = left->shownRows()[0].value;
  const QString centreCash = centre->shownItems()[1].value;
  EXPECT_NE(buyingPower, QStringLiteral("— —"));

  AmountsEyeToggle* eye = p->accountCard()->actions()->eye();
  ASSERT_TRUE(eye->isVisible());
  clickOn(eye, eye->rect().center());
  ASSERT_TRUE(waitUntil([&] { return left->shownRows()[0].value == QStringLiteral("* * * *"); }, 5000));
  EXPECT_EQ(centre->shownItems()[1].value, centreCash);
  clickOn(eye, eye->rect().center());
  ASSERT_TRUE(waitUntil([&] { return left->shownRows()[0].value == buyingPower; }, 5000));

  // "今日订单", the eleventh tile.
  AssetFunctionPage* grid = p->accountProfile()->functions()->page();
  ASSERT_EQ(grid->shownTitle(10), QStringLiteral("今日订单"));
  clickOn(grid, grid->cellRect(10).center().toPoint());
  ASSERT_TRUE(waitUntil(
      [] {
        return window::wtest::await(WindowManager::instance().windowIdFor(tables::TradeOrderManagerWindow::kType))
            .has_value();
      },
      60000));
  EXPECT_TRUE(qorvi::test::MainWindowApp::closeSubWindows());
}

}  // namespace
}  // namespace qorvi::module::main
