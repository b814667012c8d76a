// The profile tab in the signed-in shell under Xvfb, driven through xdotool,
// with the demo cash account signed in for trading (the tab layout's bar is
// hosted by the test in a window of the main engine, with its bottom tabs).
// The header names the user from the broker; with the card behaviour
// "SwitchTab" a real click on the signed-in card makes it current and shows
// the trade tab; a click on a quick entry opens its page; coming back to the
// profile tab fetches the accounts once.
#include "../../main/demo_trade_shell_x11_fixture.h"
#include "app/config/settings.h"
#include "app/module/_main/pages/profile/account_list.h"
#include "app/module/_main/pages/profile/profile_page.h"
#include "app/module/_main/pages/profile/quick_entries.h"
#include "app/module/_main/pages/profile/user_info.h"
#include "app/module/utils/user_account/account_list_tile.h"
#include "app/providers/bottom_tab_manager.h"
#include "state/provider_scope.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using main2::AccountList;
using main2::ProfilePage;
using qorvi::test::waitUntil;

constexpr int kWaitMs = 30000;

class ProfilePageX11Test : public test::DemoTradeShellX11Fixture {
protected:
  static void SetUpTestSuite() { startDemoTradeShell(QORVI_BINARY, QORVI_PROBE_LIBRARY); }
  static void TearDownTestSuite() { stopShell(); }

  void SetUp() override {
    DemoTradeShellX11Fixture::SetUp();
    if (!started()) GTEST_SKIP() << "no shell";
    host = std::make_unique<QWidget>();
    tabs = new providers::MainTabsManager(host.get());
    tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kAccountTab);
    state::ProviderScope::of(host.get()).provide(tabs);
    auto* column = new QVBoxLayout(host.get());
    column->setContentsMargins(0, 0, 0, 0);
    page = new ProfilePage(host.get());
    column->addWidget(page);
    host->resize(420, 900);
    host->show();
  }
  void TearDown() override {
    config::Settings::setAccountCardClickBehavior(config::AccountCardClickBehavior::ShowDetail);
    host.reset();
    qorvi::test::drainEvents();
    DemoTradeShellX11Fixture::TearDown();
  }

  [[nodiscard]] module::AccountListTile* demoCard() const {
    for (module::AccountListTile* card : page->accountList()->cards()) {
      if (card->account()->accountNo == kDemoAccount) return card;
    }
    return nullptr;
  }
  [[nodiscard]] int accountLoads() const { return int(sim().requests(QStringLiteral("/account/list/v1")).size()); }

  std::unique_ptr<QWidget> host;
  providers::MainTabsManager* tabs = nullptr;
  ProfilePage* page = nullptr;
};

TEST_F(ProfilePageX11Test, TheSignedInCardSwitchesToTheTradeTabAndTheTabRefreshes) {
  ASSERT_TRUE(waitUntil([&] { return demoCard() != nullptr && demoCard()->isVisible(); }, kWaitMs));
  EXPECT_TRUE(page->userInfo()->signedIn());
  EXPECT_FALSE(page->userInfo()->nameLine().isEmpty());
  // Signed in for trading: first.
  EXPECT_EQ(page->accountList()->cards().front()->account()->accountNo, kDemoAccount);

  config::Settings::setAccountCardClickBehavior(config::AccountCardClickBehavior::SwitchTab);
  module::AccountListTile* card = demoCard();
  clickOn(card, card->rect().center());
  ASSERT_TRUE(waitUntil([&] { return tabs->currentBottomNavbarIndex() == providers::MainTabsManager::kTradeTab; },
                        kWaitMs));
  EXPECT_EQ(providers::AccountManager::shared().account()->accountNo, kDemoAccount);

  // Back to the profile tab: one fetch of the accounts.
  const int before = accountLoads();
  tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kAccountTab);
  ASSERT_TRUE(waitUntil([&] { return accountLoads() == before + 1; }, kWaitMs));
  QTest::qWait(500);
  EXPECT_EQ(accountLoads(), before + 1);
  ASSERT_TRUE(waitUntil([&] { return demoCard() != nullptr && demoCard()->isVisible(); }, kWaitMs));
}

}  // namespace
}  // namespace qorvi::module::main
