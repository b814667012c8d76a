// The company-data window across real windows under Xvfb: the main window
// runs in this process as the entry starts it, against the simulated broker
// over TLS; the company-data window is a real `qorvi multi_window` child.
// Opening it twice keeps one window (another tab keeps the header, another
// security rebuilds it; asked again it comes back in front of the main
// window), a real click on a tab row switches the tab, the
// child's own calls of the main window's "f10" group are answered (an
// unknown name with null), and re-aiming with no window open opens none.
#include "app/core/window/window_manager.h"
#include "app/module/quotes/pages/self_select/f10_type.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/quote/models/quote_model.h"
#include "app/quote/models/snapshot_model.h"
#include "async/spawn.h"
#include "main_engine_fixture.h"
#include "support/main_window_app.h"
#include "support/test_support.h"
#include "support/x11_stacking.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::self_select::F10Event;
using module::self_select::F10Window;
using test::MainWindowApp;
using test::waitUntil;
using test::xdotool;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;

Json quoteJson(const QString& symbol, const QString& name) {
  auto snapshot = std::make_shared<quote::SnapshotModel>();
  snapshot->last = 388.2;
  snapshot->change = 1.4;
  snapshot->changeRate = 0.36;
  return quote::QuoteModel(symbol, name, name, name, snapshot).toJson();
}

class F10X11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_F10_PROBE_LIBRARY) && MainWindowApp::signIn();
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
  }

  static std::optional<qint64> f10Window() { return await(WindowManager::instance().windowIdFor(F10Window::kType)); }
  static Json probe(qint64 child, Json data = Json::object()) {
    return await(WindowManager::instance().invokeMethod(
        window::WMethod{QStringLiteral("f10_probe"), QStringLiteral("common"), std::move(data)}, child));
  }
  static void show(const Json& quote, int tab, int report) {
    await(F10Window::show(quote, tab, report));
    test::drainEvents();
  }
  // Waits until the child shows `symbol` on `tab` with its tab's content.
  static Json shown(qint64 child, const std::string& symbol, int tab) {
    Json state;
    waitUntil([&] {
      state = probe(child);
      return state.value("symbol", std::string()) == symbol && state.value("tab", -1) == tab && state.value("status", -1) == 1;
    }, kStartTimeoutMs);
    return state;
  }

  static inline bool started = false;
};

TEST_F(F10X11Test, OneWindowFollowsEveryOpenAndARealClickSwitchesItsTab) {
  const Json tencent = quoteJson(QStringLiteral("00700.hk"), QStringLiteral("腾讯控股"));
  show(tencent, 1, 2);
  ASSERT_TRUE(waitUntil([] { return f10Window().has_value(); }, kStartTimeoutMs));
  const qint64 child = *f10Window();
  const Json first = shown(child, "00700.hk", 1);
  ASSERT_EQ(first.value("pageKind", std::string()), "qorvi::module::quotes::F10BaseReportContainer") << first.dump();
  EXPECT_EQ(first["statement"], 2);
  EXPECT_GE(first["window"]["minWidth"].get<int>(), 880);
  EXPECT_GE(first["window"]["minHeight"].get<int>(), 540);
  EXPECT_GE(first["window"]["width"].get<int>(), 880);
  // The HK cash-flow statement: the item column and two per period.
  EXPECT_GT(first["columns"].get<int>(), 7);
  EXPECT_EQ((first["columns"].get<int>() - 1) % 2, 0);

  // The same security on another tab: the window and its header stay.
  show(tencent, 3, 0);
  const Json holders = shown(child, "00700.hk", 3);
  EXPECT_EQ(*f10Window(), child);
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().count(), 1);
  EXPECT_EQ(holders["header"], first["header"]);
  EXPECT_NE(holders["page"], first["page"]);
  EXPECT_EQ(holders["pageKind"], "qorvi::module::quotes::MainHoldersContainer");

  // Asked again for what it shows, with the main window in front: the one
  // window comes back in front (read from the X server's stacking), though
  // nothing in it changes to draw.
  const qint64 mainWindow = static_cast<qint64>(MainWindowApp::view().window()->winId());
  const qint64 native = QString::fromStdString(holders["window"]["id"].get<std::string>()).toLongLong();
  ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), QString::number(mainWindow)}));
  ASSERT_TRUE(waitUntil([&] { return test::stackedAbove(mainWindow, native); }, 10000)) << test::stackingText();
  QThread::msleep(500);
  show(tencent, 3, 0);
  EXPECT_TRUE(waitUntil([&] { return test::stackedAbove(native, mainWindow); }, 10000))
      << "the window stayed behind: " << native << " main " << mainWindow << " in " << test::stackingText();
  EXPECT_EQ(*f10Window(), child);

  // Another security: one window still, its header built anew.
  show(quoteJson(QStringLiteral("AAPL.us"), QStringLiteral("Apple")), 0, 0);
  const Json apple = shown(child, "AAPL.us", 0);
  EXPECT_EQ(*f10Window(), child);
  EXPECT_NE(apple["header"], first["header"]);
  EXPECT_EQ(apple["headerName"], "Apple");
  EXPECT_GT(apple["rows"].get<int>(), 0);

  // A real click on "公司简介".
  const QString windowId = QString::fromStdString(apple["window"]["id"].get<std::string>());
  ASSERT_TRUE(xdotool({QStringLiteral("windowraise"), windowId}));
  const Json at = apple["tabs"][2];
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), windowId, QString::number(at["x"].get<int>()),
                       QString::number(at["y"].get<int>())}));
  QThread::msleep(150);
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
  const Json profile = shown(child, "AAPL.us", 2);
  EXPECT_EQ(profile["pageKind"], "qorvi::module::quotes::CompanyProfileContainer") << profile.dump();
  EXPECT_EQ(profile["header"], apple["header"]);

  // The child's own calls of the main window's group.
  const Json flow = probe(child, Json{{"action", "ask"}, {"name", "get_capitalflow_sixty"}, {"symbol", "00700.hk"}});
  EXPECT_EQ(flow["answer"].size(), 60u);
  const Json unknown = probe(child, Json{{"action", "ask"}, {"name", "get_everything"}, {"symbol", "00700.hk"}});
  EXPECT_TRUE(unknown["answer"].is_null()) << unknown.dump();

  // Closed, a re-aim sends nothing and opens nothing.
  probe(child, Json{{"action", "close"}});
  ASSERT_TRUE(waitUntil([] { return !f10Window().has_value(); }, kStartTimeoutMs));
  await(F10Event::updateInfo(tencent, 2, 0));
  test::drainEvents();
  QThread::msleep(300);
  test::drainEvents();
  EXPECT_FALSE(f10Window().has_value());
  EXPECT_TRUE(WindowManager::instance().readySubWindowIds().isEmpty());
}

}  // namespace
