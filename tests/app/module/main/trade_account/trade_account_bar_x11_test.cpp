// The trade-account bar in the real main window under Xvfb, driven with
// xdotool as a user would: the main window as the entry starts it in this
// process, its user holding three accounts against the simulated broker, one
// signed in. A click on the title bar's drop-down button opens the list; the
// pointer on the second account shows its actions, and a click on its second
// one opens the trade login for that account.
#include "app/module/main/pages/trade_account/top_bar_account_cell.h"
#include "app/module/main/pages/trade_account/top_bar_account_list.h"
#include "app/module/main/pages/trade_account/top_bar_account_page.h"
#include "app/module/user_account/pages/trade_login/trade_login_container.h"
#include "app/module/user_account/pages/trade_login/trade_login_view_model.h"
#include "app/providers/account_manager.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using providers::AccountManager;
using test::MainWindowApp;
using test::waitUntil;
using test::xdotool;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;
const QString kMobile = QStringLiteral("86-13800138001");
const QStringList kAccounts = {QStringLiteral("80000101"), QStringLiteral("80000104"), QStringLiteral("80000105")};

class TradeAccountBarX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_ACCOUNT_SETTING_PROBE_LIBRARY);
    if (!started) return;
    MainWindowApp::users().addUser(kMobile, QStringLiteral("bar"), 4301, kAccounts);
    MainWindowApp::users().account(kAccounts[1])->accountType = QStringLiteral("2");
    started = MainWindowApp::signIn(kMobile) &&
              waitUntil([] { return AccountManager::shared().accountList().size() == kAccounts.size(); },
                        kStartTimeoutMs) &&
              window::wtest::await(AccountManager::shared().login(kAccounts[0], QStringLiteral("pw-") + kAccounts[0]))
                  .isSuccess();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static bool pointTo(const QWidget* w, QPoint local) {
    const QPoint at = w->mapToGlobal(local);
    const bool moved = xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                QString::number(at.y())});
    QThread::msleep(100);
    test::drainEvents();
    return moved;
  }
  static bool clickAt(const QWidget* w, QPoint local) {
    return pointTo(w, local) && xdotool({QStringLiteral("click"), QStringLiteral("1")});
  }

  static inline bool started = false;
};

TEST_F(TradeAccountBarX11Test, TheDropDownOpensFromTheTitleBarAndLogsInTheSecondAccount) {
  module::main::TopBarAccountPage* bar = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        bar = MainWindowApp::view().findChild<module::main::TopBarAccountPage*>();
        return bar && bar->isVisible() && bar->dropDownButton()->isVisible();
      },
      kStartTimeoutMs));
  const QString window = QString::number(MainWindowApp::view().window()->winId());
  ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), window}));
  ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
  EXPECT_EQ(bar->cell()->options().accountNo, kAccounts[0]);

  ASSERT_TRUE(clickAt(bar->dropDownButton(), bar->dropDownButton()->rect().center()));
  module::main::TopBarAccountList* list = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (list = bar->accountList()) != nullptr && list->isVisible(); }, 10000));
  ASSERT_EQ(list->entries().size(), 3u);
  EXPECT_EQ(list->entries()[0]->options().accountNo, kAccounts[0]);

  // The second entry, signed out: its actions come with the pointer.
  module::main::TopBarAccountCell* second = list->entries()[1];
  const QString number = second->options().accountNo;
  ASSERT_FALSE(second->actionsShown());
  ASSERT_TRUE(pointTo(second, QPoint(40, second->height() / 2)));
  ASSERT_TRUE(waitUntil([&] { return second->actionsShown(); }, 5000));
  ASSERT_EQ(second->actionRects().size(), 2u);
  const QString title = (*second->options().actions)[1].title;
  EXPECT_TRUE(title == QStringLiteral("切换") || title == QStringLiteral("登录")) << title.toStdString();
  ASSERT_TRUE(clickAt(second, second->actionRects()[1].center()));

  // The list closes and the trade login asks for that account's password.
  module::user_account::TradeLoginContainer* login = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        for (auto* c : MainWindowApp::view().findChildren<module::user_account::TradeLoginContainer*>()) {
          if (c->isVisible()) login = c;
        }
        return login != nullptr;
      },
      10000));
  ASSERT_NE(login->viewModel().account(), nullptr);
  EXPECT_EQ(login->viewModel().account()->accountNo, number);
  EXPECT_EQ(bar->accountList(), nullptr);
}

}  // namespace
