// The asset ring and the asset detail page in the signed-in shell under
// Xvfb, driven through xdotool with the demo cash account signed in for
// trading: the assets page's card ring hides its amounts with the card's
// eye; the detail page opened by its route switches the ring to the
// currency view and the title's pop-up switches the account to US dollars.
#include "../../main/demo_trade_shell_x11_fixture.h"
#include "app/core/controller/app_controller.h"
#include "app/module/_main/pages/trade/trade_asset_detail_page.h"
#include "app/module/main/pages/asset/account_profile.h"
#include "app/module/main/pages/asset/asset_card_actions.h"
#include "app/module/main/pages/asset/assert_over_view.h"
#include "app/module/main/pages/asset/mine_profile.h"
#include "app/module/main/pages/asset/mine_profile_container.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/utils/trade/assets/fan_shape_detail_widget.h"
#include "app/providers/account_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/overlay/overlay_popup.h"
#include "async/spawn.h"

#include <QTest>
#include <gtest/gtest.h>
#include <utility>

namespace qorvi::module::main {
namespace {

using providers::TradeManager;
using qorvi::test::waitUntil;

constexpr int kWaitMs = 30000;

class TradeAssetDetailX11Test : public test::DemoTradeShellX11Fixture {
protected:
  static void SetUpTestSuite() { startDemoTradeShell(QORVI_BINARY, QORVI_PROBE_LIBRARY); }
  static void TearDownTestSuite() { stopShell(); }

  static MineProfile* assetsPage() {
    auto* container = view().findChild<MineProfileContainer*>();
    return container ? container->page() : nullptr;
  }
  static main2::TradeAssetDetailPage* detailPage() {
    for (auto* p : view().findChildren<main2::TradeAssetDetailPage*>()) {
      if (p->isVisible()) return p;
    }
    return nullptr;
  }
  static QWidget* visibleNamed(const char* name) {
    for (QWidget* w : view().findChildren<QWidget*>(QString::fromLatin1(name))) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
};

TEST_F(TradeAssetDetailX11Test, TheCardsRingHidesWithTheEyeAndTheDetailPageSwitchesViewAndCurrency) {
  auto* sideBar = view().findChild<SideBarContainer*>();
  ASSERT_NE(sideBar, nullptr);
  const int index = static_cast<int>(main_layout::MainLayoutNavigator::kBarKeys.indexOf(QStringLiteral("asset")));
  clickOn(&sideBar->tabs(), sideBar->tabs().tabRect(index).center());
  ASSERT_TRUE(waitUntil([] { return assetsPage() && assetsPage()->isVisible() && assetsPage()->accountProfile(); },
                        kWaitMs));
  AccountProfile* profile = assetsPage()->accountProfile();
  trade::FanShapeDetailWidget* cardRing = profile->overView()->chart();
  ASSERT_TRUE(waitUntil([&] { return !cardRing->totalText().isEmpty() && cardRing->totalText() != u"0.00"; }, kWaitMs));
  EXPECT_EQ(cardRing->width(), 264);
  const QString total = cardRing->totalText();
  AmountsEyeToggle* eye = profile->actions()->eye();
  clickOn(eye, eye->rect().center());
  ASSERT_TRUE(waitUntil([&] { return cardRing->totalText() == u"* * * *"; }, 5000));
  for (const auto& item : cardRing->legend()) EXPECT_EQ(item.value, QStringLiteral("* * * *"));
  clickOn(eye, eye->rect().center());
  ASSERT_TRUE(waitUntil([&] { return cardRing->totalText() == total; }, 5000));

  async::spawn([]() -> QCoro::Task<void> {
    (void)co_await controller::AppController::instance()->push(QStringLiteral("/main2/trade_asset_detail"));
  }());
  ASSERT_TRUE(waitUntil([] { return detailPage() != nullptr; }, kWaitMs));
  main2::TradeAssetDetailPage* page = detailPage();
  trade::FanShapeDetailWidget* ring = page->fanShape();
  ASSERT_TRUE(waitUntil([&] { return ring->isVisible() && !ring->showsUnlock(); }, kWaitMs));
  // The page slides in: click once it has come to rest.
  QPoint at = ring->mapToGlobal(QPoint());
  ASSERT_TRUE(waitUntil([&] {
    QTest::qWait(100);
    const QPoint now = ring->mapToGlobal(QPoint());
    return std::exchange(at, now) == now;
  }, 5000));
  finance::SwitchButton_AssetDetail* toggle = ring->switchButton();
  clickOn(toggle, toggle->optionRect(1).center());
  ASSERT_TRUE(waitUntil([&] { return ring->view() == trade::FanShapeView::currency; }, 5000));
  ASSERT_FALSE(ring->legend().empty());
  EXPECT_EQ(ring->legend().front().title, QStringLiteral("USD"));

  overlay::OverlayPopup* popup = page->currencyPopup();
  clickOn(popup, popup->rect().center());
  QWidget* lines = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (lines = visibleNamed("assetDetailCurrencyLines")) != nullptr; }, 5000));
  // HKD, CNY, USD: the last line.
  clickOn(lines, QPoint(lines->width() / 2, lines->height() - 6));
  ASSERT_TRUE(waitUntil([&] { return page->totalTitle() == QStringLiteral("等值总资产(USD)"); }, kWaitMs));
  EXPECT_TRUE(waitUntil([&] { return ring->totalTitle() == QStringLiteral("等值总资产(USD)"); }, 5000));
  EXPECT_EQ(ring->view(), trade::FanShapeView::currency) << "the view survives the rebuild";
  window::wtest::await(TradeManager::shared().switchMainCurrency(core::CurrencyType::HKD));
}

}  // namespace
}  // namespace qorvi::module::main
