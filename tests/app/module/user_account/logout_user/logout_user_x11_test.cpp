// The log-off under Xvfb, driven with xdotool as a user would: the main
// window as the entry starts it in this process, signed in against the
// simulated broker. The personal page's cancellation (the user-account
// operation) opens the log-off window, a real child; a click on "不同意"
// closes it. After a log-off, Escape leaves the main window's success dialog
// up and a click on "我知道了" brings the window to the 704 x 428 login layout.
#include "app/module/user_account/pages/logout_user/logout_user_succ_page.h"
#include "app/module/utils/base/window_util.h"
#include "app/module/utils/user_account/logout_internet_user_window.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/qorv_button.h"
#include "logout_windows_support.h"
#include "support/main_window_app.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::LogoutInternetUserWindow;
using module::user_account::LogoutUserSuccPage;
using providers::UserManager;
using test::MainWindowApp;
using test::logout::probe;
using test::logout::successDialog;
using test::logout::waitForLogoutWindow;
using test::waitUntil;
using test::xdotool;
using window::WindowManager;
using window::wtest::await;

constexpr int kX11StartTimeoutMs = MainWindowApp::kStartTimeoutMs;

class LogoutUserX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_LOGOUT_PROBE_LIBRARY) && MainWindowApp::signIn();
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

  static bool clickAt(const QString& window, int x, int y) {
    if (!xdotool({QStringLiteral("windowraise"), window})) return false;
    if (!xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window})) return false;
    if (!xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(x), QString::number(y)})) {
      return false;
    }
    QThread::msleep(100);
    return xdotool({QStringLiteral("click"), QStringLiteral("1")});
  }

  static inline bool started = false;
};

TEST_F(LogoutUserX11Test, DeclineClosesTheWindowThenALogOffEndsOnTheLoginLayout) {
  await(UserManager::userUnregister(&MainWindowApp::view()));
  qint64 id = waitForLogoutWindow();
  ASSERT_NE(id, 0);
  Json at = probe(id, Json{{"action", "declineAt"}});
  ASSERT_TRUE(clickAt(QString::number(at.value("window", qint64(0))), at.value("x", 0), at.value("y", 0)));
  ASSERT_TRUE(waitUntil([] { return WindowManager::instance().readySubWindowIds().isEmpty(); }, kX11StartTimeoutMs));
  EXPECT_TRUE(UserManager::shared().isLogin());

  await(UserManager::userUnregister(&MainWindowApp::view()));
  id = waitForLogoutWindow();
  ASSERT_NE(id, 0);
  (void)probe(id, Json{{"action", "submit"}, {"code", sim::UserBook::kSmsCode}, {"captchaId", 5}});
  ASSERT_TRUE(waitUntil([] { return successDialog() != nullptr; }, kX11StartTimeoutMs));
  LogoutUserSuccPage* dialog = successDialog();
  const QString mainWindow = QString::number(qint64(dialog->window()->winId()));
  ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), mainWindow}));
  ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindow}));
  QThread::msleep(200);
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
  QTest::qWait(500);
  EXPECT_EQ(successDialog(), dialog) << "Escape closed the dialog";

  QWidget* button = dialog->doneButton();
  const QPoint p = button->mapToGlobal(button->rect().center());
  ASSERT_TRUE(clickAt(mainWindow, p.x(), p.y()));
  ASSERT_TRUE(waitUntil([] { return successDialog() == nullptr; }, kX11StartTimeoutMs));
  EXPECT_TRUE(waitUntil([] { return MainWindowApp::view().window()->size() == module::WindowUtil::kLoggedOutSize; },
                        kX11StartTimeoutMs))
      << MainWindowApp::view().window()->width() << " x " << MainWindowApp::view().window()->height();
  EXPECT_TRUE(UserManager::shared().showLoginPage());
  EXPECT_FALSE(UserManager::shared().isLogin());
}

}  // namespace
