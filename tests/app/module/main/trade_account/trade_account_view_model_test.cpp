// The trade-account bar's logic: what it offers by user, permission and
// account count, the order of its accounts, each account's actions in the
// title bar, its drop-down and the assets form, and the right-press memory.
#include "app/module/main/pages/trade_account/trade_account_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "support/test_support.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using providers::Account;
using providers::AccountManager;
using providers::AccountPtr;
using providers::UserManager;

AccountPtr makeAccount(const QString& no, bool signedIn, qint64 loginSecsAgo, std::optional<QString> type = "1") {
  auto a = std::make_shared<Account>();
  a->accountNo = no;
  a->accountType = std::move(type);
  a->lastLoginTime = qorvi::test::now().toLocalTime().addSecs(-loginSecsAgo);
  if (signedIn) a->updateSession(*a->lastLoginTime, QStringLiteral("s-") + no);
  return a;
}

QStringList titles(const std::vector<AccountTileAction>& actions) {
  QStringList out;
  for (const auto& a : actions) out << a.title;
  return out;
}

class TradeAccountViewModelTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    AccountManager::shared().resetForTesting();
    UserManager::shared().resetForTesting();
  }
  void TearDown() override {
    AccountManager::shared().resetForTesting();
    UserManager::shared().resetForTesting();
  }
  static void signInUser() { UserManager::shared().updateSession(QStringLiteral("us"), QStringLiteral("os"), QStringLiteral("k")); }

  QWidget context;
};

TEST_F(TradeAccountViewModelTest, TheDropDownAndTheAddButtonFollowTheUserThePermissionAndTheAccounts) {
  struct Case {
    bool user;
    bool mayBindMore;
    int accounts;
    bool extend;
    bool add;
  };
  const Case cases[] = {
      {false, true, 2, false, false},  // no user: neither
      {true, false, 1, false, false},  // one account, no leave to bind more
      {true, true, 1, true, true},     {true, false, 2, true, false}, {true, true, 0, true, false},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.user) signInUser();
    UserManager::shared().setWhiteListSwitchOn(c.mayBindMore);
    QList<AccountPtr> list;
    for (int i = 0; i < c.accounts; ++i) list << makeAccount(QString::number(i + 1), false, 60 * (i + 1));
    AccountManager::shared().updateAccountList(list);
    TradeAccountViewModel vm;
    EXPECT_EQ(vm.isShowExtend(), c.extend) << c.user << c.mayBindMore << c.accounts;
    EXPECT_EQ(vm.showBindMoreAccountsIcon(), c.add) << c.user << c.mayBindMore << c.accounts;
    EXPECT_EQ(vm.accountListEmpty(), c.accounts == 0);
  }
}

TEST_F(TradeAccountViewModelTest, SignedInAccountsComeFirstEachGroupNewestFirstAndEveryChangeNotifies) {
  signInUser();
  TradeAccountViewModel vm;
  int notified = 0;
  vm.listen(&context, [&] { ++notified; });
  AccountManager::shared().updateAccountList({makeAccount("A", false, 10), makeAccount("B", true, 300),
                                              makeAccount("C", true, 100), makeAccount("D", false, 200)});
  EXPECT_GE(notified, 1);
  QStringList order;
  for (const AccountPtr& a : vm.accountListSorted()) order << a->accountNo;
  EXPECT_EQ(order, (QStringList{"C", "B", "A", "D"}));
}

TEST_F(TradeAccountViewModelTest, EachFormOffersTheActionsOfTheAccountsState) {
  signInUser();
  const AccountPtr in = makeAccount("IN", true, 10);
  const AccountPtr current = makeAccount("CUR", false, 20);
  const AccountPtr other = makeAccount("OTHER", false, 30, std::nullopt);
  AccountManager::shared().updateAccountList({in, current, other});
  AccountManager::shared().updateCurrentAccount(current);
  TradeAccountViewModel vm;
  EXPECT_EQ(titles(vm.getTopBarAccountActions(in, &context)), (QStringList{"解绑", "退出"}));
  EXPECT_EQ(titles(vm.getTopBarAccountActions(other, &context)), (QStringList{"解绑", "登录"}));
  EXPECT_EQ(titles(vm.getTopBarAccountActions(current, &context, true)), (QStringList{"解绑", "登录"}));
  EXPECT_EQ(titles(vm.getTopBarAccountActions(other, &context, true)), (QStringList{"解绑", "切换"}));
  EXPECT_TRUE(vm.getTopBarAccountActions(nullptr, &context).empty());
  EXPECT_EQ(titles(vm.getAssetAccountActions(in, &context)), (QStringList{"账户设置", "解除绑定", "退出登录"}));
  EXPECT_EQ(titles(vm.getAssetAccountActions(other, &context)), (QStringList{"切换登录", "解除绑定"}));

  // In the drop-down every action closes the list first.
  int closed = 0;
  std::vector<AccountTileAction> listed = vm.getTopBarAccountActions(other, &context, true, [&] { ++closed; });
  std::vector<QVariantMap> opened;
  AccountManager::hooks().invokeAction = [&](QString, QVariantMap arguments) -> QCoro::Task<QVariant> {
    opened.push_back(arguments);
    co_return QVariant();
  };
  listed[1].onTap();
  EXPECT_EQ(closed, 1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].value(QStringLiteral("account")).value<AccountPtr>(), other);
  AccountManager::hooks().invokeAction = {};

  EXPECT_EQ(TradeAccountViewModel::getAccountType(&context, in), QStringLiteral("现金"));
  EXPECT_EQ(TradeAccountViewModel::getAccountType(&context, makeAccount("M", false, 1, "2")), QStringLiteral("孖展"));
  EXPECT_EQ(TradeAccountViewModel::getAccountType(&context, other), QString());
  EXPECT_EQ(TradeAccountViewModel::getAccountType(&context, nullptr), QString());
  EXPECT_EQ(TradeAccountUtils::startSubstring(QStringLiteral("a")), QStringLiteral("a"));
  EXPECT_FALSE(TradeAccountViewModel::getIsAccountLogin(nullptr));

  vm.processSecondaryTapDown(QPoint(5, 6), in);
  EXPECT_FALSE(vm.secondaryTapPosition().has_value());
  vm.processSecondaryTapDown(QPoint(7, 8), other);
  EXPECT_EQ(vm.secondaryTapPosition(), QPoint(7, 8));
}

TEST(TradeAccountUtilsTest, TheDropDownSitsLeftOfItsButtonAndStaysInsideANarrowWindow) {
  const QSize panel(340, 240);
  struct Case {
    QRect button;
    QRect window;
    QPoint origin;
  };
  const Case cases[] = {
      {{1000, 10, 20, 20}, {0, 0, 1440, 860}, {688, 40}},   // room enough: 312 left, 10 below
      {{300, 10, 20, 20}, {0, 0, 800, 600}, {0, 40}},       // would leave on the left
      {{300, 10, 20, 20}, {200, 100, 800, 600}, {200, 100}},  // window elsewhere on the desktop
      {{1000, 700, 20, 20}, {0, 0, 1100, 800}, {688, 560}},  // would leave at the foot
      {{100, 10, 20, 20}, {0, 0, 300, 600}, {0, 40}},       // narrower than the panel: its left edge stays in
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TradeAccountUtils::dropDownOrigin(c.button, panel, c.window), c.origin) << c.window.width();
  }
}

TEST(TradeAccountUtilsTest, FiveEntriesAndTwoCardsShowWholeMoreScroll) {
  EXPECT_EQ(TradeAccountUtils::dropDownListHeight(5), 160);
  EXPECT_FALSE(TradeAccountUtils::dropDownScrolls(5));
  EXPECT_EQ(TradeAccountUtils::dropDownListHeight(6), 164);
  EXPECT_TRUE(TradeAccountUtils::dropDownScrolls(6));
  EXPECT_EQ(TradeAccountUtils::dropDownListHeight(20), 164);
  EXPECT_EQ(TradeAccountUtils::assetListHeight(2), 172);
  EXPECT_FALSE(TradeAccountUtils::assetListScrolls(2));
  EXPECT_EQ(TradeAccountUtils::assetListHeight(3), 240);
  EXPECT_TRUE(TradeAccountUtils::assetListScrolls(3));
  EXPECT_EQ(TradeAccountUtils::assetListHeight(0), 0);
}

}  // namespace
}  // namespace qorvi::module::main
