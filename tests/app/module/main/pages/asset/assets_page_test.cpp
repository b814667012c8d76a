// The assets page frame over the shared account and trading state: the
// parts by account state, the fold, the two independent eyes, the app
// action on the order area, the account-opening page's bottom area, the
// company-data hot key by security kind, and an update that leaves the
// positions and orders as they are.
#include "app/module/main/pages/asset/account_profile.h"
#include "app/module/main/pages/asset/account_profile_card.h"
#include "app/module/main/pages/asset/asset_card_actions.h"
#include "app/module/main/pages/asset/assert_equivalence.h"
#include "app/module/main/pages/asset/mine_account_card.h"
#include "app/module/main/pages/asset/mine_profile.h"
#include "app/module/main/pages/asset/mine_profile_container.h"
#include "app/module/main/pages/asset/mine_profile_view_model.h"
#include "app/module/main/pages/asset/no_account_profile.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/module/utils/tables/common_card/common_card_view_model.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/layout/left_center_right_layout.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/stack/tab_controller.h"
#include "hot_keys/hot_key_widget.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>
#include <limits>

namespace qorvi::module::main {
namespace {

using providers::AccountManager;
using providers::AccountPtr;

AccountPtr account(const char* no, bool signedIn, const char* type = "1") {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = QString::fromLatin1(no);
  a->accountType = QString::fromLatin1(type);
  a->lastLoginTime = qorvi::test::now().toLocalTime();
  if (signedIn) a->updateSession(*a->lastLoginTime, QStringLiteral("s-") + a->accountNo);
  return a;
}

class AssetsPageTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    AccountManager::shared().resetForTesting();
    providers::TradeManager::shared().resetForTesting();
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  }
  void TearDown() override {
    hot_keys::HotKeysManager::setInstance(nullptr);
    AccountManager::shared().resetForTesting();
    providers::TradeManager::shared().resetForTesting();
  }
  static void useAccounts(const QList<AccountPtr>& list) {
    AccountManager::shared().updateAccountList(list);
    AccountManager::shared().updateCurrentAccount(list.isEmpty() ? nullptr : list.first());
  }
  static void giveAssets(const QString& accountNo, double buyingPower) {
    providers::TradeInfo info = providers::TradeInfo::newEmpty();
    info.mainAssets.purchasingPower = buyingPower;
    providers::TradeManager::shared()._setTradeInfoByAccountNo(accountNo, core::CurrencyType::HKD, info);
    providers::TradeManager::shared().notifyListeners();
  }
  hot_keys::test::FakeHotKeysPlatform platform;
  struct Page {
    Page() : page(model) {
      page.resize(1600, 900);
      page.show();
      test::drainEvents();
    }
    MineProfileViewModel model;
    MineProfile page;
  };
};

TEST_F(AssetsPageTest, WithoutAccountsTheOpeningPageShowsAloneAndTheArrowUnfoldsTheDetail) {
  Page p;
  EXPECT_TRUE(p.model.isRightFold());
  EXPECT_FALSE(p.page.frame()->options().showLeft);
  EXPECT_FALSE(p.page.frame()->options().showRight);
  EXPECT_FALSE(p.page.accountCard()->isVisible());
  ASSERT_NE(p.page.noAccountProfile(), nullptr);
  EXPECT_EQ(p.page.accountProfile(), nullptr);
  EXPECT_FALSE(p.page.detailPaneState().shown());
  QWidget* arrow = p.page.noAccountProfile()->foldIcon();
  QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
  test::drainEvents();
  EXPECT_FALSE(p.model.isRightFold());
  EXPECT_TRUE(p.page.frame()->options().showRight);
  EXPECT_TRUE(p.page.detailPaneState().shown());
  EXPECT_TRUE(p.page.noAccountProfile()->foldIcon()->expanded());
}

TEST_F(AssetsPageTest, TheOpeningPagesButtonsAndLinksGoWhereTheySay) {
  std::vector<NoAccountProfile::Control> pressed;
  NoAccountProfile::setActionForTesting([&](NoAccountProfile::Control c) { pressed.push_back(c); });
  Page p;
  NoAccountProfile* opening = p.page.noAccountProfile();
  ASSERT_NE(opening, nullptr);
  using Control = NoAccountProfile::Control;
  const Control controls[] = {Control::accountLogin, Control::createAccount, Control::progress, Control::guide};
  for (Control c : controls) {
    const QRectF box = opening->controlRect(c);
    EXPECT_TRUE(QRectF(opening->rect()).contains(box)) << int(c);
    QTest::mouseClick(opening, Qt::LeftButton, {}, box.center().toPoint());
  }
  EXPECT_EQ(pressed, std::vector<Control>(std::begin(controls), std::end(controls)));
  // The two buttons are 200 × 45, 20 apart.
  EXPECT_EQ(opening->controlRect(Control::accountLogin).size(), QSizeF(200, 45));
  EXPECT_EQ(opening->controlRect(Control::createAccount).left() - opening->controlRect(Control::accountLogin).right(), 20);
  NoAccountProfile::setActionForTesting({});
}

TEST_F(AssetsPageTest, AccountsWithoutASignedInOneShowDashesAndOnlyTheRefreshAndTheArrow) {
  useAccounts({account("80000001", false), account("80000002", false, "2")});
  Page p;
  EXPECT_FALSE(p.model.isRightFold());
  EXPECT_TRUE(p.page.frame()->options().showLeft);
  ASSERT_NE(p.page.accountProfile(), nullptr);
  AssetCardActions* left = p.page.accountCard()->actions();
  AssetCardActions* centre = p.page.accountProfile()->actions();
  EXPECT_FALSE(left->eye()->isVisible());
  EXPECT_TRUE(left->refreshButton()->isVisible());
  EXPECT_FALSE(centre->eye()->isVisible());
  EXPECT_FALSE(centre->refreshButton()->isVisible());
  EXPECT_TRUE(centre->foldIcon()->isVisible());
  for (const auto& r : p.page.accountCard()->equivalence()->shownRows()) EXPECT_EQ(r.value, QStringLiteral("— —"));
  for (const auto& i : p.page.accountProfile()->profileCard()->shownItems()) EXPECT_EQ(i.value, QStringLiteral("— —"));
}

TEST_F(AssetsPageTest, EachEyeMasksOnlyItsOwnCard) {
  const AccountPtr a = account("80000001", true);
  useAccounts({a});
  giveAssets(a->accountNo, 1000);
  Page p;
  AssertEquivalence* left = p.page.accountCard()->equivalence();
  AccountProfileCard* centre = p.page.accountProfile()->profileCard();
  ASSERT_TRUE(p.page.accountCard()->actions()->eye()->isVisible());
  EXPECT_EQ(left->shownRows()[0].value, QStringLiteral("1,000.00"));
  p.page.accountCard()->actions()->eye()->toggle();
  EXPECT_EQ(left->shownRows()[0].value, QStringLiteral("* * * *"));
  EXPECT_EQ(centre->shownItems()[0].value, QStringLiteral("1,000.00"));
  p.page.accountProfile()->actions()->eye()->toggle();
  p.page.accountCard()->actions()->eye()->toggle();
  EXPECT_EQ(left->shownRows()[0].value, QStringLiteral("1,000.00"));
  EXPECT_EQ(centre->shownItems()[0].value, QStringLiteral("* * * *"));
  EXPECT_TRUE(p.page.accountProfile()->cardModel().amountsHidden.value());
  EXPECT_FALSE(p.page.accountCard()->cardModel().amountsHidden.value());
}

TEST_F(AssetsPageTest, TheAppActionMovesTheAreaToTheGivenTabUnlessTodaysOrdersShow) {
  useAccounts({account("80000001", true)});
  Page p;
  ui::TabController* controller = p.model.controller();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->index(), 0);
  p.model.handleAction({{QStringLiteral("index"), QStringLiteral("1")}});
  EXPECT_EQ(controller->index(), 1);
  // Today's orders show: nothing moves.
  p.model.handleAction({{QStringLiteral("index"), 3}});
  EXPECT_EQ(controller->index(), 1);
  controller->setIndex(2);
  p.model.handleAction({{QStringLiteral("index"), 1.0}});
  EXPECT_EQ(controller->index(), 1);
  // Not a number: nothing moves, the page still updates.
  controller->setIndex(0);
  const int before = p.page.refreshes();
  p.model.handleAction({{QStringLiteral("index"), QStringLiteral("x")}});
  EXPECT_EQ(controller->index(), 0);
  EXPECT_EQ(p.page.refreshes(), before + 1);
}

TEST_F(AssetsPageTest, ATradingStateChangeRepaintsTheFiguresAndKeepsTheAreaBelow) {
  const AccountPtr a = account("80000001", true);
  useAccounts({a});
  giveAssets(a->accountNo, 10);
  Page p;
  tables::TradeOrderPosition* area = p.page.accountProfile()->orderPosition();
  AccountProfile* centre = p.page.accountProfile();
  giveAssets(a->accountNo, 20);
  EXPECT_EQ(p.page.accountProfile(), centre);
  EXPECT_EQ(p.page.accountProfile()->orderPosition(), area);
  EXPECT_EQ(p.page.accountCard()->equivalence()->shownRows()[0].value, QStringLiteral("20.00"));
  // Losing every account switches to the opening page.
  useAccounts({});
  test::drainEvents();
  EXPECT_EQ(p.page.accountProfile(), nullptr);
  ASSERT_NE(p.page.noAccountProfile(), nullptr);
  EXPECT_FALSE(p.page.frame()->options().showLeft);
}

TEST_F(AssetsPageTest, HotKeysListenOnlyWhileThePageIsOnScreen) {
  useAccounts({account("80000001", true)});
  QWidget window;
  window.resize(1600, 900);
  auto* container = new MineProfileContainer(&window);
  container->resize(window.size());
  ASSERT_NE(container->hotKeys(), nullptr);
  EXPECT_EQ(container->hotKeys()->ids(), MineProfileContainer::kHotKeys);
  // Built behind another page: not listening.
  EXPECT_FALSE(container->hotKeys()->hotKeysEnabled());
  window.show();
  ASSERT_TRUE(test::waitUntil([&] { return container->hotKeys()->hotKeysEnabled(); }, 5000));
  container->hide();
  ASSERT_TRUE(test::waitUntil([&] { return !container->hotKeys()->hotKeysEnabled(); }, 5000));
}

TEST(AssetsPageBottom, TheOpeningPageGivesTheAreaBelowWhatIsLeftOf444UpTo344) {
  const std::pair<qreal, int> cases[] = {
      {788, 344}, {1000, 344}, {600, 156}, {444, 0}, {300, 0}, {std::numeric_limits<qreal>::infinity(), 344}};
  for (const auto& [height, bottom] : cases) EXPECT_EQ(NoAccountProfile::bottomHeight(height), bottom) << height;
}

TEST(AssetsPageHotKeys, CompanyDataOnlyForStocksTrustsBSharesAndUsEtfs) {
  using core::AssetTargetType;
  const struct {
    const char* symbol;
    AssetTargetType kind;
    bool opens;
  } cases[] = {{"00700.HK", AssetTargetType::stock, true},   {"AAPL.US", AssetTargetType::stock, true},
               {"QQQ.US", AssetTargetType::etf, true},       {"02800.HK", AssetTargetType::etf, false},
               {"HSI.IDX.HK", AssetTargetType::INDEX, false}, {"12345.HK", AssetTargetType::warrant, false},
               {"823.HK", AssetTargetType::trust, true},     {"200596.SZ", AssetTargetType::bStock, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(MineProfileContainer::opensCompanyData(QString::fromLatin1(c.symbol), c.kind), c.opens) << c.symbol;
  }
}

}  // namespace
}  // namespace qorvi::module::main
