// The notice window as a real sub-window process opened from this (main)
// engine: framed to its text, fed the next notice while it is open, closed by
// a revocation of the notice it shows now, and forgotten once the user closed
// it.
#include "app/module/utils/tables/system_notice/system_notice_revoke_manager.h"
#include "app/module/utils/tables/system_notice/system_notice_view_model.h"
#include "app/module/utils/tables/system_notice/system_notice_window.h"
#include "app/module/utils/tables/system_notice/system_notice_window_info.h"
#include "app/core/window/window_manager.h"
#include "main_engine_fixture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::SystemNoticeRevokeManager;
using module::SystemNoticeWindow;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = 60000;

class SystemNoticeWindowsTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_APP_LIBRARY", test::builtFile(QStringLiteral(QORVI_NOTICE_PROBE_LIBRARY)).toUtf8());
    window::wtest::MainEngine::instance(test::builtFile(QStringLiteral(QORVI_BINARY)));
    module::SystemNoticeWindowInfo::registerWindow();
  }
  static void TearDownTestSuite() { await(WindowManager::closeAllSubWindow()); }

  static std::optional<qint64> noticeWindow() {
    return await(WindowManager::instance().windowIdFor(SystemNoticeWindow::kType));
  }
  // Opens (or feeds) the notice window and waits until it shows `content`.
  Json show(const QString& content, const QString& id, const QString& title) {
    await(SystemNoticeWindow::show(content, id, title));
    if (!test::waitUntil([] { return noticeWindow().has_value(); }, kStartTimeoutMs)) return Json::object();
    _window = *noticeWindow();
    Json state;
    test::waitUntil([&] {
      state = probe();
      return state.value("content", std::string()) == content.toStdString();
    }, kStartTimeoutMs);
    return state;
  }
  Json probe(Json data = Json{{"action", "state"}}) {
    try {
      return await(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("system_notice_probe"), QStringLiteral("common"), std::move(data)}, _window));
    } catch (const std::exception&) {
      return Json::object();
    }
  }
  static bool closed() {
    return test::waitUntil([] { return !noticeWindow().has_value(); }, kStartTimeoutMs);
  }

  qint64 _window = 0;
};

TEST_F(SystemNoticeWindowsTest, ASecondNoticeUpdatesTheOpenWindowAndItsRevocationClosesIt) {
  Json state = show(QStringLiteral("短通知"), QStringLiteral("n1"), QStringLiteral("维护通知"));
  EXPECT_EQ(state["width"], 400) << state.dump();
  EXPECT_EQ(state["height"], 204) << state.dump();
  EXPECT_EQ(state["fixed"], true);
  EXPECT_EQ(state["title"], "维护通知");
  const qint64 first = _window;

  // The second notice goes to the same window, with its own title and height.
  const QString longText = QString(300, QChar(u'长'));
  state = show(longText, QStringLiteral("n2"), QStringLiteral("<b>第二条</b>"));
  EXPECT_EQ(_window, first);
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 1);
  EXPECT_EQ(state["title"], "<b>第二条</b>");
  EXPECT_EQ(state["plainTitle"], true) << "a title from the broker is never read as markup";
  ASSERT_TRUE(test::waitUntil([&] { return probe()["height"] == module::SystemNoticeViewModel::windowHeight(longText); }));
  EXPECT_EQ(probe()["width"], 400);

  SystemNoticeRevokeManager& revoke = SystemNoticeRevokeManager::instance();
  EXPECT_FALSE(await(revoke.checkAndClose({QStringLiteral("n1")}))) << "no longer the one shown";
  EXPECT_TRUE(noticeWindow().has_value());
  EXPECT_TRUE(await(revoke.checkAndClose({QStringLiteral("n2")})));
  EXPECT_TRUE(closed());
}

TEST_F(SystemNoticeWindowsTest, ARevocationAfterTheUserClosedTheWindowDoesNothing) {
  show(QStringLiteral("请知悉"), QStringLiteral("n3"), QStringLiteral("公告"));
  ASSERT_EQ(SystemNoticeRevokeManager::instance().currentId(), QStringLiteral("n3"));
  probe(Json{{"action", "tap"}});
  ASSERT_TRUE(closed());
  ASSERT_TRUE(test::waitUntil([] { return !SystemNoticeRevokeManager::instance().currentId().has_value(); }));
  EXPECT_FALSE(await(SystemNoticeRevokeManager::instance().checkAndClose({QStringLiteral("n3")})));
}

}  // namespace
