// The trading state against the simulated broker's trading book: order wire
// bodies, orders never answered from memory nor sent twice, the unknown
// outcome, the reload after an order, the reload throttle on a fake clock,
// the Hong Kong "today" and the shared state.
#include "../module/utils/broker_sim_fixture.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "response_cache/dio_cache_manager.h"
#include "session_test_support.h"
#include "simulator/trade_routes.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

using sim::HttpReply;
using sim::OrderScript;
using sim::Service;
using sim::TradeBook;
using sim::UserBook;

const QString kMobileTradeManager = QStringLiteral("86-13800000001");
const QString kNewOrder = QString::fromLatin1(sim::kNewOrderPath);
const QString kLoadOrder = QString::fromLatin1(sim::kLoadOrderPath);

class TradeManagerSim : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    stores = std::make_unique<test::SessionStores>();
    users = std::make_unique<UserBook>(*sim);
    users->addUser(kMobileTradeManager, QStringLiteral("u1"), 1001, {"A1", "A12"});
    book = std::make_unique<TradeBook>();
    routes = std::make_unique<sim::TradeRoutes>(*sim, *users, *book);
    book->setCash(QStringLiteral("A1"), QStringLiteral("HKD"), 100000);
    sim->setStrictSignatures(true);
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    TradeManager::shared().resetForTesting();
    response_cache::DioCacheManager::shared().clear();
    const auto login = async::blockingWait(UserManager::shared().login(kMobileTradeManager, UserBook::kSmsCode, 1));
    ASSERT_TRUE(login.isSuccess());
    const auto trade = async::blockingWait(AccountManager::shared().login(QStringLiteral("A1"), QStringLiteral("pw-A1")));
    ASSERT_TRUE(trade.isSuccess());
    ASSERT_TRUE(AccountManager::shared().isAccountLogin());
    settle();
    sim->clearRequests();
  }
  void TearDown() override {
    settle();
    core::RequestManager::setTimeoutMsForTesting(0);
    TradeManager::shared().resetForTesting();
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    stores.reset();
    routes.reset();
    users.reset();
    BrokerSimFixture::TearDown();
  }

  // Lets background loads started by the last step finish.
  void settle(int ms = 300) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }

  static NewOrderRequest hkOrder() {
    NewOrderRequest r;
    r.hKEXOrderType = QStringLiteral("L");
    r.orderQty = 200;
    r.orderSide = QStringLiteral("Buy");
    r.stockCode = QStringLiteral("00700.HK");
    r.orderPrice = 320.2;
    return r;
  }

  core::OrderResultInfo place(const NewOrderRequest& r) {
    return async::blockingWait(TradeManager::shared().requestNewOrder(r));
  }

  [[nodiscard]] int bookOrders() const { return int(book->account(QStringLiteral("A1")).todayOrders.size()); }
  [[nodiscard]] std::vector<TradeOrder> shownOrders() {
    return TradeManager::shared().getCurrentAccountTradeInfo().orderList;
  }

  std::unique_ptr<test::SessionStores> stores;
  std::unique_ptr<UserBook> users;
  std::unique_ptr<TradeBook> book;
  std::unique_ptr<sim::TradeRoutes> routes;
};

TEST_F(TradeManagerSim, OrderBodiesCarryTheBrokersKeyOrderAndRealsWithAFraction) {
  TradeManager& trade = TradeManager::shared();
  struct Row {
    const char* name;
    NewOrderRequest request;
    QByteArray body;
  };
  NewOrderRequest us = hkOrder();
  us.stockCode = QStringLiteral("AAPL.US");
  us.orderPrice = 12.36;
  us.orderQty = 10;
  NewOrderRequest hk = hkOrder();
  NewOrderRequest lot = hkOrder();
  lot.amountPerHand = 500;
  NewOrderRequest session = us;
  session.tradingSessionId = QStringLiteral("2");
  const Row rows[] = {
      {"US without lot", us,
       R"({"stockCode":"AAPL.US","orderPrice":12.36,"orderQty":10,"orderSide":"Buy","hKEXOrderType":"L","accountNo":"A1","orderType":"New","orderId":"","hKEXShortSellFlag":"N","timeInForce":"","orderExpiryDate":"","skipPriceCheck":"","amountPerHand":1.0})"},
      {"HK without lot", hk,
       R"({"stockCode":"00700.HK","orderPrice":320.2,"orderQty":200,"orderSide":"Buy","hKEXOrderType":"L","accountNo":"A1","orderType":"New","orderId":"","hKEXShortSellFlag":"N","timeInForce":"","orderExpiryDate":"","skipPriceCheck":"","amountPerHand":100.0})"},
      {"lot of 500", lot,
       R"({"stockCode":"00700.HK","orderPrice":320.2,"orderQty":200,"orderSide":"Buy","hKEXOrderType":"L","accountNo":"A1","orderType":"New","orderId":"","hKEXShortSellFlag":"N","timeInForce":"","orderExpiryDate":"","skipPriceCheck":"","amountPerHand":500.0})"},
      {"trading session", session,
       R"({"stockCode":"AAPL.US","orderPrice":12.36,"orderQty":10,"orderSide":"Buy","hKEXOrderType":"L","tradingSessionId":"2","accountNo":"A1","orderType":"New","orderId":"","hKEXShortSellFlag":"N","timeInForce":"","orderExpiryDate":"","skipPriceCheck":"","amountPerHand":1.0})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    sim->clearRequests();
    const core::OrderResultInfo result = place(row.request);
    EXPECT_EQ(result.code, "0");
    const auto sent = sim->requests(kNewOrder);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].body, row.body);
    EXPECT_EQ(sent[0].signature.tradeSignatureValid, true);
    EXPECT_EQ(sent[0].header("Trade-Session"), users->account("A1")->tradeSession.toUtf8());
    settle();
  }

  const QString orderId = json::qstr(book->account("A1").todayOrders.first()["orderId"]);
  sim->clearRequests();
  ModifyOrderRequest modify{orderId, 200, QStringLiteral("Buy"), QStringLiteral("AAPL.US"), 12.4, std::nullopt};
  EXPECT_EQ(async::blockingWait(trade.requestModifyOrder(modify)).code, "0");
  CancelOrderRequest cancel{QStringLiteral("A1"), orderId, 12.4, 200, QStringLiteral("Buy"), QStringLiteral("AAPL.US")};
  EXPECT_EQ(async::blockingWait(trade.requestCancelOrder(cancel)).code, "0");
  EXPECT_EQ(sim->requests(QString::fromLatin1(sim::kModifyOrderPath)).value(0).body,
            QByteArray(R"({"accountNo":"A1","orderId":")" + orderId.toUtf8() +
                       R"(","stockCode":"AAPL.US","orderSide":"Buy","orderPrice":12.4,"orderQty":200,"hKEXOrderType":"","hKEXShortSellFlag":"","timeInForce":"","orderExpiryDate":"","skipPriceCheck":"","orderType":"Modify"})"));
  EXPECT_EQ(sim->requests(QString::fromLatin1(sim::kCancelOrderPath)).value(0).body,
            QByteArray(R"({"accountNo":"A1","orderId":")" + orderId.toUtf8() +
                       R"(","stockCode":"AAPL.US","orderSide":"Buy","orderPrice":12.4,"orderQty":200.0,"hKEXOrderType":"L","hKEXShortSellFlag":"","timeInForce":"","orderExpiryDate":"","skipPriceCheck":"","orderType":"Cancel"})"));
  EXPECT_EQ(json::qstr(book->order("A1", orderId)->at("orderStatus")), "CANCELLED");

  // The split pair: the proposal, then one order per leg.
  sim->clearRequests();
  const auto proposal = async::blockingWait(
      trade.fetchHkSplitOrderResult({QStringLiteral("L"), 400000, QStringLiteral("Buy"), QStringLiteral("00700.HK")}));
  ASSERT_TRUE(proposal.isSuccess());
  EXPECT_EQ(sim->requests(QString::fromLatin1(sim::kSplitAlgoPath)).value(0).body,
            QByteArray(R"({"stockCode":"00700.HK","orderSide":"Buy","hKEXOrderType":"L","orderQty":400000,"amountPerHand":100.0})"));
  SplitOrderRequest split{QStringLiteral("Buy"),
                          Json::array({Json{{"stockCode", "00700.HK"}, {"hKEXOrderType", "L"}, {"orderQty", 300000.0}, {"orderPrice", 320.2}},
                                       Json{{"stockCode", "00700.HK"}, {"hKEXOrderType", "L"}, {"orderQty", 100000.0}, {"orderPrice", 320.2}}}),
                          QStringLiteral("00700.HK")};
  const int before = bookOrders();
  const auto splitResult = async::blockingWait(trade.requestNewSplitOrder(split));
  ASSERT_TRUE(splitResult.isSuccess());
  EXPECT_EQ(sim->requests(QString::fromLatin1(sim::kNewSplitOrderPath)).value(0).body,
            QByteArray(R"({"orderType":"New","stockCode":"00700.HK","orderSide":"Buy","hKEXShortSellFlag":"N","amountPerHand":100.0,"orders":[{"stockCode":"00700.HK","hKEXOrderType":"L","orderQty":300000.0,"orderPrice":320.2},{"stockCode":"00700.HK","hKEXOrderType":"L","orderQty":100000.0,"orderPrice":320.2}]})"));
  EXPECT_EQ(bookOrders(), before + 2);
}

TEST_F(TradeManagerSim, WithoutASignedInAccountNothingIsSent) {
  AccountManager::shared().handleSessionInvalid(QStringLiteral("A1"));
  sim->clearRequests();
  const core::OrderResultInfo placed = place(hkOrder());
  EXPECT_EQ(placed.code, "10086");
  EXPECT_EQ(placed.msg, "登录已失效");
  const auto split = async::blockingWait(TradeManager::shared().requestNewSplitOrder({}));
  ASSERT_TRUE(split.isFailure());
  EXPECT_EQ(split.failure().code, "10086");
  EXPECT_EQ(split.failure().msg, "登录已失效");
  EXPECT_FALSE(isOutcomeUnknown(split.failure()));
  EXPECT_EQ(routes->orderPosts().size(), 0);
}

TEST_F(TradeManagerSim, ACancellationGoesOutSignedByItsOrdersOwnAccount) {
  AccountManager& accounts = AccountManager::shared();
  ASSERT_TRUE(async::blockingWait(accounts.login(QStringLiteral("A12"), QStringLiteral("pw-A12"))).isSuccess());
  ASSERT_EQ(place(hkOrder()).code, "0");
  settle();
  const QString orderId = json::qstr(book->account("A12").todayOrders.first()["orderId"]);
  ASSERT_EQ(accounts.switchToAccount(QStringLiteral("A1")), AccountSwitchResult::didLogin);
  settle();
  sim->clearRequests();
  const CancelOrderRequest cancel{QStringLiteral("A12"), orderId, 320.2, 200, QStringLiteral("Buy"),
                                  QStringLiteral("00700.HK")};
  EXPECT_EQ(async::blockingWait(TradeManager::shared().requestCancelOrder(cancel)).code, "0");
  const auto sent = sim->requests(QString::fromLatin1(sim::kCancelOrderPath));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].header("Trade-Session"), users->account("A12")->tradeSession.toUtf8());
  EXPECT_EQ(sent[0].signature.tradeSignatureValid, true);
  EXPECT_EQ(json::qstr(book->order("A12", orderId)->at("orderStatus")), "CANCELLED");

  // Once that account is signed out its orders' cancellations go nowhere.
  accounts.handleSessionInvalid(QStringLiteral("A12"));
  EXPECT_EQ(async::blockingWait(TradeManager::shared().requestCancelOrder(cancel)).code,
            core::OrderResultInfo::kLoginInvalidCode);
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kCancelOrderPath)), 1);
  EXPECT_TRUE(accounts.isAccountLogin());
}

TEST_F(TradeManagerSim, AnOrderIsPlacedOnlyForTheAccountItNamesAndAModificationAsItsOrders) {
  l10n::L10nProvider::shared();
  AccountManager& accounts = AccountManager::shared();
  TradeManager& trade = TradeManager::shared();
  ASSERT_EQ(place(hkOrder()).code, "0");
  settle();
  const QString orderId = json::qstr(book->account("A1").todayOrders.first()["orderId"]);
  // A12 signs in and becomes current; A1 stays signed in.
  ASSERT_TRUE(async::blockingWait(accounts.login(QStringLiteral("A12"), QStringLiteral("pw-A12"))).isSuccess());
  ASSERT_EQ(accounts.account()->accountNo, "A12");
  settle();
  sim->clearRequests();
  routes->clearOrderPosts();

  // Confirmed for A1, now not current: neither account places it.
  NewOrderRequest forA1 = hkOrder();
  forA1.accountNo = QStringLiteral("A1");
  const core::OrderResultInfo refused = place(forA1);
  EXPECT_EQ(refused.code, core::OrderResultInfo::kLoginInvalidCode);
  EXPECT_EQ(refused.msg, QStringLiteral("下单失败，已切换至账号 A12"));
  SplitOrderRequest split{QStringLiteral("Buy"),
                          Json::array({Json{{"stockCode", "00700.HK"}, {"hKEXOrderType", "L"}, {"orderQty", 100.0}, {"orderPrice", 320.2}}}),
                          QStringLiteral("00700.HK")};
  split.accountNo = QStringLiteral("A1");
  const auto splitRefused = async::blockingWait(trade.requestNewSplitOrder(split));
  ASSERT_TRUE(splitRefused.isFailure());
  EXPECT_EQ(splitRefused.failure().msg, QStringLiteral("下单失败，已切换至账号 A12"));
  EXPECT_FALSE(isOutcomeUnknown(splitRefused.failure()));
  EXPECT_EQ(routes->orderPosts().size(), 0);

  // A1's order modified while A12 is current: signed with A1's session.
  ModifyOrderRequest modify{orderId, 200, QStringLiteral("Buy"), QStringLiteral("00700.HK"), 320.4, std::nullopt};
  modify.accountNo = QStringLiteral("A1");
  EXPECT_EQ(async::blockingWait(trade.requestModifyOrder(modify)).code, "0");
  auto sent = sim->requests(QString::fromLatin1(sim::kModifyOrderPath));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].header("Trade-Session"), users->account("A1")->tradeSession.toUtf8());
  EXPECT_EQ(sent[0].signature.tradeSignatureValid, true);
  EXPECT_TRUE(sent[0].body.startsWith(R"({"accountNo":"A1",)")) << sent[0].body.toStdString();
  EXPECT_EQ(book->order("A1", orderId)->at("orderPrice").get<double>(), 320.4);

  // Once A1 is signed out its modification goes nowhere.
  accounts.handleSessionInvalid(QStringLiteral("A1"));
  const core::OrderResultInfo gone = async::blockingWait(trade.requestModifyOrder(modify));
  EXPECT_EQ(gone.code, core::OrderResultInfo::kLoginInvalidCode);
  EXPECT_EQ(gone.msg, QStringLiteral("改单失败，交易登录已失效"));
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kModifyOrderPath)), 1);

  // Named and current: placed for it.
  NewOrderRequest forA12 = hkOrder();
  forA12.accountNo = QStringLiteral("A12");
  EXPECT_EQ(place(forA12).code, "0");
  sent = sim->requests(kNewOrder);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].header("Trade-Session"), users->account("A12")->tradeSession.toUtf8());
}

TEST_F(TradeManagerSim, IdenticalOrdersAreNeverAnsweredFromMemory) {
  // 1 s apart: the second is not the first's stored answer.
  EXPECT_EQ(place(hkOrder()).code, "0");
  settle(1000);
  EXPECT_EQ(place(hkOrder()).code, "0");
  EXPECT_EQ(bookOrders(), 2);

  // Back to back while the broker holds the first: not merged into one.
  book->script(kNewOrder, OrderScript::acceptAfter(800));
  auto first = TradeManager::shared().requestNewOrder(hkOrder());
  auto second = TradeManager::shared().requestNewOrder(hkOrder());
  EXPECT_EQ(async::blockingWait(std::move(first)).code, "0");
  EXPECT_EQ(async::blockingWait(std::move(second)).code, "0");
  EXPECT_EQ(bookOrders(), 4);
  EXPECT_EQ(routes->orderPosts(kNewOrder), 4);
}

TEST_F(TradeManagerSim, AnOrderWhoseAnswerIsLostIsReportedUnknownAndLookedUp) {
  core::RequestManager::setTimeoutMsForTesting(1500);
  l10n::L10nProvider::shared();
  const QString unknown = l10n::L10nHelper::l10n().tradePage_tips_order_result_unknown();
  EXPECT_EQ(unknown, "委托结果未知，已刷新今日委托，请核对后再操作");
  struct Row {
    const char* name;
    OrderScript script;
  };
  const Row rows[] = {
      {"answered after the time-out", OrderScript::acceptAfter(3000)},
      {"dropped after accepting", OrderScript::acceptThenDrop()},
      {"504 after accepting", OrderScript::acceptThenStatus(504)},
      {"502 after accepting", OrderScript::acceptThenStatus(502)},
      {"unreadable answer", OrderScript::acceptThenUnreadable()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    book->account("A1").todayOrders.clear();
    routes->clearOrderPosts();
    // A kept-alive connection first: a transport that resent on it would show a second hit.
    async::blockingWait(TradeManager::shared().requestExchangeRate());
    sim->clearRequests();
    book->script(kNewOrder, row.script);
    const core::OrderResultInfo result = place(hkOrder());
    EXPECT_EQ(result.code, "-3");
    EXPECT_EQ(result.msg, unknown);
    EXPECT_EQ(bookOrders(), 1);
    EXPECT_EQ(routes->orderPosts(kNewOrder), 1);
    EXPECT_EQ(sim->hits(kNewOrder), 1);
    EXPECT_GE(sim->hits(kLoadOrder), 1);
    // The order the broker took is on show when the caller hears "-3".
    const auto shown = shownOrders();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].orderId.value_or(QString()), json::qstr(book->account("A1").todayOrders.first()["orderId"]));
    settle(row.script.delayMs > 0 ? 2000 : 300);
    EXPECT_EQ(routes->orderPosts(kNewOrder), 1);
  }

  // A refusal is a definite failure; "0" without a payload is accepted.
  book->script(kNewOrder, OrderScript::refuse(QStringLiteral("50900"), QStringLiteral("大单需拆分")));
  const core::OrderResultInfo refused = place(hkOrder());
  EXPECT_EQ(refused.code, "50900");
  EXPECT_EQ(refused.msg, "下单失败，大单需拆分");
  book->script(kNewOrder, OrderScript::acceptWithNull());
  EXPECT_EQ(place(hkOrder()).code, "0");
}

TEST_F(TradeManagerSim, APlacedOrderShowsEvenRightAfterAReload) {
  TradeManager& trade = TradeManager::shared();
  EXPECT_TRUE(async::blockingWait(trade.initialCurrentTrade()));
  settle(1000);
  sim->clearRequests();
  EXPECT_EQ(place(hkOrder()).code, "0");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shownOrders().size() == 1; }, 5000));
  EXPECT_GE(sim->hits(kLoadOrder), 1);
  settle();

  // A cancellation reloads today's orders: the table shows it cancelled.
  const QString orderId = shownOrders()[0].orderId.value_or(QString());
  sim->clearRequests();
  CancelOrderRequest cancel{QStringLiteral("A1"), orderId, 320.2, 200, QStringLiteral("Buy"), QStringLiteral("00700.HK")};
  EXPECT_EQ(async::blockingWait(trade.requestCancelOrder(cancel)).code, "0");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return shownOrders().size() == 1 && shownOrders()[0].orderStatus == "CANCELLED"; }, 5000));
  EXPECT_EQ(sim->hits(kLoadOrder), 1);
}

TEST_F(TradeManagerSim, TodaysOrdersArriveBeforeAnyEntryAndAreKept) {
  TradeManager& trade = TradeManager::shared();
  EXPECT_EQ(place(hkOrder()).code, "0");
  settle();
  trade.resetForTesting();
  EXPECT_EQ(async::blockingWait(trade.requestAccountOrders()), ListLoadStatus::noMore);
  EXPECT_EQ(trade.getCurrentAccountTradeInfo().orderList.size(), 1u);
  book->addHistoryOrders(QStringLiteral("A1"), 250);
  trade.resetForTesting();
  EXPECT_EQ(async::blockingWait(trade.requestAccountHistoryOrders({}, QString(), true)), ListLoadStatus::canLoadMore);
  EXPECT_EQ(async::blockingWait(trade.requestAccountHistoryOrders({}, QString())), ListLoadStatus::canLoadMore);
  EXPECT_EQ(async::blockingWait(trade.requestAccountHistoryOrders({}, QString())), ListLoadStatus::noMore);
  EXPECT_EQ(trade.getCurrentAccountTradeInfo().historyOrders.size(), 250u);
  EXPECT_EQ(trade.pageNo(), 3);
  const auto sent = sim->requests(QString::fromLatin1(sim::kLoadOrderHisPath));
  ASSERT_EQ(sent.size(), 3);
  EXPECT_EQ(sent[0].json()->at("pageNo"), 1);
  EXPECT_EQ(sent[2].json()->at("pageNo"), 3);
  EXPECT_EQ(sent[0].json()->at("startDate"), "20100101");
  trade.resetForTesting();
  EXPECT_EQ(async::blockingWait(trade.requestTradeHistoryOrderStocks()), ListLoadStatus::canLoadMore);
  EXPECT_EQ(trade.getCurrentAccountTradeInfo().historyOrderStocks.size(), 1u);
}

TEST_F(TradeManagerSim, TodayIsTheHongKongDate) {
  clock::FakeClock fake;
  // 2024-03-01 00:30 in Hong Kong is still 29 February in New York.
  fake.setWallTime(QDateTime(QDate(2024, 3, 1), QTime(0, 30), QTimeZone("Asia/Hong_Kong")));
  TradeManager::shared().setClock(&fake);
  EXPECT_EQ(async::blockingWait(TradeManager::shared().requestAccountOrders()), ListLoadStatus::noMore);
  const auto sent = sim->requests(kLoadOrder);
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].json()->at("fromDate"), "01032024");
  EXPECT_EQ(sent[0].json()->at("toDate"), "01032024");
  EXPECT_EQ(async::blockingWait(TradeManager::shared().requestAccountHistoryOrders({}, QString(), true)),
            ListLoadStatus::noMore);
  EXPECT_EQ(sim->requests(QString::fromLatin1(sim::kLoadOrderHisPath)).value(0).json()->at("endDate"), "20240301");
}

TEST_F(TradeManagerSim, ReloadsAreThrottledAfterTheLoginGrace) {
  TradeManager& trade = TradeManager::shared();
  clock::FakeClock fake;
  fake.setWallTime(qorvi::test::now());
  // A reload's main-asset load waits 500 ms on the clock first.
  auto reloadOn = [&] {
    auto task = trade.initialCurrentTrade();
    settle(200);
    fake.advance(std::chrono::milliseconds(500));
    return async::blockingWait(std::move(task));
  };
  const AccountPtr account = AccountManager::shared().account();
  struct Row {
    const char* name;
    qint64 loginAgoMs;
    bool secondRuns;
  };
  const Row rows[] = {{"10 s after login", 10000, false}, {"right after login", 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    trade.resetForTesting();
    trade.setClock(&fake);
    account->lastLoginTime = QDateTime::fromMSecsSinceEpoch(fake.msSinceEpoch() - row.loginAgoMs);
    EXPECT_TRUE(reloadOn());
    settle();
    fake.advance(std::chrono::milliseconds(2000));
    sim->clearRequests();
    int notified = 0;
    QObject context;
    QObject::connect(&trade, &state::ChangeNotifier::changed, &context, [&] { ++notified; });
    EXPECT_TRUE(reloadOn());
    settle();
    EXPECT_EQ(sim->hits(kLoadOrder) > 0, row.secondRuns);
    EXPECT_EQ(notified > 0, row.secondRuns);
    fake.advance(std::chrono::milliseconds(10000));
  }

  // The main assets held past 10 s: false, notified; the late answer notifies again.
  trade.resetForTesting();
  response_cache::DioCacheManager::shared().clear();
  trade.setClock(&fake);
  sim->enqueue(QString::fromLatin1(sim::kMainAssetPath),
               HttpReply::success(Json{{"output", book->mainAssets("A1", "HKD")}}).after(1500));
  int notified = 0;
  QObject context;
  QObject::connect(&trade, &state::ChangeNotifier::changed, &context, [&] { ++notified; });
  auto reload = trade.initialCurrentTrade();
  settle(200);
  fake.advance(std::chrono::milliseconds(500));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(QString::fromLatin1(sim::kMainAssetPath)) == 1; }, 5000));
  const int before = notified;
  fake.advance(std::chrono::milliseconds(10000));
  EXPECT_FALSE(async::blockingWait(std::move(reload)));
  EXPECT_GT(notified, before);
  const int atCap = notified;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return notified > atCap; }, 5000));

  // No current account: the currency stays, nothing is asked.
  settle();
  AccountManager::shared().updateCurrentAccount(nullptr);
  sim->clearRequests();
  async::blockingWait(trade.switchMainCurrency(core::CurrencyType::USD));
  EXPECT_TRUE(sim->requests().isEmpty());
  EXPECT_EQ(account->currencyType, "HKD");
}

TEST_F(TradeManagerSim, SharedStateRoundTripsAndMatchesWholeAccountNumbers) {
  TradeManager& trade = TradeManager::shared();
  book->setHolding("A1", {QStringLiteral("00700.HK"), QStringLiteral("00700"), QStringLiteral("腾讯控股"),
                          QStringLiteral("HKD"), 200, 300, 320});
  book->setDualCounter(QStringLiteral("80700.hk"), QStringLiteral("00700.hk"));
  EXPECT_TRUE(async::blockingWait(trade.initialCurrentTrade()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return trade.dualCounterRelationship().has_value(); }, 5000));
  settle();
  const TradeInfo info = trade.getCurrentAccountTradeInfo();
  ASSERT_EQ(info.positionList.size(), 1u);
  EXPECT_EQ(info.positionList[0].assetCode, "00700.HK");
  EXPECT_EQ(trade.dualCounterRelationship()->value("80700.HK"), "00700.HK");
  EXPECT_EQ(trade.exRateCollect().at("USD").exRate, 7.8);
  EXPECT_NEAR(trade.getRateByCurrency(core::CurrencyType::USD).at("HKD").exRate, 1 / 7.8, 1e-12);
  ASSERT_TRUE(trade.tradeSessionRule().has_value());

  // The shared JSON applied elsewhere gives the same state; without a
  // mapping loaded (null) too, which is not an empty mapping.
  const Json shared = trade.sharedData();
  trade.resetForTesting();
  const Json unloaded = trade.sharedData();
  ASSERT_TRUE(unloaded["dualCounterRelationship"].is_null());
  trade.onDataShared(shared);
  EXPECT_EQ(trade.sharedData(), shared);
  trade.onDataShared(unloaded);
  EXPECT_FALSE(trade.dualCounterRelationship().has_value());
  EXPECT_EQ(trade.sharedData(), unloaded);
  trade.onDataShared(shared);

  // Orders for "A1" never touch the entries of "A12".
  trade._setTradeInfoByAccountNo("A12", core::CurrencyType::HKD, TradeInfo::newEmpty());
  trade._setOrderInfoByAccountNo("A1", std::vector<TradeOrder>{});
  EXPECT_TRUE(trade.getTradeInfoByAccountNo("A1", core::CurrencyType::HKD).orderList.empty());
  trade._setOrderInfoByAccountNo("A12", std::vector<TradeOrder>{TradeOrder::fromJson(Json::object())});
  EXPECT_EQ(trade.getTradeInfoByAccountNo("A12", core::CurrencyType::HKD).orderList.size(), 1u);
  EXPECT_EQ(trade.getTradeInfoByAccountNo("A1", core::CurrencyType::HKD).orderList.size(), 0u);
  EXPECT_EQ(TradeManager::getRawKey("A1", core::CurrencyType::CNY), "A1___CNY");

  // A null rule in a share leaves no rule and still applies what follows it.
  Json noRule = shared;
  noRule["tradeSessionRule"] = nullptr;
  trade.onDataShared(noRule);
  EXPECT_FALSE(trade.tradeSessionRule().has_value());
  EXPECT_EQ(trade.exRateCollect().size(), 3u);
  EXPECT_EQ(TradeManager::exRateName("YEN"), "日元");
  EXPECT_EQ(TradeManager::exRateName("JPY"), "--");
}

TEST_F(TradeManagerSim, LoadsReadWhatTheBrokerSendsAndKeepWhatTheyCannotRead) {
  TradeManager& trade = TradeManager::shared();
  const QString rates = QStringLiteral("/account/loadExchRate/v1");
  const QString dual = QStringLiteral("/account/getCNYHKDMapping/v1");
  const QString mainAsset = QString::fromLatin1(sim::kMainAssetPath);

  // The first item of a currency wins; a null rate is 1.0; "JPY" has no name.
  sim->enqueue(rates, HttpReply::success(Json{{"output", Json::array({Json{{"ccy", "USD"}, {"xrateBase", 7.8}},
                                                                     Json{{"ccy", "USD"}, {"xrateBase", 9.0}},
                                                                     Json{{"ccy", "YEN"}, {"xrateBase", nullptr}},
                                                                     Json{{"ccy", "JPY"}, {"xrateBase", 0.05}}})}}));
  async::blockingWait(trade.requestExchangeRate());
  EXPECT_EQ(trade.exRateCollect().at("USD").exRate, 7.8);
  EXPECT_EQ(trade.exRateCollect().at("YEN").exRate, 1.0);
  EXPECT_EQ(trade.exRateCollect().at("YEN").name, "日元");
  EXPECT_EQ(trade.exRateCollect().at("JPY").name, "--");

  // Only empty sources: false, and the mapping stays.
  book->setDualCounter(QStringLiteral("80700"), QStringLiteral("00700"));
  EXPECT_TRUE(async::blockingWait(trade.requestDualCounterRelationship()));
  sim->enqueue(dual, HttpReply::success(Json{{"output", Json::array({Json{{"source", ""}, {"target", "X"}}})}}));
  EXPECT_FALSE(async::blockingWait(trade.requestDualCounterRelationship()));
  EXPECT_EQ(trade.dualCounterRelationship()->value("80700"), "00700");

  // A ratio that is not a map ends the ratios; the assets are stored.
  Json output = book->mainAssets("A1", "HKD");
  output["assetRatios"] = Json{{"HKD", output["assetRatios"]["HKD"]}, {"BAD", 1}, {"USD", output["assetRatios"]["HKD"]}};
  sim->enqueue(mainAsset, HttpReply::success(Json{{"output", output}}));
  EXPECT_TRUE(async::blockingWait(trade.requestAccountMainAssetsWithParams(true)));
  TradeInfo info = trade.getCurrentAccountTradeInfo();
  EXPECT_EQ(info.assetRatioList.size(), 1u);
  EXPECT_EQ(info.mainAssets.mainAsset, 100000.0);
  EXPECT_EQ(info.subAssetsList.size(), 1u);

  // Within 10 s of the entry's making, an unforced load asks nothing.
  sim->clearRequests();
  EXPECT_TRUE(async::blockingWait(trade.requestAccountMainAssets()));
  EXPECT_EQ(sim->hits(mainAsset), 0);

  // An output without sub-assets: false, nothing stored, no securities load.
  Json broken = book->mainAssets("A1", "HKD");
  broken.erase("subAssets");
  broken["mainAsset"] = 1.0;
  sim->enqueue(mainAsset, HttpReply::success(Json{{"output", broken}}));
  EXPECT_FALSE(async::blockingWait(trade.requestAccountMainAssetsWithParams(true)));
  EXPECT_EQ(trade.getCurrentAccountTradeInfo().mainAssets.mainAsset, 100000.0);
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kSecMainAssetPath)), 0);
}

}  // namespace
}  // namespace qorvi::providers
