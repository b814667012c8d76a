// The window protocol between real processes: the main window runs in this
// process over the launcher's multi-window plug-in; its sub-windows are real
// `qorvi multi_window` children running the scripted "probe" window.
#include "app/core/window/common_event_handler.h"
#include "main_engine_fixture.h"
#include "probe_counter.h"
#include "support/test_support.h"
#include "window_channel/window_hub.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using qorvi::window::wtest::await;

constexpr int kStartTimeoutMs = 60000;

class WindowProtocolTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_APP_LIBRARY", qorvi::test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)));
    counter = new wtest::ProbeCounter();
    counter->setQuietly(41);
    await(counter->initChangeNotifier());
    viewModel = new wtest::ProbeViewModel();
    await(viewModel->initChangeNotifier());
    CommonEventHandler::registerEvent(QStringLiteral("test_ping"),
                                      [](const Json& data) { mainEvents.push_back(data); });
  }

  void TearDown() override {
    WindowManager& manager = WindowManager::instance();
    await(WindowManager::closeAllSubWindow());
    EXPECT_TRUE(qorvi::test::waitUntil(
        [&] { return launcher::MultiWindowPlugin::hub()->windowIds().isEmpty(); }, kStartTimeoutMs));
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().isEmpty(); }));
  }

  // A probe window, once it has announced itself to the main window.
  static qint64 openProbe(const char* identify) {
    WindowManager& manager = WindowManager::instance();
    const qint64 id = await(manager.createWindow(Json{{"type", "probe"}, {"identify", identify}}, WindowOptions{}));
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(id); }, kStartTimeoutMs))
        << "window " << id << " did not announce itself";
    return id;
  }

  static Json call(qint64 id, const QString& group, const QString& name, Json data = nullptr) {
    return await(WindowManager::instance().invokeMethod(WMethod{name, group, std::move(data)}, id));
  }
  static Json probe(qint64 id, const QString& name, Json data = nullptr) {
    return call(id, QStringLiteral("probe"), name, std::move(data));
  }

  static inline wtest::ProbeCounter* counter = nullptr;
  static inline wtest::ProbeViewModel* viewModel = nullptr;
  static inline Json mainEvents = Json::array();
};

TEST_F(WindowProtocolTest, ProbesMirrorStateAndExchangeMethodsAndEvents) {
  WindowManager& manager = WindowManager::instance();
  const qint64 a = openProbe("a");
  const qint64 b = openProbe("b");
  ASSERT_FALSE(HasFailure());

  // Two windows of one kind: the first registered is the one found.
  EXPECT_EQ(await(manager.windowIdFor(QStringLiteral("probe"))), manager.readySubWindowIds().first());
  EXPECT_TRUE(await(manager.isWindowOpen(QStringLiteral("probe"))));
  EXPECT_THROW(manager.bindWindow(a, QStringLiteral("settings"), nullptr), std::invalid_argument);

  // "init" pulled the main window's state when each probe's counter started.
  const Json stateA = probe(a, "state");
  EXPECT_EQ(stateA["value"], 41);
  EXPECT_EQ(stateA["applied"], 1);
  EXPECT_EQ(stateA["notified"], 1);
  EXPECT_EQ(stateA["windowId"], a);
  EXPECT_EQ(stateA["flag"], "probe");
  EXPECT_EQ(stateA["inMainWindow"], false);
  EXPECT_EQ(probe(b, "state")["value"], 41);
  EXPECT_EQ(probe(a, "runOnlyInMain"), false);
  EXPECT_EQ(probe(a, "othersWindowId"), Json::array({0, b}));
  // The sender's id is the channel's, whatever the payload says.
  EXPECT_EQ(probe(a, "from"), 0);

  // Unknown groups and methods answer null, both ways.
  EXPECT_EQ(call(a, "no_such_group", "x"), Json());
  EXPECT_EQ(call(a, "common", "no_such_method"), Json());
  EXPECT_EQ(probe(a, "no_such_method"), Json());
  EXPECT_EQ(probe(a, "callMain", Json{{"group", "no_such_group"}, {"name", "x"}, {"data", nullptr}}), Json());
  EXPECT_EQ(probe(a, "callMain", Json{{"group", "main"}, {"name", "no_such_method"}, {"data", nullptr}}), Json());
  EXPECT_EQ(probe(a, "callMain", Json{{"group", "main"}, {"name", "is_window_open"}, {"data", "probe"}}), true);

  // A change in a: the main window and b get it, a does not get it back.
  EXPECT_EQ(probe(a, "set", 7), true);
  ASSERT_TRUE(qorvi::test::waitUntil([] { return counter->value() == 7; }, kStartTimeoutMs));
  EXPECT_EQ(counter->applied, 1);
  const Json stateB = probe(b, "waitFor", 7);
  EXPECT_EQ(stateB["applied"], 2);
  EXPECT_EQ(stateB["notified"], 2);
  EXPECT_EQ(probe(a, "state")["applied"], 1);
  EXPECT_EQ(probe(a, "state")["notified"], 2);

  // Three changes in one turn of the main window: one share reaches each.
  counter->setValue(100);
  counter->setValue(101);
  counter->setValue(102);
  EXPECT_EQ(probe(a, "waitFor", 102)["applied"], 2);
  EXPECT_EQ(probe(b, "waitFor", 102)["applied"], 3);

  // An event reaches its sender too; null data arrives as ""; without
  // toMainWindow the main window is left out.
  EXPECT_EQ(probe(a, "post", Json{{"name", "test_ping"}, {"group", "common"}, {"data", nullptr}, {"toMainWindow", false}}),
            true);
  const Json pingOnly = Json::array({Json{{"name", "common/test_ping"}, {"data", ""}}});
  EXPECT_EQ(probe(a, "waitEvents", 1), pingOnly);
  EXPECT_EQ(probe(b, "waitEvents", 1), pingOnly);
  EXPECT_EQ(probe(a, "post", Json{{"name", "hello"}, {"group", "probe"}, {"data", {{"n", 2}}}, {"toMainWindow", true}}),
            true);
  EXPECT_EQ(probe(b, "waitEvents", 2)[1], (Json{{"name", "probe/hello"}, {"data", {{"n", 2}}}}));
  EXPECT_EQ(probe(a, "post", Json{{"name", "test_ping"}, {"group", "common"}, {"data", {{"n", 3}}}, {"toMainWindow", true}}),
            true);
  ASSERT_TRUE(qorvi::test::waitUntil([] { return !mainEvents.empty(); }, kStartTimeoutMs));
  EXPECT_EQ(mainEvents, Json::array({Json{{"n", 3}}}));
}

TEST_F(WindowProtocolTest, AViewModelValueWrittenInOneWindowReachesTheOthers) {
  const qint64 a = openProbe("vm-a");
  const qint64 b = openProbe("vm-b");
  ASSERT_FALSE(HasFailure());
  // Each probe has pulled the main window's state before it answers.
  EXPECT_EQ(probe(a, "waitForViewModel", 0), 0);

  EXPECT_EQ(probe(a, "setViewModel", 9), true);
  EXPECT_TRUE(qorvi::test::waitUntil([] { return viewModel->count.value() == 9; }, 10000))
      << "the main window never got the sub-window's value";
  EXPECT_EQ(probe(b, "waitForViewModel", 9), 9);

  viewModel->count = 12;
  EXPECT_EQ(probe(a, "waitForViewModel", 12), 12);
  EXPECT_EQ(probe(b, "waitForViewModel", 12), 12);
}

TEST_F(WindowProtocolTest, AWindowStaysTheKindItWasCreatedAsUntilItIsGone) {
  WindowManager& manager = WindowManager::instance();
  const qint64 a = openProbe("d");
  ASSERT_FALSE(HasFailure());
  const auto callMain = [a](const char* name, Json data) {
    return probe(a, "callMain", Json{{"group", "main"}, {"name", name}, {"data", std::move(data)}});
  };

  // The window says it is destroyed, then announces itself as another kind.
  EXPECT_EQ(callMain("onWindowDestroy", nullptr), Json());
  EXPECT_FALSE(manager.readySubWindowIds().contains(a));
  EXPECT_THROW((void)callMain("new_window", Json{{"id", a}, {"type", "settings"}, {"identify", nullptr}}),
               WindowCallError);
  EXPECT_EQ(await(manager.windowIdFor(QStringLiteral("settings"))), std::nullopt);
  EXPECT_FALSE(await(manager.isWindowOpen(QStringLiteral("settings"))));

  // The kind it was created as it may announce again.
  EXPECT_EQ(callMain("new_window", Json{{"id", a}, {"type", "probe"}, {"identify", "d"}}), Json());
  EXPECT_EQ(await(manager.windowIdFor(QStringLiteral("probe"))), std::optional<qint64>(a));
}

// A window that said it is destroyed and whose process then ends is told to
// the listeners once, not a second time without its kind.
TEST_F(WindowProtocolTest, AWindowThatAnnouncedItsEndIsReportedDestroyedOnce) {
  WindowManager& manager = WindowManager::instance();
  // Outlives the test: the registry keeps its listeners.
  auto heard = std::make_shared<QList<std::optional<WindowTypeInfo>>>();
  auto ids = std::make_shared<QList<qint64>>();
  manager.addWindowListener([heard](const QString& event, const std::optional<WindowTypeInfo>& info) {
    if (event == WindowManager::kDestroyEvent) heard->append(info);
  });
  manager.addWindowDestroyListener([ids](qint64 id) { ids->append(id); });
  const qint64 e = openProbe("e");
  ASSERT_FALSE(HasFailure());

  EXPECT_EQ(probe(e, "callMain", Json{{"group", "main"}, {"name", "onWindowDestroy"}, {"data", nullptr}}), Json());
  ASSERT_EQ(heard->size(), 1);
  EXPECT_EQ(heard->first(), (WindowTypeInfo{QStringLiteral("probe"), Json("e")}));
  const qint64 pid = launcher::MultiWindowPlugin::hub()->processId(e);
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !launcher::MultiWindowPlugin::hub()->windowIds().contains(e); },
                                     kStartTimeoutMs));
  // Ends are told in order: once a later window's end is heard, so would
  // be a second notice of the first.
  const qint64 f = openProbe("f");
  ASSERT_FALSE(HasFailure());
  ::kill(static_cast<pid_t>(launcher::MultiWindowPlugin::hub()->processId(f)), SIGKILL);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return ids->contains(f); }, kStartTimeoutMs));
  ASSERT_EQ(heard->size(), 2);
  EXPECT_EQ(heard->last(), (WindowTypeInfo{QStringLiteral("probe"), Json("f")}));
  EXPECT_EQ(ids->count(e), 1);
}

TEST_F(WindowProtocolTest, WindowIdsAboveTwoToThe31ReachTheWindowRuntime) {
  const qint64 wide = (qint64(1) << 32) + 11;
  launcher::MultiWindowPlugin::hub()->raiseNextId(wide);
  const qint64 id = openProbe("wide");
  ASSERT_FALSE(HasFailure());
  EXPECT_GE(id, wide);
  // The sub-window knows itself by the whole id, and the main window knows it
  // by the sender the hub stamped on its announcement.
  EXPECT_EQ(probe(id, "state")["windowId"], id);
  EXPECT_EQ(probe(id, "callMain", Json{{"group", "main"}, {"name", "windowIdFor"}, {"data", "probe"}}), id);
}

TEST_F(WindowProtocolTest, AnOpenKindIsBroughtForwardNotOpenedTwice) {
  WindowManager& manager = WindowManager::instance();
  WindowOptions options;
  options.size = QSize(560, 470);
  options.minimumSize = options.maximumSize = QSize(560, 470);
  options.resizable = false;
  options.fullScreenable = false;
  const qint64 first = await(manager.openWindow(QStringLiteral("probe"), Json{{"identify", "o"}}, options));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(first); }, kStartTimeoutMs));
  EXPECT_EQ(await(manager.openWindow(QStringLiteral("probe"), Json::object(), options)), first);
  EXPECT_EQ(launcher::MultiWindowPlugin::hub()->windowIds(), QList<qint64>{first});

  // A sub-window has the main window open a window for it, and finds an open one.
  const Json opened = probe(first, "open", "probe_b");
  ASSERT_TRUE(opened.is_number_integer());
  const qint64 second = opened.get<qint64>();
  EXPECT_NE(second, first);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(second); }, kStartTimeoutMs));
  EXPECT_EQ(await(manager.windowIdFor(QStringLiteral("probe_b"))), std::optional<qint64>(second));
  EXPECT_EQ(probe(first, "open", "probe"), first);
}

TEST_F(WindowProtocolTest, AKilledWindowIsPrunedAndItsPendingCallsFail) {
  WindowManager& manager = WindowManager::instance();
  QList<std::pair<QString, std::optional<WindowTypeInfo>>> heard;
  manager.addWindowListener(
      [&heard](const QString& event, const std::optional<WindowTypeInfo>& info) { heard.append({event, info}); });
  const qint64 c = openProbe("c");
  ASSERT_FALSE(HasFailure());

  QCoro::Task<Json> pending = manager.invokeMethod(WMethod{"hang", "probe", nullptr}, c);
  const qint64 pid = launcher::MultiWindowPlugin::hub()->processId(c);
  ASSERT_GT(pid, 0);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  try {
    (void)await(std::move(pending));
    ADD_FAILURE() << "the call to a killed window should fail";
  } catch (const WindowCallError& e) {
    EXPECT_EQ(e.code(), WindowCallError::kPeerGone);
  }
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !manager.readySubWindowIds().contains(c); }, kStartTimeoutMs));
  const auto gone = std::find_if(heard.begin(), heard.end(), [](const auto& h) {
    return h.first == WindowManager::kDestroyEvent && h.second.has_value();
  });
  ASSERT_NE(gone, heard.end());
  EXPECT_EQ(*gone->second, (WindowTypeInfo{QStringLiteral("probe"), Json("c")}));
  EXPECT_FALSE(await(manager.isWindowOpen(QStringLiteral("probe"))));
  // Later calls fail at once.
  EXPECT_THROW((void)probe(c, "state"), WindowCallError);
}

}  // namespace
