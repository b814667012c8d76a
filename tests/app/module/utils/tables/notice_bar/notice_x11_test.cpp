// The notice strip and its window under Xvfb with real clicks: the main
// window as the entry starts it in this process against the simulated
// broker, which serves a banner announcement; a click on the strip opens the
// "system_notice" child (a real `qorvi multi_window` process), a click on its
// "我知道了" closes it.
#include "app/core/window/window_manager.h"
#include "app/module/utils/tables/notice_bar/notice_bar.h"
#include "app/module/utils/tables/notice_bar/notice_bar_widget.h"
#include "app/module/utils/tables/system_notice/system_notice_window.h"
#include "app/providers/message_notification/notification_topic_providers.h"
#include "main_engine_fixture.h"
#include "simulator/message_routes.h"
#include "support/main_window_app.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QDateTime>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::NoticeBarWidget;
using module::SystemNoticeWindow;
using test::MainWindowApp;
using test::waitUntil;
using test::xdotool;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;

class NoticeX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_NOTICE_PROBE_LIBRARY);
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static std::optional<qint64> noticeWindow() {
    return await(WindowManager::instance().windowIdFor(SystemNoticeWindow::kType));
  }
  static Json probe(qint64 window) {
    try {
      return await(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("system_notice_probe"), QStringLiteral("common"), Json{{"action", "state"}}},
          window));
    } catch (const std::exception&) {
      return Json::object();
    }
  }

  static inline bool started = false;
};

TEST_F(NoticeX11Test, AClickOnTheStripOpensTheNoticeAndItsButtonClosesIt) {
  const qint64 now = qorvi::test::nowMs();
  MainWindowApp::sim().messages().setAnnouncement(sim::MessageBook::announcement(
      QStringLiteral("x11-1"), QStringLiteral("系统维护通知"), QStringLiteral("本周六 02:00–06:00 系统维护。"),
      now - 60000, now + 600000));
  async::blockingWait(providers::GroupNotificationTopicProvider::shared().fetchValidNotice());
  auto* strip = MainWindowApp::view().findChild<NoticeBarWidget*>();
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(waitUntil([&] {
    const auto shown = strip->shownNotice();
    return shown && shown->id == QStringLiteral("x11-1") && strip->bar()->isVisible() && strip->bar()->width() > 0;
  })) << "the strip never showed the announcement";
  EXPECT_EQ(strip->bar()->form(), module::NoticeBar::Form::plain);

  const QPoint at = strip->bar()->mapToGlobal(QPoint(8, strip->bar()->height() / 2));
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")}));
  ASSERT_TRUE(waitUntil([] { return noticeWindow().has_value(); }, kStartTimeoutMs)) << "no notice window";
  const qint64 child = *noticeWindow();
  Json state;
  ASSERT_TRUE(waitUntil([&] {
    state = probe(child);
    return state.value("content", std::string()) == "本周六 02:00–06:00 系统维护。";
  }, kStartTimeoutMs)) << state.dump();
  EXPECT_EQ(state["title"], "系统维护通知");
  EXPECT_EQ(state["width"], 400);
  EXPECT_EQ(state["height"], 204);

  // The child's own X window takes the click on its button.
  const QString childWindow = QString::fromStdString(state["id"].get<std::string>());
  ASSERT_TRUE(waitUntil([&] {
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), childWindow,
                    QString::number(state["button"]["x"].get<int>()), QString::number(state["button"]["y"].get<int>()),
                    QStringLiteral("click"), QStringLiteral("1")}) &&
           waitUntil([] { return !noticeWindow().has_value(); }, 3000);
  }, kStartTimeoutMs)) << "我知道了 did not close the window";
}

}  // namespace
