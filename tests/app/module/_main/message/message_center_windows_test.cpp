// The message centre across real windows: the main window runs in this
// process as the entry starts it, against the simulated broker; the message
// centre is a real `qorvi multi_window` child. The main window's message
// state reaches the child, the child's reads come back, and the side bar's
// badge always shows the sum of the four categories.
#include "app/module/main/pages/desktop_main_layout/side_bar/message_icon_item.h"
#include "app/module/utils/base/message_center_window.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "simulator/message_routes.h"
#include "support/main_window_app.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using providers::MessageCenterViewModel;
using providers::MsgCategory;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;

class MessageCenterWindowsTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_MESSAGE_PROBE_LIBRARY);
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override { ASSERT_TRUE(started); }

  static sim::Simulator& sim() { return MainWindowApp::sim(); }
  static MessageCenterViewModel& mainState() { return MessageCenterViewModel::shared(); }
  static module::main::MessageIconItem* sideBarItem() {
    return MainWindowApp::view().findChild<module::main::MessageIconItem*>();
  }
  static int badge() {
    module::main::MessageIconItem* item = sideBarItem();
    return item != nullptr ? item->count() : -1;
  }
  static int mainCount(MsgCategory c) { return mainState().category(c).count; }

  // Opens (or raises) the message centre and waits for its first list.
  void open() {
    await(module::MessageCenterWindow::show());
    ASSERT_TRUE(waitUntil([] { return WindowManager::instance().readySubWindowIds().size() == 1; }, kStartTimeoutMs));
    window = WindowManager::instance().readySubWindowIds().front();
    ASSERT_TRUE(waitUntil([this] { return probe()["cards"].is_array() && !probe()["cards"].empty(); },
                          kStartTimeoutMs))
        << probe().dump();
  }
  Json probe(Json data = Json{{"action", "state"}}) {
    return await(WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("message_probe"), QStringLiteral("common"), std::move(data)}, window));
  }
  // The child's overview item of a category.
  Json item(MsgCategory c) { return probe()["items"].value(std::to_string(static_cast<int>(c)), Json()); }
  int childCount(MsgCategory c) { return item(c).value("count", -1); }

  static inline bool started = false;
  qint64 window = 0;
};

TEST_F(MessageCenterWindowsTest, TheChildShowsTheMainWindowsCountsAndTheBadgeFollowsEveryChange) {
  // Account 3, order 4, system 5; no extension message at all.
  sim().messages().setUnreadCount(QStringLiteral("1"), 3);
  sim().messages().setUnreadCount(QStringLiteral("3"), 4);
  sim().messages().setUnreadCount(QStringLiteral("2"), 5);
  ASSERT_TRUE(MainWindowApp::signIn());
  // The sign-in asks for the summary; the side bar shows the sum.
  ASSERT_TRUE(waitUntil([] { return sideBarItem() != nullptr; }, kStartTimeoutMs));
  ASSERT_TRUE(waitUntil([] { return badge() == 12; }, kStartTimeoutMs)) << badge();

  open();
  const Json first = probe();
  EXPECT_EQ(first["window"], (Json{{"width", 800}, {"height", 600}, {"fixed", true}})) << first.dump();
  EXPECT_EQ(first["category"], static_cast<int>(MsgCategory::accountMsg)) << first.dump();
  EXPECT_EQ(first["listCategory"], static_cast<int>(MsgCategory::accountMsg));
  EXPECT_EQ(first["cards"].size(), 20u);
  EXPECT_EQ(first["cards"][0], "1-1");
  for (MsgCategory c : {MsgCategory::systemMsg, MsgCategory::accountMsg, MsgCategory::orderMsg}) {
    SCOPED_TRACE(static_cast<int>(c));
    const Json shown = item(c);
    EXPECT_EQ(shown["count"], mainCount(c)) << shown.dump();
    EXPECT_EQ(shown["text"], mainState().category(c).text.toStdString());
    EXPECT_EQ(shown["enabled"], true);
    EXPECT_FALSE(shown["time"].get<std::string>().empty());
  }
  // The category without content: no badge, no time, cannot be chosen.
  const Json extension = item(MsgCategory::extensionMsg);
  EXPECT_EQ(extension["count"], 0);
  EXPECT_EQ(extension["enabled"], false);
  EXPECT_EQ(extension["time"], "");
  EXPECT_EQ(badge(), 12);

  // A change made in the main window alone reaches the child.
  mainState().setCurrentCategory(MsgCategory::extensionMsg);
  ASSERT_TRUE(waitUntil([&] { return probe()["currentCategory"] == static_cast<int>(MsgCategory::extensionMsg); }))
      << probe().dump();
  mainState().setCurrentCategory(MsgCategory::accountMsg);
  ASSERT_TRUE(waitUntil([&] { return probe()["currentCategory"] == static_cast<int>(MsgCategory::accountMsg); }));

  // New counts served to the main window (as a push has it ask) reach the
  // child's overview and the badge.
  sim().messages().setUnreadCount(QStringLiteral("2"), 20);
  (void)await(mainState().getUnreadMessageSummary());
  EXPECT_EQ(badge(), 27);
  ASSERT_TRUE(waitUntil([&] { return childCount(MsgCategory::systemMsg) == 20; })) << probe().dump();

  // The child reads the order category (the server marks it read): the
  // child's summary comes back to the main window and its badge. Choosing
  // the order category leaves the shared category where it was.
  sim().messages().setUnreadCount(QStringLiteral("3"), 0);
  probe(Json{{"action", "tap"}, {"index", static_cast<int>(MsgCategory::orderMsg)}});
  ASSERT_TRUE(waitUntil([] { return badge() == 23; }, kStartTimeoutMs)) << badge();
  EXPECT_EQ(mainCount(MsgCategory::orderMsg), 0);
  Json state = probe();
  EXPECT_EQ(state["listCategory"], static_cast<int>(MsgCategory::orderMsg));
  EXPECT_EQ(state["cards"][0], "3-1");
  EXPECT_EQ(state["currentCategory"], static_cast<int>(MsgCategory::accountMsg));
  EXPECT_EQ(providers::currentMessageCategoryNotifier().value(), MsgCategory::accountMsg);

  // The system category: read too, and now the shared category in every window.
  sim().messages().setUnreadCount(QStringLiteral("2"), 0);
  probe(Json{{"action", "tap"}, {"index", static_cast<int>(MsgCategory::systemMsg)}});
  ASSERT_TRUE(waitUntil([] { return badge() == 3; }, kStartTimeoutMs)) << badge();
  ASSERT_TRUE(
      waitUntil([] { return providers::currentMessageCategoryNotifier().value() == MsgCategory::systemMsg; }));
  state = probe();
  EXPECT_EQ(state["items"][std::to_string(static_cast<int>(MsgCategory::systemMsg))]["count"], 0);
  EXPECT_EQ(state["cards"].size(), 8u);
  EXPECT_EQ(state["shared"][std::to_string(static_cast<int>(MsgCategory::accountMsg))]["count"], 3);

  // Asked again, the open window is only raised.
  await(module::MessageCenterWindow::show());
  test::drainEvents();
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 1);
  EXPECT_EQ(probe()["listCategory"], static_cast<int>(MsgCategory::systemMsg));
  providers::currentMessageCategoryNotifier().setValue(MsgCategory::accountMsg);
}

}  // namespace
