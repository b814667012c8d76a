// The settings window in the real main window under Xvfb, driven with
// xdotool as a user would: the main window as the entry starts it in this
// process, signed in to a trading account against the simulated broker. The
// function "/function/manager_current_account" opens the window (a real
// child process); a click turns the second confirmation on and Enter confirms
// the question; the main window then holds the flag (its buys ask for the
// trade password) and so does the broker. The window is opened as the user
// opens it: the side bar's "asset" shows the assets page, whose profile card's
// "account setting" link runs "/function/manager_current_account".
#include "app/module/main/pages/asset/account_profile.h"
#include "app/module/main/pages/asset/account_profile_card.h"
#include "app/module/main/pages/asset/mine_profile.h"
#include "app/module/main/pages/asset/mine_profile_container.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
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
using window::WindowManager;
using window::wtest::await;

constexpr int kX11StartTimeoutMs = MainWindowApp::kStartTimeoutMs;
const QString kX11Account = QStringLiteral("63000021");

class AccountSettingX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_ACCOUNT_SETTING_PROBE_LIBRARY);
    if (!started) return;
    sim::UserBook::BookAccount account;
    account.accountNo = kX11Account;
    account.password = QStringLiteral("pw-") + kX11Account;
    MainWindowApp::users().user(MainWindowApp::kMobile)->accounts.append(account);
    started = MainWindowApp::signIn() &&
              waitUntil([] { return AccountManager::shared().getAccount(kX11Account) != nullptr; }, kX11StartTimeoutMs) &&
              await(AccountManager::shared().login(kX11Account, QStringLiteral("pw-") + kX11Account)).isSuccess();
  }
  static void TearDownTestSuite() {
    if (!started) return;
    MainWindowApp::closeSubWindows();
    QTest::qWait(1000);
    test::drainEvents();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static Json probe(qint64 child, Json data = Json{{"action", "state"}}) {
    try {
      return await(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("account_setting_probe"), QStringLiteral("common"), std::move(data)}, child));
    } catch (const std::exception&) {
      return Json();
    }
  }

  static inline bool started = false;
};

TEST_F(AccountSettingX11Test, TheAssetsPagesLinkOpensTheWindowAndEnterConfirmsTheSecondConfirmation) {
  (void)AccountManager::shared().switchToAccount(kX11Account);
  ASSERT_FALSE(AccountManager::shared().getAccount(kX11Account)->biology2FA);
  // The assets page by the side bar, then its "account setting" link.
  auto* sideBar = MainWindowApp::view().findChild<module::main::SideBarContainer*>();
  ASSERT_NE(sideBar, nullptr);
  const int asset = static_cast<int>(main_layout::MainLayoutNavigator::kBarKeys.indexOf(QStringLiteral("asset")));
  ASSERT_TRUE(test::clickWidget(&sideBar->tabs(), sideBar->tabs().tabRect(asset).center()));
  module::main::AccountProfileCard* card = nullptr;
  ASSERT_TRUE(waitUntil(
      [&] {
        auto* container = MainWindowApp::view().findChild<module::main::MineProfileContainer*>();
        module::main::MineProfile* page = container ? container->page() : nullptr;
        card = page && page->isVisible() && page->accountProfile() ? page->accountProfile()->profileCard() : nullptr;
        return card != nullptr && card->isVisible() && !card->settingLink().isEmpty();
      },
      kX11StartTimeoutMs));
  QTest::qWait(300);
  ASSERT_TRUE(test::clickWidget(card, card->settingLink().center().toPoint()));
  qint64 child = 0;
  ASSERT_TRUE(waitUntil(
      [&] {
        const auto found = await(WindowManager::instance().windowIdFor(module::AccountSettingWindow::kType));
        if (!found) return false;
        const Json s = probe(*found);
        if (s.is_object() && s.value("number", std::string()) == kX11Account.toStdString()) child = *found;
        return child != 0;
      },
      kX11StartTimeoutMs));
  const Json at = probe(child, Json{{"action", "switchAt"}});
  const QString window = QString::number(at.value("window", qint64(0)));
  ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), window}));
  ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}));
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.value("x", 0)),
                       QString::number(at.value("y", 0))}));
  QThread::msleep(100);
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
  // The question comes up with its confirm focused.
  ASSERT_TRUE(waitUntil([&] { return probe(child)["dialogs"] == 1; }, kX11StartTimeoutMs));
  QThread::msleep(300);
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  ASSERT_TRUE(waitUntil([] { return AccountManager::shared().getAccount(kX11Account)->biology2FA; }, kX11StartTimeoutMs));
  EXPECT_TRUE(MainWindowApp::users().account(kX11Account)->biology2FA);
  EXPECT_TRUE(waitUntil([&] {
    const Json s = probe(child);
    return s["dialogs"] == 0 && s["biology2FA"] == true;
  }, kX11StartTimeoutMs));
}

}  // namespace
