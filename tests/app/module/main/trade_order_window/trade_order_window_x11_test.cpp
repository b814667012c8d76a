// The order and position window as a real `qorvi multi_window` child of the
// real main window under Xvfb, signed in against the simulated broker and
// driven through xdotool: opened by the function routes and the bridge,
// switched in place, asking the main window's "trade_order" group, and
// cancelling today's orders by a row's "撤单" chip and by "tradeCancel".
#include "app/core/controller/app_controller.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_method_group.h"
#include "app/module/utils/base/window_util.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/bridge/trade_order_bridge_handlers.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_manager_window.h"
#include "app/providers/account_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "simulator/demo_order_seed.h"
#include "simulator/trade_routes.h"
#include "support/main_window_app.h"
#include "support/signed_trader.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using core::PositionOrderIndex;
using module::tables::TradeOrderManagerWindow;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;

const QString kTrader = QStringLiteral("86-13800000079");
const QString kAccount = QStringLiteral("X79");
constexpr int kWaitMs = 60000;

class TradeOrderWindowX11 : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_TRADE_ORDER_PROBE_LIBRARY);
    if (!started) return;
    const test::SignedTrader trader = test::signInTrader(kTrader, QStringLiteral("u79"), 79, kAccount);
    book = trader.book;
    routes = trader.routes;
    started = trader.signedIn;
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
    return async::blockingWait(WindowManager::instance().windowIdFor(TradeOrderManagerWindow::kType));
  }
  static Json probe(Json data = Json::object()) {
    const std::optional<qint64> id = child();
    if (!id) return Json::object();
    try {
      return async::blockingWait(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("trade_order_probe"), QStringLiteral("common"), std::move(data)}, *id));
    } catch (const std::exception&) {
      return Json::object();
    }
  }
  // Waits until the window's state satisfies `ok`; the last state read.
  static Json until(const std::function<bool(const Json&)>& ok, int ms = kWaitMs) {
    Json state;
    waitUntil([&] {
      state = probe();
      return state.value("kind", std::string()) == "trade_order" && ok(state);
    }, ms);
    return state;
  }
  static void route(const char* path) {
    (void)async::blockingWait(controller::AppController::invokePath(QString::fromLatin1(path), QVariantMap()));
  }
  static bool xdo(const QStringList& args) { return test::xdotool(args); }
  static bool clickAt(int x, int y) {
    return xdo({QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                QStringLiteral("1")});
  }
  static int cancels() { return MainWindowApp::sim().hits(QString::fromLatin1(sim::kCancelOrderPath)); }
  static std::string statusOf(const Json& state, const std::string& orderId) {
    for (const Json& r : state["rows"]) {
      if (r.value("orderId", std::string()) == orderId) return r.value("status", std::string());
    }
    return {};
  }
  // A cancellable row of today's table other than `except`.
  static std::string cancellable(const Json& state, const std::string& except = {}) {
    for (const Json& r : state["rows"]) {
      if (r.value("cancelable", false) && r.value("status", std::string()) == "UNDER_LISTING" &&
          r.value("orderId", std::string()) != except) {
        return r.value("orderId", std::string());
      }
    }
    return {};
  }

  static inline bool started = false;
  static inline sim::TradeBook* book = nullptr;
  static inline sim::TradeRoutes* routes = nullptr;
};

TEST_F(TradeOrderWindowX11, RoutesAndTheBridgeOpenOneWindowAndSwitchItKeepingItsSecurity) {
  async::blockingWait(TradeOrderManagerWindow::show(PositionOrderIndex::position, QStringLiteral("00700.HK")));
  Json state = until([](const Json& s) { return s["index"] == "position"; });
  ASSERT_EQ(state.value("index", std::string()), "position") << state.dump();
  const qint64 id = *child();
  EXPECT_EQ(state["symbol"], "00700.HK");
  EXPECT_EQ(state["tab"], 0);
  EXPECT_EQ(state["tabs"], (Json{"证券持仓", "证券订单"}));
  EXPECT_EQ(state["frame"]["minWidth"], 850);
  EXPECT_EQ(state["frame"]["minHeight"], 548);

  // Today's orders from the function list: the same window, its security kept.
  route("/function/trade_order_list");
  state = until([](const Json& s) { return s["index"] == "todayOrder"; });
  EXPECT_EQ(*child(), id);
  EXPECT_EQ(state["tab"], 1);
  EXPECT_EQ(state["inner"], 0);
  EXPECT_EQ(state["symbol"], "00700.HK");
  route("/function/trade_order_list_history");
  state = until([](const Json& s) { return s["index"] == "historyOrder"; });
  EXPECT_EQ(state["inner"], 2);
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 1);

  // What the window hears of the main window.
  ASSERT_TRUE(waitUntil([] {
    return !providers::TradeManager::shared().getCurrentAccountTradeInfo().historyOrders.empty();
  }, 20000));
  const Json history = probe(Json{{"action", "ask"}, {"name", "historyOrders"}})["answer"];
  ASSERT_TRUE(history.is_string());
  EXPECT_EQ(QString::fromStdString(history.get<std::string>()), module::main::TradeOrderMethodGroup::historyOrdersText());
  EXPECT_GT(Json::parse(history.get<std::string>()).size(), 0u);
  EXPECT_EQ(probe(Json{{"action", "ask"}, {"name", "tradeSession"}})["answer"], "•");
  EXPECT_EQ(probe(Json{{"action", "ask"}, {"name", "accountNo"}})["answer"], kAccount.toStdString());
  EXPECT_TRUE(probe(Json{{"action", "ask"}, {"name", "positionList"}})["answer"].is_null());
  (void)probe(Json{{"action", "ask"}, {"name", "updateSelectedStock"}, {"data", {{"stockCode", "00005.HK"}}}});
  EXPECT_TRUE(waitUntil([] { return module::CurrentStockManager::instance().symbol() == u"00005.HK"; }, 10000));
  state = until([](const Json& s) { return s["currentStock"] == "00005.HK"; }, 10000);
  EXPECT_EQ(state["currentStock"], "00005.HK");

  // A broker page's fund orders: the fund set, in the same window.
  EXPECT_TRUE(async::blockingWait(module::openDeskOrders(nullptr, Json::array({"HK0000447943"}))).is_null());
  state = until([](const Json& s) { return s["index"] == "fundOrder"; });
  EXPECT_EQ(*child(), id);
  EXPECT_EQ(state["tabType"], "fund");
  EXPECT_EQ(state["tab"], 1);
  EXPECT_EQ(state["tabs"], (Json{"基金持仓", "基金订单"}));
}

TEST_F(TradeOrderWindowX11, AFundIdFromTheBridgeOpensTheFundOrdersForThatFund) {
  EXPECT_TRUE(async::blockingWait(module::openDeskPositions(nullptr, Json::array({nullptr}))).is_null());
  Json state = until([](const Json& s) { return s["index"] == "fundPosition"; });
  EXPECT_EQ(state["tabType"], "fund");
  EXPECT_EQ(state["tab"], 0);
  EXPECT_EQ(state["symbol"], "");
  ASSERT_TRUE(MainWindowApp::closeSubWindows());
  EXPECT_TRUE(async::blockingWait(module::openDeskOrders(nullptr, Json::array({"HK0000447943"}))).is_null());
  state = until([](const Json& s) { return s["index"] == "fundOrder"; });
  EXPECT_EQ(state["tab"], 1);
  EXPECT_EQ(state["symbol"], "HK0000447943");
}

TEST_F(TradeOrderWindowX11, TheRowsCancelChipThenEnterCancelsOnceAndTradeCancelReachesTheSelectedRow) {
  route("/function/trade_order_list");
  Json state = until([](const Json& s) { return s["index"] == "todayOrder" && s["rows"].size() >= 10; });
  ASSERT_GE(state["rows"].size(), 10u) << state.dump();
  const std::string first = cancellable(state);
  ASSERT_FALSE(first.empty()) << state.dump();
  QTest::qWait(500);
  Json place = probe(Json{{"action", "place"}, {"orderId", first}});
  ASSERT_TRUE(place.contains("chipX")) << place.dump();
  ASSERT_TRUE(xdo({QStringLiteral("windowraise"), QString::number(place["winId"].get<qint64>())}));
  MainWindowApp::sim().clearRequests();

  ASSERT_TRUE(clickAt(place["chipX"].get<int>(), place["chipY"].get<int>()));
  state = until([](const Json& s) { return s["dialogs"] == 1; }, 10000);
  ASSERT_EQ(state["dialogs"], 1) << state.dump();
  QTest::qWait(300);
  ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("Return")}));
  ASSERT_TRUE(waitUntil([] { return cancels() >= 1; }, 15000));
  state = until([&](const Json& s) { return statusOf(s, first).find("CANCEL") != std::string::npos; }, 20000);
  EXPECT_EQ(statusOf(state, first), "CANCEL") << state.dump();
  QTest::qWait(500);
  EXPECT_EQ(cancels(), 1);

  // "tradeCancel" on a row chosen by a click: one dialog however often it is pressed.
  const std::string second = cancellable(state, first);
  ASSERT_FALSE(second.empty());
  place = probe(Json{{"action", "place"}, {"orderId", second}});
  ASSERT_TRUE(clickAt(place["rowX"].get<int>(), place["rowY"].get<int>()));
  QTest::qWait(300);
  MainWindowApp::sim().clearRequests();
  EXPECT_EQ(probe(Json{{"action", "hotKey"}, {"id", "tradeCancel"}})["reached"], true);
  state = until([](const Json& s) { return s["dialogs"] == 1; }, 10000);
  ASSERT_EQ(state["dialogs"], 1);
  (void)probe(Json{{"action", "hotKey"}, {"id", "tradeCancel"}});
  QTest::qWait(300);
  EXPECT_EQ(probe()["dialogs"], 1);
  ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("Return")}));
  state = until([&](const Json& s) { return statusOf(s, second).find("CANCEL") != std::string::npos; }, 20000);
  EXPECT_EQ(statusOf(state, second), "CANCEL") << state.dump();
  QTest::qWait(500);
  EXPECT_EQ(cancels(), 1);
}

}  // namespace
