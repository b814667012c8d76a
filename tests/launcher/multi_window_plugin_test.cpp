// The multi-window plug-in with real sub-window processes of the terminal:
// App's side creates a window, is told when it is up and when it is gone,
// routes calls to it, and the destroyed hook runs once per window.
#include "launcher/engine_view.h"
#include "launcher/plugins/multi_window_plugin.h"
#include "plugin_host/engine_messenger.h"
#include "plugin_host/method_channel.h"
#include "support/test_support.h"
#include "window_channel/window_hub.h"

#include <QCoro/QCoroTask>
#include <QVBoxLayout>
#include <QWindow>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using host::json;
using host::MethodReply;

QList<qint64> destroyedIds;
void recordDestroyed(qint64 id) { destroyedIds << id; }

struct AppSide {
  host::EngineMessenger messenger;
  host::MethodChannel windows{messenger, QStringLiteral("multi_window")};
  host::MethodChannel events{messenger, QStringLiteral("multi_window_events")};
  QList<std::pair<QString, json>> received;

  explicit AppSide(launcher::EngineView& view) : messenger(view.messenger().abi()) {
    events.setMethodCallHandler([this](const host::MethodCall& call, const host::MethodResult& result) {
      received.append({call.method, call.arguments});
      result.success(json("main answers"));
    });
  }

  MethodReply call(const QString& method, json args = json::object()) {
    return QCoro::waitFor(windows.invoke(method, std::move(args)));
  }

  int count(const QString& method, qint64 id) const {
    int n = 0;
    for (const auto& [m, a] : received) {
      n += (m == method && a.value("windowId", qint64(-1)) == id) ? 1 : 0;
    }
    return n;
  }
};

class MultiWindowPluginTest : public testing::Test {
protected:
  void SetUp() override {
    // No spare process: it would start with the library of its own moment
    // (five seconds in, sooner than a loaded machine runs the first case) and
    // a later case's window would take it instead of a process of its own.
    qputenv("QORVI_NO_SPARE_WINDOW", "1");
    qputenv("QORVI_APP_LIBRARY", test::builtFile(QStringLiteral(QORVI_APP_LIBRARY)).toUtf8());
    launcher::MultiWindowPlugin::setSubWindowProgram(test::builtFile(QStringLiteral(QORVI_BINARY)));
    launcher::MultiWindowPlugin::setWindowDestroyedHook(&recordDestroyed);
    launcher::MultiWindowPlugin::registerWithRegistrar(
        _view.registry().registrarForPlugin(QStringLiteral("MultiWindowPlugin")));
  }

  launcher::EngineView _view;
};

TEST_F(MultiWindowPluginTest, WindowLifecycleThroughTheChannel) {
  AppSide app(_view);
  MethodReply created = app.call(QStringLiteral("createWindow"), {{"arguments", {{"type", "test_kind"}}}});
  ASSERT_TRUE(created.isSuccess()) << created.message.toStdString();
  const qint64 id = created.value.get<qint64>();
  EXPECT_GE(id, 1);
  // Operations sent before the window is up are held for it.
  EXPECT_EQ(app.call(QStringLiteral("setTitle"), {{"windowId", id}, {"title", "行情"}}).value, true);
  EXPECT_EQ(app.call(QStringLiteral("show"), {{"windowId", id}}).value, true);

  ASSERT_TRUE(test::waitUntil([&] { return app.count(QStringLiteral("onWindowReady"), id) == 1; }, 30000));
  EXPECT_EQ(app.call(QStringLiteral("getAllSubWindowIds")).value, json::array({id}));
  ASSERT_TRUE(test::waitUntil([&] { return app.call(QStringLiteral("anyVisible")).value == true; }, 10000));

  // The sub-window's App has no window-call handler yet: the call still gets
  // exactly one answer, routed back through the hub.
  MethodReply routed = app.call(QStringLiteral("invokeMethod"), {{"windowId", id}, {"payload", {{"m", 1}}}});
  EXPECT_EQ(routed.kind, MethodReply::Kind::Error);
  EXPECT_EQ(app.call(QStringLiteral("invokeMethod"), {{"windowId", 999}, {"payload", 1}}).code,
            QStringLiteral("no_such_window"));

  // A crash: the window is reported gone once and its binding released once.
  const qint64 pid = launcher::MultiWindowPlugin::hub()->processId(id);
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  ASSERT_TRUE(test::waitUntil([&] { return app.count(QStringLiteral("onWindowGone"), id) == 1; }, 10000));
  test::waitUntil([] { return false; }, 200);
  EXPECT_EQ(app.count(QStringLiteral("onWindowGone"), id), 1);
  EXPECT_EQ(destroyedIds.count(id), 1);
  EXPECT_EQ(app.call(QStringLiteral("getAllSubWindowIds")).value, json::array());

  // Ids are never reused.
  MethodReply next = app.call(QStringLiteral("createWindow"), {{"arguments", "{\"type\":\"x\"}"}});
  ASSERT_TRUE(next.isSuccess());
  EXPECT_GT(next.value.get<qint64>(), id);
  EXPECT_EQ(app.call(QStringLiteral("close"), {{"windowId", next.value}}).value, true);
  ASSERT_TRUE(test::waitUntil([&] { return destroyedIds.count(next.value.get<qint64>()) == 1; }, 30000));
}

// A sub-window whose App cannot be loaded ends instead of living on unseen:
// the main window hears it gone and the window leaves the list.
TEST_F(MultiWindowPluginTest, ASubWindowWithoutItsAppIsReportedGone) {
  AppSide app(_view);
  qputenv("QORVI_APP_LIBRARY", "/nonexistent/libApp.so");
  MethodReply created = app.call(QStringLiteral("createWindow"), {{"arguments", {{"type", "test_kind"}}}});
  ASSERT_TRUE(created.isSuccess()) << created.message.toStdString();
  const qint64 id = created.value.get<qint64>();
  // The process may start after the answer: the broken path stays until it is gone.
  const bool gone = test::waitUntil([&] { return app.count(QStringLiteral("onWindowGone"), id) == 1; }, 30000);
  qputenv("QORVI_APP_LIBRARY", test::builtFile(QStringLiteral(QORVI_APP_LIBRARY)).toUtf8());
  ASSERT_TRUE(gone);
  EXPECT_EQ(app.count(QStringLiteral("onWindowReady"), id), 0);
  EXPECT_EQ(app.call(QStringLiteral("getAllSubWindowIds")).value, json::array());
}

TEST_F(MultiWindowPluginTest, WindowIdsAboveTwoToThe31CrossThePlugin) {
  AppSide app(_view);
  const qint64 wide = (qint64(1) << 32) + 7;
  launcher::MultiWindowPlugin::hub()->raiseNextId(wide);
  MethodReply created = app.call(QStringLiteral("createWindow"), {{"arguments", {{"type", "test_kind"}}}});
  ASSERT_TRUE(created.isSuccess()) << created.message.toStdString();
  const qint64 id = created.value.get<qint64>();
  EXPECT_GE(id, wide);
  EXPECT_EQ(app.call(QStringLiteral("setTitle"), {{"windowId", id}, {"title", "wide"}}).value, true);
  ASSERT_TRUE(test::waitUntil([&] { return app.count(QStringLiteral("onWindowReady"), id) == 1; }, 30000));
  EXPECT_EQ(app.call(QStringLiteral("getAllSubWindowIds")).value, json::array({id}));
  // The id cut to 32 bits names no window; a real as wide as the id still does.
  EXPECT_EQ(app.call(QStringLiteral("invokeMethod"), {{"windowId", id & 0xffffffff}, {"payload", 1}}).code,
            QStringLiteral("no_such_window"));
  EXPECT_NE(app.call(QStringLiteral("invokeMethod"), {{"windowId", double(id)}, {"payload", 1}}).code,
            QStringLiteral("no_such_window"));
  EXPECT_EQ(app.call(QStringLiteral("close"), {{"windowId", id}}).value, true);
  ASSERT_TRUE(test::waitUntil([&] { return app.count(QStringLiteral("onWindowGone"), id) == 1; }, 30000));
  EXPECT_EQ(destroyedIds.count(id), 1);
}

TEST_F(MultiWindowPluginTest, RejectsBadArguments) {
  AppSide app(_view);
  EXPECT_EQ(app.call(QStringLiteral("createWindow"), {{"arguments", "not json"}}).code, QStringLiteral("bad_args"));
  EXPECT_EQ(app.call(QStringLiteral("show")).code, QStringLiteral("bad_args"));
  EXPECT_EQ(app.call(QStringLiteral("show"), {{"windowId", 4242}}).value, false);
  EXPECT_EQ(app.call(QStringLiteral("noSuchMethod")).kind, MethodReply::Kind::NotImplemented);
}

}  // namespace

namespace {

// Frame operations a sub-window applies to itself.
TEST(MultiWindowFrameOperations, LimitsSurviveAResizableRoundTrip) {
  QWidget window;
  window.resize(500, 400);
  using qorvi::launcher::MultiWindowPlugin;
  EXPECT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setMinimumSize"}, {"width", 300}, {"height", 200}}));
  EXPECT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setMaximumSize"}, {"width", 800}, {"height", 0}}));
  EXPECT_EQ(window.minimumSize(), QSize(300, 200));
  EXPECT_EQ(window.maximumSize(), QSize(800, QWIDGETSIZE_MAX));

  EXPECT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setResizable"}, {"resizable", false}}));
  EXPECT_EQ(window.minimumSize(), QSize(500, 400));
  EXPECT_EQ(window.maximumSize(), QSize(500, 400));
  EXPECT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setResizable"}, {"resizable", true}}));
  EXPECT_EQ(window.minimumSize(), QSize(300, 200));
  EXPECT_EQ(window.maximumSize(), QSize(800, QWIDGETSIZE_MAX));

  EXPECT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setFullScreenable"}, {"fullScreenable", true}}));
  EXPECT_FALSE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "explode"}}));
  EXPECT_FALSE(MultiWindowPlugin::applyWindowOperation(nullptr, {{"op", "show"}}));
}

// A window kept at 418 : 787 follows the side the user dragged more, within
// its limits, and a window that may not go full screen comes back out of it.
TEST(MultiWindowFrameOperations, AnAspectRatioFollowsTheDraggedSideAndFullScreenIsRefused) {
  using qorvi::launcher::MultiWindowPlugin;
  QWidget window;
  // The window's content, laid out over the whole window.
  auto* content = new QWidget(&window);
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(content);
  window.resize(418, 787);
  ASSERT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setMinimumSize"}, {"width", 418}, {"height", 787}}));
  ASSERT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setMaximumSize"}, {"width", 696}, {"height", 1352}}));
  ASSERT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setAspectRatio"}, {"aspectRatio", 418.0 / 787.0}}));
  ASSERT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setFullScreenable"}, {"fullScreenable", false}}));
  window.show();
  qorvi::test::drainEvents();
  struct Case {
    QSize dragged;
    QSize kept;
  };
  const Case cases[] = {
      {{600, 787}, {600, 1130}},   // wider: the height follows
      {{600, 900}, {478, 900}},    // then shorter: the width follows
      {{696, 1400}, {696, 1310}},  // past the maximum height: the width leads
      {{300, 700}, {418, 787}},    // below the minimum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dragged.width() << "x" << c.dragged.height());
    window.resize(c.dragged);
    qorvi::test::drainEvents();
    EXPECT_NEAR(window.width(), c.kept.width(), 1);
    EXPECT_NEAR(window.height(), c.kept.height(), 1);
    EXPECT_EQ(content->size(), window.size());
  }

  window.showFullScreen();
  qorvi::test::drainEvents();
  EXPECT_FALSE(window.isFullScreen());
  // Allowed again: it stays.
  ASSERT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setFullScreenable"}, {"fullScreenable", true}}));
  ASSERT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setAspectRatio"}, {"aspectRatio", 0}}));
  window.showFullScreen();
  qorvi::test::drainEvents();
  EXPECT_TRUE(window.isFullScreen());
}

// The window system changes the frame twice before the first change is
// delivered: the first change's event arrives with the window already at the
// second size, and the second brings no event of its own. The window still
// ends at the ratio, inside its limits.
TEST(MultiWindowFrameOperations, AFrameChangeOvertakenByANewerOneStillEndsInsideTheLimits) {
  using qorvi::launcher::MultiWindowPlugin;
  struct Case {
    const char* name;
    QSize first, second, kept;
  };
  const Case cases[] = {
      {"past the maximum", {1500, 742}, {2400, 1300}, {1620, 802}},
      {"below the minimum", {1500, 742}, {900, 400}, {1350, 668}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.resize(1350, 668);
    ASSERT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setMinimumSize"}, {"width", 1350}, {"height", 668}}));
    ASSERT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setMaximumSize"}, {"width", 1620}, {"height", 802}}));
    ASSERT_TRUE(MultiWindowPlugin::applyWindowOperation(&window, {{"op", "setAspectRatio"}, {"aspectRatio", 1350.0 / 668.0}}));
    window.show();
    qorvi::test::drainEvents();
    ASSERT_EQ(window.size(), QSize(1350, 668));
    // Both changes queued, as a busy window's event loop finds them.
    window.windowHandle()->resize(c.first);
    window.windowHandle()->resize(c.second);
    qorvi::test::drainEvents();
    EXPECT_EQ(window.size(), c.kept) << window.width() << "x" << window.height();
  }
}

}  // namespace
