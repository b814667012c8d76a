// The order-book window as a real `qorvi multi_window` child of the real main
// window under Xvfb, over the simulator's quotes and trade pushes: opened
// through the tick panels' opener, kept on its security when asked for
// another, its segments clicked through xdotool, and opened without a symbol.
#include "app/core/window/window_manager.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/module/utils/self_select/stock_handicap_window.h"
#include "simulator/tick_tape.h"
#include "support/demo_quote_window.h"
#include "support/x11_stacking.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::self_select::StockHandicapWindow;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;

constexpr int kWaitMs = 60000;

class StockHandicapWindowX11 : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = test::DemoQuoteWindow::start(QORVI_BINARY, QORVI_STOCK_HANDICAP_PROBE_LIBRARY) &&
              test::DemoQuoteWindow::signInDemo1();
    if (!started) return;
    pusher = new sim::TradePusher(*test::DemoQuoteWindow::feed);
    pusher->setRate(20);
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
    ASSERT_TRUE(MainWindowApp::closeSubWindows());
  }

  static std::optional<qint64> child() {
    return async::blockingWait(WindowManager::instance().windowIdFor(StockHandicapWindow::kType));
  }
  static Json probe() {
    const std::optional<qint64> id = child();
    if (!id) return Json::object();
    try {
      return async::blockingWait(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("stock_handicap_probe"), QStringLiteral("common"), Json::object()}, *id));
    } catch (const std::exception&) {
      return Json::object();
    }
  }
  static Json until(const std::function<bool(const Json&)>& ok, int ms = kWaitMs) {
    Json state;
    waitUntil([&] {
      state = probe();
      return state.value("kind", std::string()) == "stock_handicap" && ok(state);
    }, ms);
    return state;
  }
  static bool click(const Json& at) {
    return test::xdotool({QStringLiteral("mousemove"), QString::number(at["x"].get<int>()),
                          QString::number(at["y"].get<int>()), QStringLiteral("click"), QStringLiteral("1")});
  }

  static inline bool started = false;
  static inline sim::TradePusher* pusher = nullptr;
};

TEST_F(StockHandicapWindowX11, OneWindowKeepsItsSecurityAndItsSegmentsSwitchTheTabs) {
  ASSERT_TRUE(module::QuoteWindowOpeners::isStockHandicapBound());
  module::QuoteWindowOpeners::stockHandicap(QStringLiteral("00700.HK"));
  Json state = until([](const Json& s) { return s["ticks"].get<int>() > 0 && !s["line"].empty(); });
  ASSERT_EQ(state.value("symbol", std::string()), "00700.HK") << state.dump();
  const qint64 id = *child();
  EXPECT_EQ(state["frame"]["minWidth"], 800);
  EXPECT_EQ(state["frame"]["minHeight"], 540);
  EXPECT_GE(state["frame"]["width"].get<int>(), 800);
  EXPECT_EQ(state["page"], 0);
  // Live trades reach the grid through the main window's relay.
  state = until([](const Json& s) { return s["pushed"].get<bool>(); });
  EXPECT_TRUE(state["pushed"].get<bool>()) << state.dump();

  // Another security while it is open, the main window in front: the same
  // window comes back in front (the X server's stacking), its security kept.
  const qint64 mainWindow = static_cast<qint64>(MainWindowApp::view().window()->winId());
  const qint64 native = state["winId"].get<qint64>();
  ASSERT_TRUE(test::xdotool({QStringLiteral("windowraise"), QString::number(mainWindow)}));
  ASSERT_TRUE(waitUntil([&] { return test::stackedAbove(mainWindow, native); }, 10000)) << test::stackingText();
  async::blockingWait(StockHandicapWindow::show(QStringLiteral("AAPL.US")));
  EXPECT_TRUE(waitUntil([&] { return test::stackedAbove(native, mainWindow); }, 10000))
      << "the window stayed behind: " << native << " main " << mainWindow << " in " << test::stackingText();
  QTest::qWait(500);
  EXPECT_EQ(*child(), id);
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 1);
  state = probe();
  EXPECT_EQ(state["symbol"], "00700.HK");

  ASSERT_TRUE(test::xdotool({QStringLiteral("windowraise"), QString::number(state["winId"].get<qint64>())}));
  QTest::qWait(300);
  ASSERT_TRUE(click(state["segments"][1]));
  state = until([](const Json& s) { return s["page"] == 1 && s["rows"].get<int>() > 0; });
  EXPECT_EQ(state["selectIndex"], 1) << state.dump();
  EXPECT_EQ(state["page"], 1);
  EXPECT_GT(state["rows"].get<int>(), 0);
  ASSERT_TRUE(click(state["segments"][0]));
  state = until([](const Json& s) { return s["page"] == 0; });
  EXPECT_EQ(state["selectIndex"], 0) << state.dump();
}

TEST_F(StockHandicapWindowX11, WithoutASymbolTheLineStaysEmpty) {
  async::blockingWait(WindowManager::instance().openWindow(StockHandicapWindow::kType,
                                                           Json{{"type", "stock_handicap"}},
                                                           StockHandicapWindow::windowOptions()));
  Json state = until([](const Json&) { return true; });
  ASSERT_EQ(state.value("kind", std::string()), "stock_handicap") << state.dump();
  QTest::qWait(1000);
  state = probe();
  EXPECT_EQ(state["symbol"], "");
  EXPECT_TRUE(state["line"].empty());
  EXPECT_EQ(state["ticks"], 0);
}

}  // namespace
