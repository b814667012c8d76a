// The window runtime of the main window, with no sub-window open: setup from
// start arguments, the dispatch of calls and events through the real
// multi-window plug-in (a call to window 0 reaches this engine's receiver),
// and the registry's checks.
#include "app/core/window/common_event_handler.h"
#include "app/core/window/main_window_info.h"
#include "app/core/window/window_flag.h"
#include "main_engine_fixture.h"
#include "support/test_support.h"
#include "window_channel/window_hub.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using wtest::await;

class WindowManagerTest : public testing::Test {
protected:
  void SetUp() override { wtest::MainEngine::instance(); }

  static Json call(const QString& group, const QString& name, Json data = nullptr) {
    return await(WindowManager::instance().invokeMethod(WMethod{name, group, std::move(data)}, kMainWindowId));
  }
};

TEST_F(WindowManagerTest, MainWindowIsSetUpAndRegistered) {
  WindowManager& manager = WindowManager::instance();
  ASSERT_NE(manager.currentWindowInfo(), nullptr);
  EXPECT_EQ(manager.currentWindowInfo()->type(), QStringLiteral("main"));
  EXPECT_EQ(manager.currentWindowId(), 0);
  EXPECT_FALSE(manager.isSubWindow());
  EXPECT_TRUE(inMainWindow());
  EXPECT_EQ(await(manager.windowIdFor(QStringLiteral("main"))), std::optional<qint64>(0));
  EXPECT_TRUE(await(manager.isWindowOpen(QStringLiteral("main"))));
}

TEST_F(WindowManagerTest, ArgumentsThatNameNoWindowBuildNothing) {
  WindowManager& manager = WindowManager::instance();
  int created = 0;
  manager.registerWindow(QStringLiteral("local_kind"), [&created](const Json&) {
    ++created;
    return std::shared_ptr<WindowInfo>();
  });
  manager.registerWindow(QString(), [](const Json&) { return std::shared_ptr<WindowInfo>(); });
  EXPECT_FALSE(manager.isRegistered(QString()));
  const QStringList nothing[] = {
      {"multi_window"},
      {"multi_window", "5"},
      {"multi_window", "5", R"({"type":"no_such_kind"})"},
      {"multi_window", "5", R"({"type":""})"},
      {"multi_window", "x", R"({"type":"local_kind"})"},
      {"multi_window", "-1", R"({"type":"local_kind"})"},
  };
  for (const QStringList& arguments : nothing) {
    EXPECT_EQ(manager.windowInfoFromArguments(arguments), nullptr) << arguments.join(' ').toStdString();
    EXPECT_EQ(manager.currentWindowId(), 0);
  }
  EXPECT_THROW((void)manager.windowInfoFromArguments({"multi_window", "5", "not json"}), std::invalid_argument);
  EXPECT_THROW((void)manager.windowInfoFromArguments({"multi_window", "5", "[1]"}), std::invalid_argument);
  EXPECT_EQ(created, 0);
}

TEST_F(WindowManagerTest, UnknownGroupsAndMethodsAnswerNull) {
  EXPECT_EQ(call("no_such_group", "anything"), Json());
  EXPECT_EQ(call("main", "no_such_method"), Json());
  EXPECT_EQ(call("common", "no_such_method"), Json());
  EXPECT_EQ(call("ChangeNotifierShared", "no_such_method"), Json());
  // The common group answers in every window, though no table lists it.
  EXPECT_EQ(call("common", "close_self"), Json(true));
  // The main window's state of a handle it does not hold: an empty map.
  EXPECT_EQ(call("ChangeNotifierShared", "init", Json{{"handle", "nobody"}}), Json("{}"));
  EXPECT_EQ(call("main", "is_window_open", "no_such_kind"), Json(false));
  EXPECT_EQ(call("main", "windowIdFor", "no_such_kind"), Json());
  EXPECT_EQ(call("main", "windowIdFor", "main"), Json(0));
}

TEST_F(WindowManagerTest, APayloadNestedTooDeepIsRefusedBeforeTheWindowRuntimeSeesIt) {
  wc::WindowHub* hub = launcher::MultiWindowPlugin::hub();
  ASSERT_NE(hub, nullptr);
  // What a hostile sub-window could send: about 200 KB of nested arrays.
  const wc::Payload deep(QByteArray(200000, '\x81') + '\xf6');
  std::optional<wc::CallResult> answer;
  hub->call(wc::kMainWindowId, deep, [&](wc::PayloadResult r) { answer = r.decode(); });
  ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->error, wc::CallError::BadPayload) << answer->message.toStdString();
  EXPECT_TRUE(hub->sendEvent(wc::kMainWindowId, deep));
  // The runtime answers the next call as ever, attached both ways.
  std::optional<wc::CallResult> served;
  const Json method = WMethod{"windowIdFor", "main", "main"}.toJson();
  hub->call(wc::kMainWindowId, windowCallPayload(QStringLiteral("method"), method),
            [&](wc::CallResult r) { served = std::move(r); });
  ASSERT_TRUE(test::waitUntil([&] { return served.has_value(); }));
  EXPECT_EQ(served->value, Json(0)) << served->message.toStdString();
}

TEST_F(WindowManagerTest, AFailingGroupFailsTheCall) {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("boom"), [](qint64, Json) -> QCoro::Task<Json> {
    throw std::runtime_error("no quote for that symbol");
    co_return Json();
  });
  MainWindowInfo::registerMethodGroup(QStringLiteral("failing"), [group] { return group; });
  try {
    (void)call("failing", "boom");
    ADD_FAILURE() << "the call should fail";
  } catch (const WindowCallError& e) {
    EXPECT_EQ(e.code(), WindowCallError::kHandlerError);
    EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("no quote for that symbol")), -1);
  }
  MainWindowInfo::unregisterMethodGroup(QStringLiteral("failing"));
  EXPECT_EQ(call("failing", "boom"), Json());
}

TEST_F(WindowManagerTest, AWindowAnnouncesOnlyItselfAndTheRegistryPrunesTheGone) {
  WindowManager& manager = WindowManager::instance();
  QList<std::pair<QString, std::optional<WindowTypeInfo>>> heard;
  manager.addWindowListener(
      [&heard](const QString& event, const std::optional<WindowTypeInfo>& info) { heard.append({event, info}); });

  // The sender is the id the channel stamps; an id in the data is ignored.
  EXPECT_EQ(call("main", "new_window", Json{{"id", 99}, {"type", "main"}, {"identify", nullptr}}), Json());
  EXPECT_FALSE(manager.readySubWindowIds().contains(99));
  ASSERT_FALSE(manager.openWindows().isEmpty());
  EXPECT_EQ(manager.openWindows().first().first, 0);
  EXPECT_EQ(heard.last().first, WindowManager::kBindEvent);

  // Windows that went without saying so are dropped by one refresh.
  manager.bindWindow(41, QStringLiteral("ghost"), Json("tab-1"));
  manager.bindWindow(42, QStringLiteral("ghost"), nullptr);
  manager.bindWindow(43, QStringLiteral("other"), nullptr);
  EXPECT_EQ(heard.last().second, (WindowTypeInfo{QStringLiteral("other"), nullptr}));
  await(manager.refreshOpenStatus());
  EXPECT_TRUE(manager.readySubWindowIds().isEmpty());
  EXPECT_FALSE(await(manager.isWindowOpen(QStringLiteral("ghost"))));

  // A destroyed window that is not registered: the listeners hear nothing.
  heard.clear();
  manager.onWindowDestroy(77);
  ASSERT_EQ(heard.size(), 1);
  EXPECT_EQ(heard.first().first, WindowManager::kDestroyEvent);
  EXPECT_FALSE(heard.first().second.has_value());
  // The main window's own entry is never removed.
  manager.onWindowDestroy(0);
  EXPECT_EQ(await(manager.windowIdFor(QStringLiteral("main"))), std::optional<qint64>(0));
}

TEST_F(WindowManagerTest, MainWindowSubscriptionsUseTheSendersId) {
  call("main", "subscribe_event", Json{{"name", "quote"}, {"id", 55}, {"extra", {{"symbol", "00700.hk"}}}});
  const auto& subscriptions = WindowManager::instance().eventSubscriptions();
  ASSERT_TRUE(subscriptions.contains(QStringLiteral("quote")));
  EXPECT_EQ(subscriptions.at(QStringLiteral("quote")).size(), 1u);
  EXPECT_EQ(subscriptions.at(QStringLiteral("quote")).at(0), (Json{{"symbol", "00700.hk"}}));
}

TEST_F(WindowManagerTest, EventsReachTheSenderAndNullDataArrivesAsEmptyText) {
  Json received = Json::array();
  CommonEventHandler::registerEvent(QStringLiteral("test_ping"), [&received](const Json& data) { received.push_back(data); });
  WindowManager& manager = WindowManager::instance();
  // Not to the main window: with no sub-window open nobody gets it.
  await(manager.postEvent(WEvent{"test_ping", "common", Json{{"n", 1}}}, false));
  await(manager.postEvent(WEvent{"test_ping", "common", nullptr}, true));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !received.empty(); }));
  EXPECT_EQ(received, Json::array({""}));
  // An event of a group this window has no handler for is dropped quietly.
  await(manager.postEvent(WEvent{"hello", "probe", nullptr}, true));
  await(manager.postEvent(WEvent{"test_ping", "common", Json{{"n", 3}}}, true));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return received.size() == 2; }));
  EXPECT_EQ(received[1], (Json{{"n", 3}}));
  CommonEventHandler::unregisterEvent(QStringLiteral("test_ping"));
}

TEST_F(WindowManagerTest, CallsToAWindowThatIsNotThereFail) {
  try {
    (void)await(WindowManager::instance().invokeMethod(WMethod{"state", "probe", nullptr}, 4242));
    ADD_FAILURE() << "the call should fail";
  } catch (const WindowCallError& e) {
    EXPECT_EQ(e.code(), WindowCallError::kNoSuchWindow);
  }
}

}  // namespace
