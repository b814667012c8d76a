// The group-manager window across real windows under Xvfb: the main window
// runs in this process as the entry starts it, against the simulated broker;
// the group-manager window is a real `qorvi multi_window` child. The user
// creates, renames, drags and deletes a group with the mouse and keyboard;
// every change reaches the broker, the main window and the child. A name too
// long sends nothing; a security added in the main window through the bridge
// shows in the child's asset pane. The automatic sort ticked in the settings
// window while the main window adds a security: both changes hold in every
// window and at the broker.
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/desktop_main_layout/settings/setting_category.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/settings_window.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/utils/watchlist/window/watchlist_group_manager_window.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "main_engine_fixture.h"
#include "simulator/watchlist_book.h"
#include "support/main_window_app.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::watchlist::WatchlistGroupManagerWindow;
using module::watchlist::WatchlistManager;
using module::watchlist::WatchlistService;
using test::MainWindowApp;
using test::waitUntil;
using test::xdotool;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;
const QString kUid = QStringLiteral("u42");

class WatchlistX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_WATCHLIST_PROBE_LIBRARY);
    if (!started) return;
    book = new sim::WatchlistBook(MainWindowApp::sim(), MainWindowApp::users());
    book->seed(kUid);
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static WatchlistManager& mainList() { return WatchlistManager::shared(); }
  Json probe() {
    return await(WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("watchlist_probe"), QStringLiteral("common"), Json::object()}, child));
  }
  Json row(const std::string& name) {
    const Json state = probe();
    for (const Json& r : state["groups"]) {
      if (r["name"] == name) return r;
    }
    return nullptr;
  }
  [[nodiscard]] static int indexOf(const Json& groups, const std::string& name) {
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i]["name"] == name) return static_cast<int>(i);
    }
    return -1;
  }
  static int mainIndexOf(const QString& name) {
    const auto& groups = mainList().data().groups;
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].groupName() == name) return static_cast<int>(i);
    }
    return -1;
  }
  static int brokerIndexOf(const QString& name) {
    const auto& groups = book->book(kUid).groups;
    for (int i = 0; i < groups.size(); ++i) {
      if (groups[i].name == name) return i;
    }
    return -1;
  }
  static int sent(const QString& path) {
    int n = 0;
    for (const auto& r : book->recorded()) n += r.path == path;
    return n;
  }

  bool moveTo(const Json& at) {
    const bool ok = xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), windowId,
                             QString::number(at["x"].get<int>()), QString::number(at["y"].get<int>())});
    QThread::msleep(150);
    test::drainEvents();
    return ok;
  }
  bool click(const Json& at) {
    if (!moveTo(at)) return false;
    const bool ok = xdotool({QStringLiteral("click"), QStringLiteral("1")});
    test::drainEvents();
    return ok;
  }
  // Hovers the row first: its controls show only then.
  bool clickControl(const std::string& name, const char* control) {
    const Json r = row(name);
    if (r.is_null()) return false;
    return moveTo(r["centre"]) && click(r[control]);
  }
  bool keys(const QStringList& names) {
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId}) &&
           xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + names);
  }
  bool type(const QString& text) {
    return xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId}) &&
           xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
  }

  static inline bool started = false;
  static inline sim::WatchlistBook* book = nullptr;
  qint64 child = 0;
  QString windowId;
};

TEST_F(WatchlistX11Test, GroupsMadeInTheManagerWindowReachTheBrokerAndEveryWindow) {
  ASSERT_TRUE(MainWindowApp::signIn());
  ASSERT_TRUE(waitUntil([] { return mainList().lookupGroup(100).has_value(); }, kStartTimeoutMs));

  await(WatchlistGroupManagerWindow::show());
  ASSERT_TRUE(waitUntil([] { return WindowManager::instance().readySubWindowIds().size() == 1; }, kStartTimeoutMs));
  child = WindowManager::instance().readySubWindowIds().front();
  ASSERT_TRUE(waitUntil([&] { return probe()["groups"].size() == 7; }, kStartTimeoutMs)) << probe().dump();
  const Json first = probe();
  EXPECT_EQ(first["window"]["width"], 760);
  EXPECT_EQ(first["window"]["height"], 480);
  EXPECT_EQ(first["window"]["fixed"], true);
  windowId = QString::fromStdString(first["window"]["id"].get<std::string>());
  ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), windowId}));

  // "+ 新建分组", "Tech", Tab.
  ASSERT_TRUE(click(first["newGroup"]));
  ASSERT_TRUE(waitUntil([&] { return probe()["input"] == true; })) << probe().dump();
  ASSERT_TRUE(type(QStringLiteral("Tech")));
  ASSERT_TRUE(keys({QStringLiteral("Tab")}));
  ASSERT_TRUE(waitUntil([] { return brokerIndexOf(QStringLiteral("Tech")) >= 0; }, 15000));
  ASSERT_TRUE(waitUntil([] { return mainIndexOf(QStringLiteral("Tech")) >= 0; }));
  ASSERT_TRUE(waitUntil([&] { return !row("Tech").is_null(); })) << probe().dump();
  EXPECT_EQ(probe()["input"], false);

  // Renamed through its edit icon.
  ASSERT_TRUE(clickControl("Tech", "edit"));
  ASSERT_TRUE(waitUntil([&] { return probe()["input"] == true; })) << probe().dump();
  ASSERT_TRUE(keys({QStringLiteral("ctrl+a")}));
  ASSERT_TRUE(type(QStringLiteral("Tech2")));
  ASSERT_TRUE(keys({QStringLiteral("Return")}));
  ASSERT_TRUE(waitUntil([] { return brokerIndexOf(QStringLiteral("Tech2")) >= 0; }, 15000));
  ASSERT_TRUE(waitUntil([&] { return !row("Tech2").is_null() && mainIndexOf(QStringLiteral("Tech2")) >= 0; }));

  // Dragged by its handle above "科技".
  const Json handle = row("Tech2")["drag"];
  const Json target = row("科技")["centre"];
  ASSERT_TRUE(moveTo(row("Tech2")["centre"]) && moveTo(handle));
  ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
  const int fromY = handle["y"].get<int>();
  const int toY = target["y"].get<int>() - 12;
  for (int step = 1; step <= 8; ++step) {
    ASSERT_TRUE(moveTo(Json{{"x", handle["x"]}, {"y", fromY + (toY - fromY) * step / 8}}));
  }
  QThread::msleep(300);
  ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
  ASSERT_TRUE(waitUntil(
      [] { return mainIndexOf(QStringLiteral("Tech2")) < mainIndexOf(QStringLiteral("科技")); }, 15000));
  ASSERT_TRUE(waitUntil(
      [] { return brokerIndexOf(QStringLiteral("Tech2")) < brokerIndexOf(QStringLiteral("科技")); }, 15000));
  ASSERT_TRUE(waitUntil([&] {
    const Json groups = probe()["groups"];
    return indexOf(groups, "Tech2") < indexOf(groups, "科技");
  })) << probe().dump();

  // Deleted through its delete icon, confirmed with Enter.
  ASSERT_TRUE(clickControl("Tech2", "delete"));
  ASSERT_TRUE(waitUntil([&] { return probe()["dialog"] == true; })) << probe().dump();
  ASSERT_TRUE(keys({QStringLiteral("Return")}));
  ASSERT_TRUE(waitUntil([] { return brokerIndexOf(QStringLiteral("Tech2")) < 0; }, 15000));
  ASSERT_TRUE(waitUntil([&] { return row("Tech2").is_null() && mainIndexOf(QStringLiteral("Tech2")) < 0; }));

  // Seventeen characters are refused and nothing is sent.
  const int creates = sent(WatchlistService::kCreateGroupPath);
  ASSERT_TRUE(click(probe()["newGroup"]));
  ASSERT_TRUE(waitUntil([&] { return probe()["input"] == true; }));
  ASSERT_TRUE(type(QStringLiteral("abcdefghijklmnopq")));
  ASSERT_TRUE(keys({QStringLiteral("Tab")}));
  ASSERT_TRUE(waitUntil([&] { return probe()["input"] == false; }));
  test::drainEvents();
  EXPECT_EQ(sent(WatchlistService::kCreateGroupPath), creates);
  EXPECT_EQ(probe()["groups"].size(), 7u);

  // A security added in the main window through the bridge shows in the child's pane.
  const auto toggle = webview::JsHandlers::find(QStringLiteral("toggle_favorite"));
  ASSERT_TRUE(toggle);
  const Json answer = await(toggle(nullptr, nullptr, Json{"00981.hk"}));
  EXPECT_EQ(answer["isInFavor"], true) << answer.dump();
  ASSERT_TRUE(click(row("全部")["centre"]));
  ASSERT_TRUE(waitUntil(
      [&] {
        const Json state = probe();
        for (const Json& s : state["assets"]) {
          if (s == "00981.HK") return true;
        }
        return false;
      },
      15000))
      << probe().dump();
}

TEST_F(WatchlistX11Test, AnAddInTheMainWindowAndTheAutoSortTickedInTheSettingsWindowBothHold) {
  ASSERT_TRUE(MainWindowApp::signIn());
  ASSERT_TRUE(waitUntil([] { return mainList().lookupGroup(100).has_value(); }, kStartTimeoutMs));
  const QList<qint64> before = WindowManager::instance().readySubWindowIds();
  await(module::main::SettingsWindow::show(static_cast<int>(module::main::SettingCategory::watchlist)));
  qint64 settings = 0;
  ASSERT_TRUE(waitUntil(
      [&] {
        for (qint64 id : WindowManager::instance().readySubWindowIds()) {
          if (!before.contains(id)) settings = id;
        }
        return settings != 0;
      },
      kStartTimeoutMs));
  const auto ask = [](qint64 id, const char* action) {
    return await(WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("watchlist_probe"), QStringLiteral("common"), Json{{"action", action}}}, id));
  };
  Json box;
  ASSERT_TRUE(waitUntil([&] { return (box = ask(settings, "autoSortBox")).contains("x"); }, kStartTimeoutMs));
  // The settings window's copy is the main window's.
  ASSERT_TRUE(waitUntil([&] { return ask(settings, "copy")["groups"].size() == mainList().data().groups.size(); }));

  const bool sortBefore = mainList().watchProfile().isAutomaticSort.value_or(false);
  const QString added = QStringLiteral("02382.hk");
  ASSERT_FALSE(mainList().containAsset(added));
  const auto toggle = webview::JsHandlers::find(QStringLiteral("toggle_favorite"));
  ASSERT_TRUE(toggle);
  // Started, not awaited: the click lands while the add is on its way.
  auto adding = toggle(nullptr, nullptr, Json{added.toStdString()});
  const QString boxWindow = QString::fromStdString(box["id"].get<std::string>());
  ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), boxWindow}));
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), boxWindow,
                       QString::number(box["x"].get<int>()), QString::number(box["y"].get<int>())}));
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
  const Json answer = await(std::move(adding));
  EXPECT_EQ(answer["isInFavor"], true) << answer.dump();

  const auto holdsBoth = [&](const Json& copy) {
    if (copy["autoSort"] != !sortBefore) return false;
    for (const Json& s : copy["all"]) {
      if (s == added.toUpper().toStdString()) return true;
    }
    return false;
  };
  ASSERT_TRUE(waitUntil(
      [&] {
        return mainList().containAsset(added) &&
               mainList().watchProfile().isAutomaticSort.value_or(false) == !sortBefore;
      },
      15000));
  ASSERT_TRUE(waitUntil([&] { return holdsBoth(ask(settings, "copy")); }, 15000)) << ask(settings, "copy").dump();
  for (qint64 id : WindowManager::instance().readySubWindowIds()) {
    EXPECT_TRUE(waitUntil([&] { return holdsBoth(ask(id, "copy")); }, 15000)) << id << ask(id, "copy").dump();
  }
  ASSERT_TRUE(waitUntil(
      [&] { return book->book(kUid).profile.value("isAutomaticSort", Json(nullptr)) == Json(!sortBefore); }, 15000))
      << book->book(kUid).profile.dump();
  bool atBroker = false;
  for (const auto& g : book->book(kUid).groups) {
    if (g.groupId != 1) continue;
    for (const auto& e : g.entries) atBroker = atBroker || e.assetId.compare(added, Qt::CaseInsensitive) == 0;
  }
  EXPECT_TRUE(atBroker);
}

}  // namespace
