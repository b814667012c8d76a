// The settings window's log-out across real windows: the main window runs in
// this process as the entry starts it, against the simulated broker; the
// settings and message-centre windows are real `qorvi multi_window` children.
// Without a session the button only notes it; confirmed, the main window
// signs out at the server, every child closes, the window is back at its
// sign-in size, and the click is in the main window's statistics.
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/module/utils/base/message_center_window.h"
#include "app/module/utils/base/window_util.h"
#include "support/main_window_app.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {

using namespace qorvi;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;
using window::wtest::await;

constexpr int kLogoutStartTimeoutMs = MainWindowApp::kStartTimeoutMs;
const QString kLogoutPath = QStringLiteral("/user/logout/v1");

class LogoutWindowsTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_LOGOUT_PROBE_LIBRARY);
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override { ASSERT_TRUE(started); }

  static sim::Simulator& sim() { return MainWindowApp::sim(); }
  static QList<qint64> children() { return WindowManager::instance().readySubWindowIds(); }
  static QSize mainWindowSize() { return MainWindowApp::view().window()->size(); }

  // Opens the settings window on the user page; answers its id.
  static qint64 openSettings() {
    await(module::main::SettingsWindow::show(0));
    qint64 id = 0;
    waitUntil(
        [&] {
          for (qint64 child : children()) {
            const Json answer = probe(child);
            if (answer.is_object() && answer.contains("dialog")) id = child;
          }
          return id != 0;
        },
        kLogoutStartTimeoutMs);
    return id;
  }
  static Json probe(qint64 child, Json data = Json{{"action", "state"}}) {
    try {
      return await(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("logout_probe"), QStringLiteral("common"), std::move(data)}, child));
    } catch (const std::exception&) {
      return Json();  // not started yet, or gone
    }
  }
  static bool hasToast(qint64 child, const char* text) {
    const Json toasts = probe(child).value("toasts", Json::array());
    return std::find(toasts.begin(), toasts.end(), Json(text)) != toasts.end();
  }

  static inline bool started = false;
};

TEST_F(LogoutWindowsTest, WithoutASessionTheButtonOnlyNotesIt) {
  ASSERT_FALSE(providers::UserManager::shared().isLogin());
  const qint64 settings = openSettings();
  ASSERT_NE(settings, 0);
  EXPECT_EQ(probe(settings)["signedIn"], false);
  probe(settings, Json{{"action", "tapLogout"}});
  EXPECT_TRUE(waitUntil([&] { return hasToast(settings, "未登录"); })) << probe(settings).dump();
  EXPECT_TRUE(probe(settings)["dialog"].is_null());
  EXPECT_EQ(sim().hits(kLogoutPath), 0);
  EXPECT_EQ(children().size(), 1);
  ASSERT_TRUE(MainWindowApp::closeSubWindows());
}

TEST_F(LogoutWindowsTest, AConfirmedLogOutSignsOutClosesEveryWindowAndIsCounted) {
  ASSERT_TRUE(MainWindowApp::signIn());
  ASSERT_TRUE(waitUntil([] { return mainWindowSize() != module::WindowUtil::kLoggedOutSize; })) << "still at sign-in size";

  const qint64 settings = openSettings();
  ASSERT_NE(settings, 0);
  ASSERT_TRUE(waitUntil([&] { return probe(settings)["signedIn"] == true; }));
  await(module::MessageCenterWindow::show());
  ASSERT_TRUE(waitUntil([] { return children().size() == 2; }, kLogoutStartTimeoutMs));

  probe(settings, Json{{"action", "tapLogout"}});
  ASSERT_TRUE(waitUntil([&] { return probe(settings)["dialog"].is_string(); })) << probe(settings).dump();
  EXPECT_EQ(probe(settings)["dialog"], "确定退出user-u42的账户吗?");
  EXPECT_EQ(sim().hits(kLogoutPath), 0);

  probe(settings, Json{{"action", "confirm"}});
  ASSERT_TRUE(waitUntil([] { return sim().hits(kLogoutPath) == 1; }, kLogoutStartTimeoutMs));
  EXPECT_TRUE(waitUntil([] { return children().isEmpty(); }, kLogoutStartTimeoutMs)) << children().size();
  EXPECT_TRUE(waitUntil([] { return !providers::UserManager::shared().isLogin(); }));
  EXPECT_TRUE(waitUntil([] { return mainWindowSize() == module::WindowUtil::kLoggedOutSize; }))
      << mainWindowSize().width() << " x " << mainWindowSize().height();
  // Sent with the signed-in session: the server ended it.
  EXPECT_TRUE(MainWindowApp::users().user(MainWindowApp::kMobile)->userSession.isEmpty());

  // The click was counted where records are kept: the main window's store.
  const std::vector<Json> records = MainWindowApp::uploadedStatistics();
  const auto logout = std::find_if(records.begin(), records.end(), [](const Json& r) {
    return r.value("type", "") == "click" && r.value("detail", Json::object()).value("key", "") == "logout";
  });
  EXPECT_NE(logout, records.end()) << records.size() << " records uploaded";
}

}  // namespace
