// The trading windows as real `qorvi multi_window` children of the real main
// window under Xvfb, signed in against the simulated broker: fast trade
// following the security it is opened for, the grey window keeping its own
// on an empty one, modify windows loading the next order, and frames held to
// 1350 : 668 and their limits while xdotool resizes them.
#include "app/core/window/window_manager.h"
#include "app/module/utils/base/window_util.h"
#include "app/module/utils/function/fast_trade/fast_trade_manager_window.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "simulator/demo_order_seed.h"
#include "simulator/trade_routes.h"
#include "support/main_window_app.h"
#include "support/signed_trader.h"
#include "support/x11_tools.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::function::FastTradeManagerWindow;
using module::function::TradeGreyManagerWindow;
using module::function::TradeGreyModifyManagerWindow;
using module::function::TradeModifyManagerWindow;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;

const QString kTrader = QStringLiteral("86-13800000086");
const QString kAccount = QStringLiteral("X86");
constexpr int kWaitMs = 60000;

class FastTradeWindowX11 : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_FAST_TRADE_PROBE_LIBRARY);
    if (!started) return;
    const test::SignedTrader trader = test::signInTrader(kTrader, QStringLiteral("u86"), 86, kAccount);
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

  static std::optional<qint64> child(const QString& kind) {
    return async::blockingWait(WindowManager::instance().windowIdFor(kind));
  }
  static Json probe(const QString& kind, Json data = Json::object()) {
    const std::optional<qint64> id = child(kind);
    if (!id) return Json::object();
    try {
      return async::blockingWait(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("fast_trade_probe"), QStringLiteral("common"), std::move(data)}, *id));
    } catch (const std::exception&) {
      return Json::object();
    }
  }
  static Json until(const QString& kind, const std::function<bool(const Json&)>& ok, int ms = kWaitMs) {
    Json state;
    waitUntil([&] {
      state = probe(kind);
      return state.value("kind", std::string()) == kind.toStdString() && ok(state);
    }, ms);
    return state;
  }
  static bool resize(const Json& state, int width, int height) {
    return test::xdotool({QStringLiteral("windowsize"), QString::number(state["winId"].get<qint64>()),
                          QString::number(width), QString::number(height)});
  }
  // What xprop reads of the window's WM_NORMAL_HINTS.
  static QString aspectHint(const Json& state) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(state["winId"].get<qint64>()), QStringLiteral("WM_NORMAL_HINTS")});
    xprop.waitForFinished(5000);
    return QString::fromUtf8(xprop.readAllStandardOutput());
  }
  // Width over height within a pixel of 1350 : 668.
  static bool proportional(const Json& s) {
    const int w = s["frame"]["width"].get<int>();
    const int h = s["frame"]["height"].get<int>();
    return std::abs(w * 668.0 / 1350.0 - h) <= 1.0;
  }
  static std::vector<providers::TradeOrder> todaysOrders() {
    std::vector<providers::TradeOrder> out;
    for (const providers::TradeOrder& o : providers::TradeManager::shared().getCurrentAccountTradeInfo().orderList) {
      if (o.orderId && o.stockCode && !o.stockCode->isEmpty()) out.push_back(o);
    }
    return out;
  }

  static inline bool started = false;
  static inline sim::TradeBook* book = nullptr;
  static inline sim::TradeRoutes* routes = nullptr;
};

TEST_F(FastTradeWindowX11, FastTradeForAnotherSecurityWhileOpenSwitchesTheOneWindowToIt) {
  const QString kind = FastTradeManagerWindow::kType;
  async::blockingWait(FastTradeManagerWindow::show(QStringLiteral("00700.HK")));
  Json state = until(kind, [](const Json& s) { return s["assetId"] == "00700.HK"; });
  ASSERT_EQ(state.value("assetId", std::string()), "00700.HK") << state.dump();
  const qint64 id = *child(kind);
  EXPECT_EQ(state["mode"], "normal");
  EXPECT_EQ(state["tab"], 0);
  EXPECT_EQ(state["title"], "快捷交易");
  EXPECT_EQ(state["frame"]["minWidth"], 1350);
  EXPECT_EQ(state["frame"]["minHeight"], 668);
  EXPECT_EQ(state["frame"]["maxWidth"], 1620);
  EXPECT_EQ(state["frame"]["maxHeight"], 802);

  // The window manager is told the proportions: minimum aspect = maximum aspect.
  EXPECT_TRUE(waitUntil(
      [&] {
        const QString hint = aspectHint(state);
        return hint.contains(QStringLiteral("minimum aspect ratio: 20210/10000")) &&
               hint.contains(QStringLiteral("maximum aspect ratio: 20210/10000"));
      },
      5000))
      << aspectHint(state).toStdString();

  // The hot key or another row's quick trade: the open window shows B.
  async::blockingWait(FastTradeManagerWindow::show(QStringLiteral("00005.HK")));
  state = until(kind, [](const Json& s) { return s["assetId"] == "00005.HK"; });
  EXPECT_EQ(state["assetId"], "00005.HK");
  EXPECT_EQ(*child(kind), id);
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 1);
  // An empty symbol keeps the window's security.
  async::blockingWait(FastTradeManagerWindow::show(QString()));
  QTest::qWait(1000);
  EXPECT_EQ(probe(kind)["assetId"], "00005.HK");

  // Resized by the window manager's client: the proportions and the limits hold.
  ASSERT_TRUE(resize(state, 1500, 700));
  state = until(kind, [](const Json& s) { return s["frame"]["width"].get<int>() > 1350 && proportional(s); }, 10000);
  EXPECT_TRUE(proportional(state)) << state["frame"].dump();
  ASSERT_TRUE(resize(state, 2400, 1300));
  state = until(kind, [](const Json& s) { return s["frame"]["width"].get<int>() == 1620; }, 10000);
  EXPECT_EQ(state["frame"]["width"], 1620) << state["frame"].dump();
  EXPECT_LE(state["frame"]["height"].get<int>(), 802);
  ASSERT_TRUE(resize(state, 900, 400));
  state = until(kind, [](const Json& s) { return s["frame"]["width"].get<int>() == 1350; }, 10000);
  EXPECT_EQ(state["frame"]["width"], 1350) << state["frame"].dump();
  EXPECT_EQ(state["frame"]["height"], 668);
}

TEST_F(FastTradeWindowX11, TheGreyWindowStartsOnItsSecurityAndKeepsItForAnEmptyOne) {
  const QString kind = TradeGreyManagerWindow::kType;
  async::blockingWait(TradeGreyManagerWindow::show(QStringLiteral("02498.HK")));
  Json state = until(kind, [](const Json& s) { return s["assetId"] == "02498.HK"; });
  ASSERT_EQ(state.value("assetId", std::string()), "02498.HK") << state.dump();
  EXPECT_EQ(state["mode"], "greyMarket");
  EXPECT_EQ(state["title"], "暗盘交易");
  async::blockingWait(TradeGreyManagerWindow::show(QString()));
  QTest::qWait(1000);
  EXPECT_EQ(probe(kind)["assetId"], "02498.HK");
  // The native title follows the language the user picks in the main window.
  l10n::L10nProvider::shared().updateLanguage(QStringLiteral("HK"));
  state = until(kind, [](const Json& s) { return s["title"] == "暗盤交易"; }, 15000);
  EXPECT_EQ(state["title"], "暗盤交易");
  l10n::L10nProvider::shared().updateLanguage(QStringLiteral("CN"));
  state = until(kind, [](const Json& s) { return s["title"] == "暗盘交易"; }, 15000);
  EXPECT_EQ(state["title"], "暗盘交易");
  async::blockingWait(TradeGreyManagerWindow::show(QStringLiteral("02499.HK")));
  state = until(kind, [](const Json& s) { return s["assetId"] == "02499.HK"; });
  EXPECT_EQ(state["assetId"], "02499.HK");
  EXPECT_FALSE(child(FastTradeManagerWindow::kType));
}

TEST_F(FastTradeWindowX11, AModifyWindowLoadsTheNextOrderAndGreyOrdersGoToTheirOwnKind) {
  ASSERT_TRUE(waitUntil([] { return todaysOrders().size() >= 2; }, 20000));
  const std::vector<providers::TradeOrder> orders = todaysOrders();
  const providers::TradeOrder& x = orders[0];
  const providers::TradeOrder& y = orders[1];
  const QString kind = TradeModifyManagerWindow::kType;
  async::blockingWait(TradeModifyManagerWindow::show(*x.stockCode, x));
  Json state = until(kind, [&](const Json& s) { return s["orderId"] == x.orderId->toStdString(); });
  ASSERT_EQ(state.value("orderId", std::string()), x.orderId->toStdString()) << state.dump();
  EXPECT_EQ(state["mode"], "modify");
  EXPECT_EQ(state["tab"], 1);
  EXPECT_EQ(state["frame"]["minWidth"], 1350);
  // No maximum for a modify window.
  EXPECT_GT(state["frame"]["maxWidth"].get<int>(), 1620);

  // Y from the main window's table: the open window finds it in its own list.
  state = until(kind, [](const Json& s) { return s["tab"] == 1; });
  QTest::qWait(2000);
  async::blockingWait(TradeModifyManagerWindow::show(*y.stockCode, y));
  state = until(kind, [&](const Json& s) { return s["orderId"] == y.orderId->toStdString(); });
  EXPECT_EQ(state["orderId"], y.orderId->toStdString());
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 1);

  // A grey-market order through the tables' opener: only "trade_gery_modify".
  providers::TradeOrder grey = x;
  grey.orderType = QStringLiteral("G");
  module::tables::TradeOrderViewModel::openers().modify(*grey.stockCode, grey, true);
  state = until(TradeGreyModifyManagerWindow::kType,
                [&](const Json& s) { return s["orderId"] == x.orderId->toStdString(); });
  EXPECT_EQ(state["mode"], "greyMarketModify");
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 2);
  EXPECT_EQ(probe(kind)["orderId"], y.orderId->toStdString());
}

TEST_F(FastTradeWindowX11, AnOrderPlacedInTheWindowReachesTheBrokerOnceAndShowsTodaysOrders) {
  const QString kind = FastTradeManagerWindow::kType;
  async::blockingWait(FastTradeManagerWindow::show(QStringLiteral("00700.HK")));
  Json state = until(kind, [](const Json& s) { return s["assetId"] == "00700.HK"; });
  ASSERT_EQ(state.value("assetId", std::string()), "00700.HK") << state.dump();
  EXPECT_EQ(state["tab"], 0);
  QTest::qWait(1500);  // the panel's quote and lot size
  MainWindowApp::sim().clearRequests();
  (void)probe(kind, Json{{"action", "order"}, {"price", 350.0}, {"quantity", 100}});
  // Each tip and the confirmation go on with their confirming button.
  for (int i = 0; i < 5 && MainWindowApp::sim().hits(QStringLiteral("/account/newOrder/v3")) == 0; ++i) {
    Json shown;
    if (!waitUntil([&] { return (shown = probe(kind))["ok"].is_object(); }, 8000)) break;
    QTest::qWait(300);
    ASSERT_TRUE(test::xdotool({QStringLiteral("mousemove"), QString::number(shown["ok"]["x"].get<int>()),
                               QString::number(shown["ok"]["y"].get<int>()), QStringLiteral("click"),
                               QStringLiteral("1")}));
    QTest::qWait(800);
  }
  ASSERT_TRUE(waitUntil([] { return MainWindowApp::sim().hits(QStringLiteral("/account/newOrder/v3")) >= 1; }, 15000))
      << probe(kind).dump();
  state = until(kind, [](const Json& s) { return s["tab"] == 1; }, 15000);
  EXPECT_EQ(state["tab"], 1);
  QTest::qWait(1500);
  EXPECT_EQ(MainWindowApp::sim().hits(QStringLiteral("/account/newOrder/v3")), 1);
}

TEST_F(FastTradeWindowX11, AnAccountSignedOutInTheMainWindowEndsTheOpenConfirmationUnsent) {
  const QString kind = FastTradeManagerWindow::kType;
  async::blockingWait(FastTradeManagerWindow::show(QStringLiteral("00700.HK")));
  Json state = until(kind, [](const Json& s) { return s["assetId"] == "00700.HK"; });
  ASSERT_EQ(state.value("assetId", std::string()), "00700.HK") << state.dump();
  QTest::qWait(1500);  // the panel's quote and lot size
  MainWindowApp::sim().clearRequests();
  (void)probe(kind, Json{{"action", "order"}, {"price", 350.0}, {"quantity", 100}});
  // The first dialog is the confirmation: the buying power was there, or loaded first.
  ASSERT_TRUE(waitUntil([&] { return probe(kind)["ok"].is_object(); }, 8000)) << probe(kind).dump();
  // As when another account signs in through the main window's dialog.
  providers::AccountManager::shared().handleSessionInvalid(kAccount);
  Json seen;
  EXPECT_TRUE(waitUntil([&] {
    seen = probe(kind);
    return !seen["ok"].is_object() && seen["toast"] == "下单失败，交易登录已失效";
  }, 8000)) << seen.dump();
  QTest::qWait(1000);
  EXPECT_EQ(MainWindowApp::sim().hits(QStringLiteral("/account/newOrder/v3")), 0);
  // Signed in again for whatever runs next.
  ASSERT_TRUE(async::blockingWait(providers::AccountManager::shared().login(kAccount, "pw-" + kAccount)).isSuccess());
}

}  // namespace
