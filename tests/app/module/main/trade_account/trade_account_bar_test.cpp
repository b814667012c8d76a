// The trade-account bar's widgets offscreen: the title bar's form by account
// count, permission and user; its drop-down (placement kept in the window,
// entries, scrolling, the actions' titles, each action closing the list, a
// rebuild only on a change shown); the assets form's header, cards and right
// click; and both forms drawn in both themes with three accounts.
#include "app/module/main/pages/desktop_main_layout/title_bar/title_bar.h"
#include "app/module/main/pages/trade_account/add_account_icon.h"
#include "app/module/main/pages/trade_account/asset_account_page.h"
#include "app/module/main/pages/trade_account/top_bar_account_cell.h"
#include "app/module/main/pages/trade_account/top_bar_account_list.h"
#include "app/module/main/pages/trade_account/top_bar_account_page.h"
#include "app/module/main/pages/trade_account/trade_account_container.h"
#include "app/module/utils/user_account/account_list_tile.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/providers/user_manager.h"
#include "app/widgets/menu/dt_menu_dialog.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/overlay/popover_overlay_util.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app_theme/trade_account_style.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using providers::Account;
using providers::AccountManager;
using providers::AccountPtr;
using providers::UserManager;

AccountPtr barAccount(const QString& no, bool signedIn, qint64 loginSecsAgo, std::optional<QString> type = "1",
                       const QString& alias = {}) {
  auto a = std::make_shared<Account>();
  a->accountNo = no;
  a->accountType = std::move(type);
  a->accountAlias = alias;
  a->lastLoginTime = qorvi::test::now().toLocalTime().addSecs(-loginSecsAgo);
  if (signedIn) a->updateSession(*a->lastLoginTime, QStringLiteral("s-") + no);
  return a;
}

// The simulator's demo user: "80000001" cash and signed in, "80000004"
// margin, "80000005" never signed in here.
QList<AccountPtr> demoAccounts() {
  return {barAccount("80000001", true, 60, "1", QStringLiteral("主账户")), barAccount("80000004", false, 600, "2"),
          barAccount("80000005", false, 6000, "1")};
}

QList<AccountPtr> numbered(int n) {
  QList<AccountPtr> list;
  for (int i = 0; i < n; ++i) list << barAccount(QString::number(80000100 + i), i == 0, 60 * (i + 1));
  return list;
}

QStringList cellTitles(const TopBarAccountCell* cell) {
  QStringList out;
  if (!cell->options().actions) return out;
  for (const AccountTileAction& a : *cell->options().actions) out << a.title;
  return out;
}

void click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(w, button, Qt::NoModifier, at);
  QTest::mouseRelease(w, button, Qt::NoModifier, at);
  test::drainEvents();
}

class TradeAccountBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    AccountManager::shared().resetForTesting();
    UserManager::shared().resetForTesting();
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  }
  void TearDown() override {
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
    AccountManager::hooks().invokeAction = {};
    AccountManager::shared().resetForTesting();
    UserManager::shared().resetForTesting();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
  static void signIn(bool mayBindMore) {
    UserManager::shared().updateSession(QStringLiteral("us"), QStringLiteral("os"), QStringLiteral("k"));
    UserManager::shared().setWhiteListSwitchOn(mayBindMore);
  }
  static void useAccounts(const QList<AccountPtr>& list, const AccountPtr& current = nullptr) {
    AccountManager::shared().updateAccountList(list);
    AccountManager::shared().updateCurrentAccount(current ? current : (list.isEmpty() ? nullptr : list.first()));
  }

  // A window with an overlay, the bar at its top right as in the title bar.
  struct Window {
    explicit Window(TradeAccountPositionType type, QSize size = {1200, 700}) {
      auto* content = new QWidget;
      container = new TradeAccountContainer(type, content);
      host.setContent(content);
      host.resize(size);
      host.show();
      container->adjustSize();
      container->move(size.width() - container->width() - 200, 8);
      test::drainEvents();
    }
    [[nodiscard]] TopBarAccountPage* bar() const { return static_cast<TopBarAccountPage*>(container->page()); }
    [[nodiscard]] AssetAccountPage* assets() const { return static_cast<AssetAccountPage*>(container->page()); }
    TopBarAccountList* openList() {
      container->adjustSize();
      QWidget* button = bar()->dropDownButton();
      if (!button->isVisible()) return nullptr;
      click(button, button->rect().center());
      return bar()->accountList();
    }
    overlay::OverlayHost host;
    TradeAccountContainer* container;
  };
};

TEST_F(TradeAccountBarTest, TheTitleBarFormFollowsTheAccountsThePermissionAndTheUser) {
  struct Case {
    const char* name;
    bool user;
    bool mayBindMore;
    int accounts;
    bool bind, dropDown, add;
  };
  const Case cases[] = {
      {"no account", true, true, 0, true, false, false},
      {"one account, no leave to bind more", true, false, 1, false, false, false},
      {"one account, leave to bind more", true, true, 1, false, true, true},
      {"two accounts, no leave", true, false, 2, false, true, false},
      {"no user", false, true, 2, false, false, false},
      {"no user, no account", false, true, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.user) signIn(c.mayBindMore);
    useAccounts(numbered(c.accounts));
    Window w(TradeAccountPositionType::tradeAccountTopBar);
    // Without a user the bar shows nothing at all.
    EXPECT_EQ(w.bar()->isVisible(), c.user);
    EXPECT_EQ(w.bar()->bindButton()->isVisible(), c.bind);
    EXPECT_EQ(w.bar()->cell()->isVisible(), c.user && !c.bind);
    EXPECT_EQ(w.bar()->dropDownButton()->isVisible(), c.dropDown);
    TopBarAccountList* list = w.openList();
    EXPECT_EQ(list != nullptr, c.dropDown);
    if (list) EXPECT_EQ(list->addButton()->isVisible(), c.add);
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  }
}

TEST_F(TradeAccountBarTest, TheBarShowsTheCurrentAccountOrDashesAndItsActions) {
  signIn(true);
  const QList<AccountPtr> accounts = demoAccounts();
  useAccounts(accounts, accounts[1]);
  Window w(TradeAccountPositionType::tradeAccountTopBar);
  const TopBarAccountCell* cell = w.bar()->cell();
  EXPECT_EQ(cell->options().accountNo, QStringLiteral("80000004"));
  EXPECT_EQ(cell->options().accountType, QStringLiteral("孖展"));
  EXPECT_FALSE(cell->options().check);
  EXPECT_EQ(cellTitles(cell), (QStringList{"解绑", "登录"}));

  // Accounts bound but none current: dashes and no actions.
  AccountManager::shared().updateCurrentAccount(nullptr);
  test::drainEvents();
  EXPECT_EQ(cell->options().accountNo, QStringLiteral("--"));
  EXPECT_EQ(cell->options().alias, QStringLiteral("--"));
  EXPECT_TRUE(cellTitles(cell).isEmpty());
  EXPECT_TRUE(cell->options().accountType.isEmpty());

  // A click on the cell goes to the assets page.
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  click(w.bar()->cell(), w.bar()->cell()->tapRect().center());
  EXPECT_EQ(main_layout::MainLayoutNavigator::shared().activeBarKey(), QStringLiteral("asset"));
}

TEST_F(TradeAccountBarTest, TheDropDownListsEveryAccountWithItsActionsAndScrollsFromSix) {
  signIn(true);
  for (const int n : {5, 6, 20}) {
    SCOPED_TRACE(n);
    useAccounts(numbered(n));
    Window w(TradeAccountPositionType::tradeAccountTopBar);
    TopBarAccountList* list = w.openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(static_cast<int>(list->entries().size()), n);
    EXPECT_EQ(list->scrollArea()->height(), n >= 6 ? 164 : n * 32);
    const QScrollBar* bar = list->scrollArea()->verticalScrollBar();
    EXPECT_EQ(bar->maximum() > 0, n >= 6);
    EXPECT_EQ(list->panelRect().width(), 340);
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  }

  // Signed in first, each group newest first; the check on signed-in
  // entries; "登录" on the current signed-out account, "切换" on the others.
  const AccountPtr in = barAccount("A-IN", true, 300);
  const AccountPtr current = barAccount("B-CUR", false, 10);
  const AccountPtr other = barAccount("C-OUT", false, 20);
  useAccounts({current, in, other}, current);
  Window w(TradeAccountPositionType::tradeAccountTopBar);
  TopBarAccountList* list = w.openList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->entries().size(), 3u);
  QStringList order;
  for (const TopBarAccountCell* e : list->entries()) order << e->options().accountNo;
  EXPECT_EQ(order, (QStringList{"A-IN", "B-CUR", "C-OUT"}));
  EXPECT_TRUE(list->entries()[0]->options().check);
  EXPECT_FALSE(list->entries()[1]->options().check);
  EXPECT_EQ(cellTitles(list->entries()[0]), (QStringList{"解绑", "退出"}));
  EXPECT_EQ(cellTitles(list->entries()[1]), (QStringList{"解绑", "登录"}));
  EXPECT_EQ(cellTitles(list->entries()[2]), (QStringList{"解绑", "切换"}));
  // A signed-out entry shows its actions only under the pointer.
  TopBarAccountCell* entry = list->entries()[2];
  EXPECT_TRUE(list->entries()[0]->actionsShown());
  EXPECT_FALSE(entry->actionsShown());
  QTest::mouseMove(entry, QPoint(10, 10));
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
  QCoreApplication::sendEvent(entry, &enter);
  ASSERT_TRUE(entry->actionsShown());
  ASSERT_EQ(entry->actionRects().size(), 2u);

  // "切换" closes the list first, then opens the trade login for that account.
  std::vector<QVariantMap> opened;
  AccountManager::hooks().invokeAction = [&](QString, QVariantMap arguments) -> QCoro::Task<QVariant> {
    opened.push_back(arguments);
    co_return QVariant();
  };
  click(entry, entry->actionRects()[1].center());
  EXPECT_EQ(w.bar()->accountList(), nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].value(QStringLiteral("account")).value<AccountPtr>(), other);
}

TEST_F(TradeAccountBarTest, TheDropDownSitsLeftOfItsButtonInsideTheWindowAndRebuildsOnlyOnAChange) {
  signIn(true);
  useAccounts(demoAccounts());
  for (const QSize size : {QSize(1200, 700), QSize(360, 500)}) {
    SCOPED_TRACE(size.width());
    Window w(TradeAccountPositionType::tradeAccountTopBar, size);
    w.container->move(std::max(0, size.width() - w.container->width() - 10), 8);
    test::drainEvents();
    TopBarAccountList* list = w.openList();
    ASSERT_NE(list, nullptr);
    const QRect panel(list->mapTo(&w.host, list->panelRect().topLeft()), list->panelRect().size());
    const QWidget* button = w.bar()->dropDownButton();
    const QPoint buttonAt = button->mapTo(&w.host, QPoint(0, 0));
    if (buttonAt.x() - 312 >= 0) {
      EXPECT_EQ(panel.topLeft(), QPoint(buttonAt.x() - 312, buttonAt.y() + button->height() + 10));
    } else {
      EXPECT_EQ(panel.left(), 0);
    }
    EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(panel)) << panel.x() << "," << panel.y();
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();
  }

  Window w(TradeAccountPositionType::tradeAccountTopBar);
  TopBarAccountList* list = w.openList();
  ASSERT_NE(list, nullptr);
  const int before = list->rebuilds();
  // A notification that changes nothing shown rebuilds nothing.
  UserManager::shared().setWhiteListSwitchOn(true);
  AccountManager::shared().notifyListeners();
  test::drainEvents();
  EXPECT_EQ(list->rebuilds(), before);
  // An alias changed elsewhere shows in the open list.
  AccountManager::shared().accountList()[1]->accountAlias = QStringLiteral("新别名");
  AccountManager::shared().notifyListeners();
  test::drainEvents();
  EXPECT_EQ(list->rebuilds(), before + 1);
  bool shown = false;
  for (const TopBarAccountCell* e : list->entries()) shown = shown || e->options().alias == QStringLiteral("新别名");
  EXPECT_TRUE(shown);
  // Losing the leave to bind more hides the add button in the open list.
  UserManager::shared().setWhiteListSwitchOn(false);
  test::drainEvents();
  EXPECT_FALSE(list->addButton()->isVisible());
}

TEST_F(TradeAccountBarTest, TheAssetsFormCountsTheAccountsScrollsFromThreeAndOffersUnbindOnARightClick) {
  signIn(true);
  for (const int n : {0, 2, 3}) {
    SCOPED_TRACE(n);
    useAccounts(numbered(n));
    Window w(TradeAccountPositionType::tradeAccountAsset, {400, 700});
    w.container->setGeometry(0, 0, 320, 400);
    test::drainEvents();
    EXPECT_EQ(w.assets()->headerText(), QStringLiteral("账户数量：") + QString::number(n));
    EXPECT_EQ(static_cast<int>(w.assets()->cards().size()), n);
    EXPECT_EQ(w.assets()->addButton()->isVisible(), n > 0);
    // The header's texts keep off the column's sides.
    const int inset = theme::tradeAccountStyles(theme::AppTheme::instance()).tradeAccountBar.assetHeaderInset;
    for (const test::PaintedText& t : test::paintedTextsOfTree(w.assets())) {
      if (!t.text.startsWith(u"账户数量") && t.text != u"添加账户") continue;
      EXPECT_GE(t.rect.left(), inset) << t.text.toStdString();
      EXPECT_LE(t.rect.right(), w.assets()->width() - inset) << t.text.toStdString();
    }
    if (n > 0) {
      EXPECT_EQ(w.assets()->scrollArea()->height(), n >= 3 ? 240 : n * 80 + (n - 1) * 12);
      EXPECT_EQ(w.assets()->scrollArea()->verticalScrollBar()->maximum() > 0, n >= 3);
    }
  }

  useAccounts(demoAccounts());
  Window w(TradeAccountPositionType::tradeAccountAsset, {400, 700});
  w.container->setGeometry(0, 0, 320, 400);
  test::drainEvents();
  const auto menuShown = [&]() -> menu::DTMenuDialog* {
    for (auto* d : w.host.findChildren<menu::DTMenuDialog*>()) {
      if (d->isVisible()) return d;
    }
    return nullptr;
  };
  AccountListTile* signedIn = w.assets()->cards()[0];
  ASSERT_TRUE(signedIn->isLogin());
  click(signedIn, QPoint(40, 20), Qt::RightButton);
  EXPECT_EQ(menuShown(), nullptr);
  AccountListTile* signedOut = w.assets()->cards()[2];
  ASSERT_FALSE(signedOut->isLogin());
  const QPoint at(60, 30);
  click(signedOut, at, Qt::RightButton);
  menu::DTMenuDialog* menu = menuShown();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->config().items().size(), 1u);
  EXPECT_EQ(menu->config().items()[0].title, QStringLiteral("解绑账户"));
  const QPoint pointer = signedOut->mapTo(&w.host, at);
  const QPoint menuAt = menu->mapTo(&w.host, menu->mainPanelRect().topLeft().toPoint());
  EXPECT_LE((menuAt - pointer).manhattanLength(), 2) << menuAt.x() << "," << menuAt.y();
}

TEST_F(TradeAccountBarTest, BothFormsDrawTheThreeDemoAccountsInBothThemes) {
  signIn(true);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    theme::AppTheme::instance().setThemeType(*type);
    useAccounts(demoAccounts());
    const theme::TradeAccountBarStyle s = theme::tradeAccountStyles(theme::AppTheme::instance()).tradeAccountBar;

    Window top(TradeAccountPositionType::tradeAccountTopBar);
    TopBarAccountCell* cell = top.bar()->cell();
    const QImage bar = cell->grab().toImage();
    // The signed-in account's badge (frame and type) in the highlight colour:
    // its closest pixel is near it.
    const QRect badge = cell->badgeRect();
    int closest = 1000;
    for (int y = badge.top(); y <= badge.bottom(); ++y) {
      for (int x = badge.left(); x <= badge.right(); ++x) {
        const QColor c = bar.pixelColor(x, y);
        closest = std::min(closest, std::abs(c.red() - s.highlightFg.red()) + std::abs(c.green() - s.highlightFg.green()) +
                                        std::abs(c.blue() - s.highlightFg.blue()));
      }
    }
    const bool framed = closest < 60;
    EXPECT_TRUE(framed) << closest;
    const QStringList barTexts = test::textsOf(test::paintedTextsOfTree(top.bar()));
    for (const char* text : {"现金", "主账户", "80000001", "解绑", "退出"}) {
      EXPECT_TRUE(barTexts.contains(QString::fromUtf8(text))) << text << " in " << barTexts.join('|').toStdString();
    }
    TopBarAccountList* list = top.openList();
    ASSERT_NE(list, nullptr);
    const QImage panel = list->grab().toImage();
    const QColor inside = panel.pixelColor(list->panelRect().center().x(), list->panelRect().bottom() - 2);
    EXPECT_LT(std::abs(inside.red() - s.listBg.red()) + std::abs(inside.blue() - s.listBg.blue()), 30)
        << inside.name().toStdString();
    const QStringList listTexts = test::textsOf(test::paintedTextsOfTree(list));
    for (const char* text : {"80000001", "80000004", "80000005", "孖展", "添加账户"}) {
      EXPECT_TRUE(listTexts.contains(QString::fromUtf8(text))) << text << " in " << listTexts.join('|').toStdString();
    }
    overlay::PopoverOverlayUtil::dismissPopoverOverlay();

    Window assets(TradeAccountPositionType::tradeAccountAsset, {400, 700});
    assets.container->setGeometry(0, 0, 320, 500);
    test::drainEvents();
    const QStringList assetTexts = test::textsOf(test::paintedTextsOfTree(assets.assets()));
    EXPECT_EQ(assets.assets()->headerText(), QStringLiteral("账户数量：3"));
    for (const char* text : {"账户数量：", "添加账户", "80000001", "80000004", "80000005"}) {
      EXPECT_TRUE(assetTexts.contains(QString::fromUtf8(text))) << text << " in " << assetTexts.join('|').toStdString();
    }
  }
}

TEST_F(TradeAccountBarTest, TheTitleBarTakesTheBarFromItsInstaller) {
  signIn(true);
  useAccounts(demoAccounts());
  TitleBarContainer::setTradeAccountInstaller([](QWidget* slot) { TradeAccountContainer::install(slot); });
  TitleBarActions none;
  TitleBarContainer titleBar(none);
  TitleBarContainer::setTradeAccountInstaller({});
  titleBar.resize(1000, 40);
  titleBar.show();
  test::drainEvents();
  auto* container = titleBar.tradeAccountSlot()->findChild<TradeAccountContainer*>();
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->positionType(), TradeAccountPositionType::tradeAccountTopBar);
  EXPECT_GT(titleBar.tradeAccountSlot()->width(), 100);
  EXPECT_FALSE(titleBar.tradeAccountSlot()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace
}  // namespace qorvi::module::main
