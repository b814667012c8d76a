// The internet-user log-off as real `qorvi multi_window` children of the main
// window, which runs in this process against the simulated broker: the
// user-account hook opens one window for the user's number; "不同意" closes
// only it; only the main window itself and a log-off window may end the
// user through the main window's group; a refused code changes nothing, the
// right one ends the registration, every sub-window closes and the main
// window's success dialog (deaf to Escape) leads to the logged-out layout.
#include "app/module/user_account/pages/logout_user/logout_user_succ_page.h"
#include "app/module/user_account/windows/log_off_internet_user_method_group.h"
#include "app/module/utils/base/window_util.h"
#include "app/module/utils/user_account/logout_internet_user_window.h"
#include "app/module/utils/user_account/retrieve_windows.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "logout_windows_support.h"
#include "support/main_window_app.h"

#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::LogoffInternetUserWindowMethods;
using module::LogoutInternetUserWindow;
using module::user_account::LogOffInternetUserMethodGroup;
using module::user_account::LogoutUserSuccPage;
using providers::UserManager;
using test::MainWindowApp;
using test::logout::probe;
using test::logout::successDialog;
using test::logout::waitForLogoutWindow;
using test::waitUntil;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;

class LogoutUserWindowsTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_LOGOUT_PROBE_LIBRARY) && MainWindowApp::signIn();
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override {
    ASSERT_TRUE(started);
    ASSERT_TRUE(UserManager::shared().isLogin());
  }
  void TearDown() override { EXPECT_TRUE(MainWindowApp::closeSubWindows()); }

  static std::optional<qint64> childOf(const QString& kind) { return await(WindowManager::instance().windowIdFor(kind)); }
  static qint64 openLogoutWindow() {
    await(LogoutInternetUserWindow::show(MainWindowApp::kMobile));
    return waitForLogoutWindow();
  }
  static qint64 openRetrieveWindow() {
    await(module::RetrieveTradeAccountWindow::show());
    qint64 id = 0;
    waitUntil(
        [&] {
          const auto found = childOf(module::kRetrieveTradeAccountType);
          if (found && probe(*found).is_object()) id = *found;
          return id != 0;
        },
        kStartTimeoutMs);
    return id;
  }

  static inline bool started = false;
};

TEST_F(LogoutUserWindowsTest, TheUnregisterHookOpensOneWindowForTheUsersNumber) {
  // No bound account: the pre-check lets the user on to the window.
  await(UserManager::userUnregister(&MainWindowApp::view()));
  const qint64 id = waitForLogoutWindow();
  ASSERT_NE(id, 0);
  const Json s = probe(id);
  EXPECT_EQ(s["mobileNo"], MainWindowApp::kMobile.toStdString());
  EXPECT_EQ(s["frame"]["minWidth"], 418);
  EXPECT_EQ(s["frame"]["minHeight"], 787);
  EXPECT_EQ(s["frame"]["maxWidth"], 627);
  EXPECT_EQ(s["frame"]["maxHeight"], 1180);
  const l10n::L10n texts = l10n::L10nHelper::l10n();
  ASSERT_EQ(s["texts"].size(), 6u);
  EXPECT_EQ(s["texts"][0], texts.title_risk_tips().toStdString());
  EXPECT_EQ(s["texts"][2], texts.title_logout_rules().toStdString());
  // The window holds the number it was opened with, not a later one.
  await(LogoutInternetUserWindow::show(QStringLiteral("852-61234567")));
  test::drainEvents();
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 1) << "a second open raises the first";
  EXPECT_EQ(probe(id)["mobileNo"], MainWindowApp::kMobile.toStdString());
}

TEST_F(LogoutUserWindowsTest, DecliningClosesOnlyTheLogoutWindow) {
  const qint64 id = openLogoutWindow();
  ASSERT_NE(id, 0);
  probe(id, Json{{"action", "decline"}});
  EXPECT_TRUE(waitUntil([] { return !childOf(LogoutInternetUserWindow::kType).has_value(); }, kStartTimeoutMs));
  EXPECT_TRUE(UserManager::shared().isLogin());
  EXPECT_NE(MainWindowApp::users().user(MainWindowApp::kMobile), nullptr);
}

TEST_F(LogoutUserWindowsTest, OnlyTheLogoutWindowAndTheMainWindowMayEndTheUser) {
  const qint64 other = openRetrieveWindow();
  ASSERT_NE(other, 0);
  const module::WindowUtil::Layout layout = module::WindowUtil::shared().layout();
  for (const QString& name : {LogoffInternetUserWindowMethods::kUnRegisterLocalAndBackToLogin,
                              LogoffInternetUserWindowMethods::kCloseSubWindowsAndShowDialog}) {
    SCOPED_TRACE(name.toStdString());
    const Json answer = probe(other, Json{{"action", "callMain"}, {"name", name.toStdString()}});
    EXPECT_EQ(answer, (Json{{"answer", nullptr}}));
    test::drainEvents();
    QTest::qWait(300);
    EXPECT_TRUE(UserManager::shared().isLogin());
    EXPECT_EQ(successDialog(), nullptr);
    EXPECT_EQ(module::WindowUtil::shared().layout(), layout);
    EXPECT_EQ(childOf(module::kRetrieveTradeAccountType), std::optional<qint64>(other));
  }
  // A window the main window does not know is refused the same way.
  LogOffInternetUserMethodGroup group;
  EXPECT_FALSE(LogOffInternetUserMethodGroup::mayCall(other));
  EXPECT_FALSE(LogOffInternetUserMethodGroup::mayCall(987654));
  EXPECT_EQ(await(group.onCall(987654, LogoffInternetUserWindowMethods::kUnRegisterLocalAndBackToLogin, Json())),
            Json(nullptr));
  EXPECT_TRUE(UserManager::shared().isLogin());

  // The log-off window itself passes; a name the group does not know does nothing.
  const qint64 logout = openLogoutWindow();
  ASSERT_NE(logout, 0);
  EXPECT_TRUE(LogOffInternetUserMethodGroup::mayCall(logout));
  EXPECT_EQ(probe(logout, Json{{"action", "callMain"}, {"name", "signOutEverything"}}), (Json{{"answer", nullptr}}));
  QTest::qWait(300);
  EXPECT_TRUE(UserManager::shared().isLogin());
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 2);
}

// Last: the fixture user's registration ends here.
TEST_F(LogoutUserWindowsTest, ARefusedCodeChangesNothingTheRightOneEndsTheUserEverywhere) {
  const qint64 other = openRetrieveWindow();
  const qint64 id = openLogoutWindow();
  ASSERT_NE(other, 0);
  ASSERT_NE(id, 0);
  // Nothing is sent without a code or a captcha id.
  EXPECT_EQ(probe(id, Json{{"action", "submit"}, {"code", ""}, {"captchaId", 5}})["ok"], false);
  EXPECT_EQ(probe(id, Json{{"action", "submit"}, {"code", sim::UserBook::kSmsCode}, {"captchaId", 0}})["ok"], false);
  EXPECT_TRUE(MainWindowApp::sim().requests(QStringLiteral("/user/logoff")).isEmpty());

  EXPECT_EQ(probe(id, Json{{"action", "submit"}, {"code", "000000"}, {"captchaId", 5}})["ok"], false);
  EXPECT_EQ(MainWindowApp::sim().requests(QStringLiteral("/user/logoff")).size(), 1);
  EXPECT_NE(MainWindowApp::users().user(MainWindowApp::kMobile), nullptr);
  EXPECT_TRUE(UserManager::shared().isLogin());
  EXPECT_TRUE(probe(id).value("open", false)) << "the window stays for another code";

  // The window closes before it can answer.
  (void)probe(id, Json{{"action", "submit"}, {"code", sim::UserBook::kSmsCode}, {"captchaId", 5}});
  EXPECT_EQ(MainWindowApp::users().user(MainWindowApp::kMobile), nullptr) << "the broker removed the user";
  // Every sub-window closes, the log-off window among them, and the main
  // window shows the success dialog; the user is signed out there already.
  ASSERT_TRUE(waitUntil([] { return WindowManager::instance().readySubWindowIds().isEmpty(); }, kStartTimeoutMs));
  ASSERT_TRUE(waitUntil([] { return successDialog() != nullptr; }, kStartTimeoutMs));
  EXPECT_TRUE(waitUntil([] { return !UserManager::shared().isLogin(); }, kStartTimeoutMs));
  LogoutUserSuccPage* dialog = successDialog();
  const auto frame = ui::DesktopDialogControl::of(dialog);
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->dialog()->size(), LogoutUserSuccPage::kDialogSize);
  EXPECT_EQ(frame->dialog()->options().showCloseIcon, false);

  // Escape is swallowed: the dialog stays.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(frame->dialog(), &escape);
  QTest::qWait(300);
  EXPECT_EQ(successDialog(), dialog);

  dialog->doneButton()->press();
  ASSERT_TRUE(waitUntil([] { return successDialog() == nullptr; }, kStartTimeoutMs));
  EXPECT_TRUE(waitUntil(
      [] { return module::WindowUtil::shared().layout() == module::WindowUtil::Layout::loggedOut; }, kStartTimeoutMs));
  EXPECT_TRUE(UserManager::shared().showLoginPage());
  EXPECT_FALSE(UserManager::shared().isLogin());
  EXPECT_TRUE(WindowManager::instance().readySubWindowIds().isEmpty());
}

}  // namespace
