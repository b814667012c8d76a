// Orders and loads from a real sub-window: orders travel over the request
// relay and are never answered from memory nor sent twice; a lost answer is
// "-3" there too; loads are carried out by the main window, the only writer.
#include "../core/window/main_engine_fixture.h"
#include "../module/utils/broker_sim_fixture.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/providers/trade_manager.h"
#include "app/providers/trade_manager_group.h"
#include "app/root/requests/header_step_binding.h"
#include "response_cache/dio_cache_manager.h"
#include "session_test_support.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "window_channel/window_hub.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

using namespace qorvi::window;
using qorvi::window::wtest::await;
using sim::OrderScript;
using sim::TradeBook;
using sim::UserBook;

constexpr int kStartTimeoutMs = 60000;
const QString kMobile = QStringLiteral("86-13800000003");
const QString kNewOrder = QString::fromLatin1(sim::kNewOrderPath);
const QString kLoadOrder = QString::fromLatin1(sim::kLoadOrderPath);

class TradeWindows : public module::test::BrokerSimFixture {
protected:
  static void SetUpTestSuite() {
    core::RequestInMain::registerGroup();
    TradeManagerGroup::registerInMainWindow();
    qputenv("QORVI_APP_LIBRARY", qorvi::test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)));
  }
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    stores = std::make_unique<test::SessionStores>();
    users = std::make_unique<UserBook>(*sim);
    users->addUser(kMobile, QStringLiteral("u3"), 1003, {"C1", "C2"});
    book = std::make_unique<TradeBook>();
    routes = std::make_unique<sim::TradeRoutes>(*sim, *users, *book);
    sim->setStrictSignatures(true);
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    TradeManager::shared().resetForTesting();
    response_cache::DioCacheManager::shared().clear();
    ASSERT_TRUE(async::blockingWait(UserManager::shared().login(kMobile, UserBook::kSmsCode, 1)).isSuccess());
    ASSERT_TRUE(qorvi::test::waitUntil([] { return AccountManager::shared().accountList().size() == 2; }));
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(QStringLiteral("C1"), QStringLiteral("pw-C1")))
                    .isSuccess());
    child = openProbe();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return call("state")["isAccountLogin"] == true; }, 10000));
    sim->clearRequests();
  }
  void TearDown() override {
    await(WindowManager::closeAllSubWindow());
    EXPECT_TRUE(qorvi::test::waitUntil(
        [] { return launcher::MultiWindowPlugin::hub()->windowIds().isEmpty(); }, kStartTimeoutMs));
    core::RequestManager::setTimeoutMsForTesting(0);
    TradeManager::shared().resetForTesting();
    stores.reset();
    routes.reset();
    users.reset();
    BrokerSimFixture::TearDown();
  }

  static qint64 openProbe() {
    WindowManager& manager = WindowManager::instance();
    const qint64 id = await(manager.createWindow(Json{{"type", "trade_probe"}}, WindowOptions{}));
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(id); }, kStartTimeoutMs));
    return id;
  }
  Json call(const char* name, Json data = nullptr) const {
    return await(WindowManager::instance().invokeMethod(
        WMethod{QString::fromLatin1(name), QStringLiteral("trade"), std::move(data)}, child));
  }
  static Json order() {
    return Json{{"hKEXOrderType", "L"}, {"orderQty", 200}, {"orderSide", "Buy"}, {"stockCode", "00700.HK"},
                {"orderPrice", 320.2}};
  }
  [[nodiscard]] int bookOrders() const { return int(book->account(QStringLiteral("C1")).todayOrders.size()); }

  std::unique_ptr<test::SessionStores> stores;
  std::unique_ptr<UserBook> users;
  std::unique_ptr<TradeBook> book;
  std::unique_ptr<sim::TradeRoutes> routes;
  qint64 child = 0;
};

TEST_F(TradeWindows, RelayedOrdersAreNeverAnsweredFromMemory) {
  EXPECT_EQ(call("newOrder", order())["code"], "0");
  qorvi::test::waitUntil([] { return false; }, 1000);
  EXPECT_EQ(call("newOrder", order())["code"], "0");
  EXPECT_EQ(bookOrders(), 2);
  const auto sent = sim->requests(kNewOrder);
  ASSERT_EQ(sent.size(), 2);
  EXPECT_EQ(sent[0].body, sent[1].body);
  EXPECT_TRUE(sent[0].body.contains(R"("amountPerHand":100.0)"));
  EXPECT_EQ(sent[0].signature.tradeSignatureValid, true);

  // Back to back while the broker holds the first.
  book->script(kNewOrder, OrderScript::acceptAfter(800));
  auto first = WindowManager::instance().invokeMethod(WMethod{"newOrder", "trade", order()}, child);
  auto second = WindowManager::instance().invokeMethod(WMethod{"newOrder", "trade", order()}, child);
  EXPECT_EQ(await(std::move(first))["code"], "0");
  EXPECT_EQ(await(std::move(second))["code"], "0");
  EXPECT_EQ(bookOrders(), 4);
  // The reloads the orders asked for were run by the main window and shared.
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return call("state")["orders"] == 4; }, 10000));
}

TEST_F(TradeWindows, ARelayedOrderWhoseAnswerIsLostIsUnknownAndShown) {
  core::RequestManager::setTimeoutMsForTesting(1500);
  struct Row {
    const char* name;
    OrderScript script;
  };
  const Row rows[] = {
      {"answered after the time-out", OrderScript::acceptAfter(3000)},
      {"dropped after accepting", OrderScript::acceptThenDrop()},
      {"504 after accepting", OrderScript::acceptThenStatus(504)},
      {"502 after accepting", OrderScript::acceptThenStatus(502)},
      {"reset after the answer began", OrderScript::acceptThenCut()},
      // Any status in place of the broker's envelope: the broker may have taken it.
      {"500 after accepting", OrderScript::acceptThenStatus(500)},
      {"503 after accepting", OrderScript::acceptThenStatus(503)},
      {"unreadable answer", OrderScript::acceptThenUnreadable()},
  };
  // The texts of the sub-window's own locale.
  const Json texts = call("state");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    book->account("C1").todayOrders.clear();
    routes->clearOrderPosts();
    sim->clearRequests();
    book->script(kNewOrder, row.script);
    const Json result = call("newOrder", order());
    EXPECT_EQ(result["code"], "-3");
    EXPECT_EQ(result["msg"], texts["unknownText"]);
    EXPECT_EQ(bookOrders(), 1);
    EXPECT_EQ(routes->orderPosts(kNewOrder), 1);
    EXPECT_GE(sim->hits(kLoadOrder), 1);
    EXPECT_EQ(call("state")["orders"], 1);
    qorvi::test::waitUntil([] { return false; }, row.script.delayMs > 0 ? 2500 : 300);
    EXPECT_EQ(routes->orderPosts(kNewOrder), 1);
  }
  book->script(kNewOrder, OrderScript::refuse(QStringLiteral("30060"), QStringLiteral("不支持线上交易")));
  const Json refused = call("newOrder", order());
  EXPECT_EQ(refused["code"], "30060");
  EXPECT_EQ(json::qstr(refused["msg"]), json::qstr(texts["submitFailedText"]) + QStringLiteral("，不支持线上交易"));
}

TEST_F(TradeWindows, ARelayedCancellationAnswered502IsUnknownAndReloadsTodaysOrders) {
  ASSERT_EQ(call("newOrder", order())["code"], "0");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return call("state")["orders"] == 1; }, 10000));
  const QString orderId = json::qstr(book->account("C1").todayOrders.first()["orderId"]);
  const QString kCancel = QString::fromLatin1(sim::kCancelOrderPath);
  routes->clearOrderPosts();
  sim->clearRequests();
  book->script(kCancel, OrderScript::acceptThenStatus(502));
  const Json cancel{{"accountNo", "C1"}, {"orderId", orderId.toStdString()}, {"orderQty", 200.0},
                    {"orderSide", "Buy"}, {"stockCode", "00700.HK"}, {"orderPrice", 320.2}};
  const Json result = call("cancelOrder", cancel);
  EXPECT_EQ(result["code"], "-3");
  EXPECT_EQ(result["msg"], call("state")["unknownText"]);
  // Looked up at once, never sent again.
  EXPECT_GE(sim->hits(kLoadOrder), 1);
  qorvi::test::waitUntil([] { return false; }, 500);
  EXPECT_EQ(routes->orderPosts(kCancel), 1);
}

TEST_F(TradeWindows, ASubWindowsOrderGoesOnlyForTheAccountItWasConfirmedFor) {
  AccountManager& accounts = AccountManager::shared();
  ASSERT_TRUE(async::blockingWait(accounts.login(QStringLiteral("C2"), QStringLiteral("pw-C2"))).isSuccess());
  ASSERT_EQ(accounts.switchToAccount(QStringLiteral("C1")), AccountSwitchResult::didLogin);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return call("state")["account"] == "C1"; }, 10000));
  Json forC1 = order();
  forC1["accountNo"] = "C1";
  ASSERT_EQ(call("newOrder", forC1)["code"], "0");
  const QString orderId = json::qstr(book->account("C1").todayOrders.first()["orderId"]);

  // The main window switches to C2 while the sub-window's order for C1 is open.
  ASSERT_EQ(accounts.switchToAccount(QStringLiteral("C2")), AccountSwitchResult::didLogin);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return call("state")["account"] == "C2"; }, 10000));
  routes->clearOrderPosts();
  sim->clearRequests();
  const Json refused = call("newOrder", forC1);
  EXPECT_EQ(refused["code"], core::OrderResultInfo::kLoginInvalidCode.toStdString());
  EXPECT_TRUE(json::qstr(refused["msg"]).endsWith(QStringLiteral(" C2"))) << refused.dump();
  EXPECT_EQ(routes->orderPosts(kNewOrder), 0);

  // C1's order modified from the sub-window is signed as C1's.
  const Json modify{{"accountNo", "C1"}, {"orderId", orderId.toStdString()}, {"orderQty", 200},
                    {"orderSide", "Buy"}, {"stockCode", "00700.HK"}, {"orderPrice", 320.4}};
  EXPECT_EQ(call("modifyOrder", modify)["code"], "0");
  const auto sent = sim->requests(QString::fromLatin1(sim::kModifyOrderPath));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].header("Trade-Session"), users->account("C1")->tradeSession.toUtf8());
  EXPECT_EQ(sent[0].signature.tradeSignatureValid, true);
}

TEST_F(TradeWindows, ASubWindowsLoadsRunInTheMainWindowWhichAloneWrites) {
  EXPECT_EQ(call("requestAccountOrders"), "noMore");
  EXPECT_EQ(sim->hits(kLoadOrder), 1);

  // A newer position reaches the main window; the sub-window's own change
  // (a local notification) does not roll it back.
  book->setHolding("C1", {QStringLiteral("00700.HK"), QStringLiteral("00700"), QStringLiteral("腾讯控股"),
                          QStringLiteral("HKD"), 200, 300, 320});
  EXPECT_EQ(call("requestAccountSecAssets"), true);
  EXPECT_EQ(call("state")["positions"].size(), 1u);
  book->setHolding("C1", {QStringLiteral("00700.HK"), QStringLiteral("00700"), QStringLiteral("腾讯控股"),
                          QStringLiteral("HKD"), 500, 300, 320});
  ASSERT_TRUE(async::blockingWait(TradeManager::shared().requestAccountSecAssets(core::CurrencyType::HKD)));
  EXPECT_EQ(call("setQuoteMode", true), true);
  qorvi::test::waitUntil([] { return false; }, 500);
  const auto positions = TradeManager::shared().getCurrentAccountTradeInfo().positionList;
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions[0].totalQty, 500.0);
  EXPECT_FALSE(TradeManager::shared().quoteMode());
}

TEST_F(TradeWindows, ASubWindowHoldsTheMainWindowsStateAfterEveryChangeAndAfterALostOne) {
  TradeManager& trade = TradeManager::shared();
  const auto orders = [](int count, const char* status = "NEW") {
    std::vector<TradeOrder> list;
    for (int i = 0; i < count; ++i) {
      list.push_back(TradeOrder::fromJson(
          Json{{"orderId", std::to_string(i)}, {"stockCode", "00700.HK"}, {"orderStatus", status}}));
    }
    return list;
  };
  const auto sameIn = [&](qint64 window) {
    return qorvi::test::waitUntil(
        [&] {
          return await(WindowManager::instance().invokeMethod(
                     WMethod{QStringLiteral("sharedState"), QStringLiteral("trade"), nullptr}, window)) ==
                 trade.sharedData();
        },
        10000);
  };
  // Interest lists and the dual-counter mapping not loaded (null) on some
  // entries, loaded and empty on others.
  for (const char* a : {"X1", "X2", "X3"}) {
    for (core::CurrencyType c : {core::CurrencyType::HKD, core::CurrencyType::USD, core::CurrencyType::CNY}) {
      TradeInfo info = TradeInfo::newEmpty();
      info.orderList = orders(20);
      if (a[1] == '1') info.subAssetsInterstList = std::vector<AssetInterest>{};
      trade._setTradeInfoByAccountNo(a, c, std::move(info));
    }
  }
  trade.notifyListeners();
  ASSERT_TRUE(sameIn(child));
  EXPECT_TRUE(call("sharedState")["tradeInfoCollect"]["X2___HKD"]["subAssetsInterstList"].is_null());

  // An order's reload of one account (one order more, one filled), another
  // account gone: every account and record as in the main window.
  std::vector<TradeOrder> reloaded = orders(21);
  reloaded[4] = orders(5, "FILLED")[4];
  trade._setOrderInfoByAccountNo("X1", reloaded);
  trade.getTradeInfoByAccountNo("X1", core::CurrencyType::HKD).mainAssets.purchasingPower = 12.5;
  trade._removeTradeInfoByAccountNo("X2");
  trade.notifyListeners();
  ASSERT_TRUE(sameIn(child));
  const Json held = call("sharedState")["tradeInfoCollect"];
  EXPECT_FALSE(held.contains("X2___HKD"));
  EXPECT_EQ(held["X1___CNY"]["orderList"].size(), 21u);
  EXPECT_EQ(held["X1___USD"]["orderList"][4]["orderStatus"], "FILLED");

  // A change that never reached the sub-window: the next one shows the gap
  // and the sub-window pulls the whole state, the lost change included.
  trade._setOrderInfoByAccountNo("X3", orders(3));
  (void)trade.changedData();
  trade.getTradeInfoByAccountNo("X1", core::CurrencyType::USD).subAssetsInterstList =
      std::vector<AssetInterest>{{1.25, QStringLiteral("USD")}};
  trade.notifyListeners();
  ASSERT_TRUE(sameIn(child));
  EXPECT_EQ(call("sharedState")["tradeInfoCollect"]["X3___HKD"]["orderList"].size(), 3u);

  // A whole state as text, as any window may still send it, applies as it
  // always did; the changes after it are then pulled over.
  trade._setOrderInfoByAccountNo("X3", orders(4));
  await(ChangeNotifierWMethod::share(TradeManager::kHandle, trade.sharedData()));
  ASSERT_TRUE(sameIn(child));
  trade._setOrderInfoByAccountNo("X3", orders(5));
  trade.notifyListeners();
  ASSERT_TRUE(sameIn(child));

  // A sub-window opened now starts from the whole state and follows changes.
  const qint64 second = openProbe();
  ASSERT_TRUE(sameIn(second));
  trade._setOrderInfoByAccountNo("X1", orders(2));
  trade.notifyListeners();
  EXPECT_TRUE(sameIn(second));
  EXPECT_TRUE(sameIn(child));
}

}  // namespace
}  // namespace qorvi::providers
