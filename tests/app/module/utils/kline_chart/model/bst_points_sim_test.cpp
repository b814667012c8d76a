// The user's own trades on a chart against the simulated broker's trading
// book: the signed request, one mark per minute or day ("T" where a buy and a
// sale meet), bars marked by exact time, scripted failures that mark nothing,
// and no request while no trading account is signed in.
#include "../../broker_sim_fixture.h"
#include "../../../../providers/session_test_support.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "async/blocking_wait.h"
#include "simulator/trade_book.h"
#include "simulator/trade_point_routes.h"
#include "simulator/user_book.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

using providers::AccountManager;
using providers::UserManager;
using sim::UserBook;

const QString kMobile = QStringLiteral("86-13800000021");

class BstPointsSim : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    stores = std::make_unique<providers::test::SessionStores>();
    users = std::make_unique<UserBook>(*sim);
    users->addUser(kMobile, QStringLiteral("u21"), 1021, {"B1"});
    book = std::make_unique<sim::TradeBook>();
    routes = std::make_unique<sim::TradePointRoutes>(*sim, *users, *book);
    // Two fills in one minute (a buy and a sale), one buy a minute later, one on another stock.
    addFill("00700.HK", "2026-12-17 10:05:10", "Buy");
    addFill("00700.HK", "2026-12-17 10:05:40", "Sell");
    addFill("00700.HK", "2026-12-17 10:06:00", "Buy");
    addFill("09988.HK", "2026-12-17 10:05:00", "Sell");
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    ASSERT_TRUE(async::blockingWait(UserManager::shared().login(kMobile, UserBook::kSmsCode, 1)).isSuccess());
  }
  void TearDown() override {
    settle();
    AccountManager::clearCurrentAccountChangedHooksForTesting();
    stores.reset();
    routes.reset();
    users.reset();
    BrokerSimFixture::TearDown();
  }

  void addFill(const char* asset, const char* time, const char* side) {
    book->addHistoryOrders(QStringLiteral("B1"), 1, QString::fromLatin1(asset));
    Json& order = book->account(QStringLiteral("B1")).historyOrders.last();
    order["dateTime"] = time;
    order["orderSide"] = side;
  }
  void signInTrading() {
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(QStringLiteral("B1"), QStringLiteral("pw-B1"))).isSuccess());
    settle();
  }
  void settle(int ms = 200) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  static KlineReq trend() {
    KlineReq r;
    r.type = KlineType::trend;
    r.symbol = QStringLiteral("00700.HK");
    return r;
  }
  static KlineBarsPtr minutes() {
    KlineList bars;
    for (int m = 4; m <= 7; ++m) {
      bars.push_back(std::make_shared<const KlineVO>(
          KlineVO::fromTrend(klineTime(QDate(2026, 12, 17), QTime(10, m)), 1, 0, 0, 1, 1, 1, 1)));
    }
    return std::make_shared<const KlineBars>(std::move(bars));
  }

  std::unique_ptr<providers::test::SessionStores> stores;
  std::unique_ptr<UserBook> users;
  std::unique_ptr<sim::TradeBook> book;
  std::unique_ptr<sim::TradePointRoutes> routes;
};

TEST_F(BstPointsSim, MarksTheMinutesOfTheAccountsFills) {
  signInTrading();
  int notified = 0;
  StockPriceModel model([&] { ++notified; }, QStringLiteral("v3"));
  const auto bars = minutes();
  model.state.klineData = bars;
  const auto marked = async::blockingWait(appendBSTPoints(model, bars, trend()));
  const auto seen = sim->requests(QString::fromLatin1(sim::kLoadPointMinPath));
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(json::dump(*seen.front().json()), R"({"accountNo":"B1","stockCode":"00700.HK"})");
  ASSERT_EQ(model.state.bstPoints.size(), 2u);
  EXPECT_FALSE((*marked)[0]->bstPoint);
  ASSERT_TRUE((*marked)[1]->bstPoint);
  EXPECT_EQ((*marked)[1]->bstPoint->orderSide, QStringLiteral("T"));
  ASSERT_TRUE((*marked)[2]->bstPoint);
  EXPECT_EQ((*marked)[2]->bstPoint->orderSide, QStringLiteral("B"));
  EXPECT_EQ(model.state.klineData, marked);
  EXPECT_EQ(notified, 1);

  // A day chart asks the day path: one mark for the day.
  KlineReq day = trend();
  day.type = KlineType::day;
  const auto days = async::blockingWait(model.action.fetchBSTPoints(day));
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(days.begin()->second.orderSide, QStringLiteral("T"));
  EXPECT_EQ(sim->requests(QString::fromLatin1(sim::kLoadPointDatePath)).size(), 1);
}

TEST_F(BstPointsSim, FailuresAndOtherChartsMarkNothing) {
  StockPriceModel model({}, QStringLiteral("v3"));
  const auto bars = minutes();
  // No trading account signed in: nothing asked.
  EXPECT_EQ(async::blockingWait(appendBSTPoints(model, bars, trend())), bars);
  EXPECT_TRUE(sim->requests(QString::fromLatin1(sim::kLoadPointMinPath)).isEmpty());
  signInTrading();
  for (const auto failure : {sim::TradePointRoutes::Failure::status500, sim::TradePointRoutes::Failure::brokenEnvelope}) {
    routes->failNext(QString::fromLatin1(sim::kLoadPointMinPath), failure);
    EXPECT_EQ(async::blockingWait(appendBSTPoints(model, bars, trend())), bars);
    EXPECT_TRUE(model.state.bstPoints.empty());
  }
  // A five-day chart is never marked.
  KlineReq five = trend();
  five.type = KlineType::trend5;
  const int asked = int(sim->requests(QString::fromLatin1(sim::kLoadPointMinPath)).size());
  EXPECT_EQ(async::blockingWait(appendBSTPoints(model, bars, five)), bars);
  EXPECT_EQ(int(sim->requests(QString::fromLatin1(sim::kLoadPointMinPath)).size()), asked);
}

}  // namespace
}  // namespace qorvi::kline
