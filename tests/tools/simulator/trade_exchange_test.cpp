// The trading book's exchange step: resting limit orders fill half and then
// whole once the last price reaches them, market orders at once, at-auction
// orders only in an auction; every fill is a deal, and today's fills sum per
// security and side.
#include "simulator/trade_book.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::sim {
namespace {

Json order(const char* stock, const char* side, const char* type, double price, double qty) {
  return Json{{"stockCode", stock}, {"orderSide", side}, {"hKEXOrderType", type}, {"orderPrice", price},
              {"orderQty", qty}};
}

QDateTime hk(int h, int m) { return QDateTime(QDate(2024, 3, 5), QTime(h, m), QTimeZone("Asia/Hong_Kong")); }

TEST(TradeExchange, OrdersFillByTypeAndPriceAndEachFillIsADeal) {
  TradeBook book;
  double last = 10.6;
  book.setPriceSource([&](const QString&) { return std::optional(TradeBook::LivePrice{last, 10.0}); });
  QString error;
  const QString limit = *book.placeOrder("A1", order("00700.HK", "Buy", "L", 10.5, 1000), &error);
  const QString market = *book.placeOrder("A1", order("00005.HK", "Sell", "MO", 0, 400), &error);
  const QString auction = *book.placeOrder("A1", order("00388.HK", "Buy", "O", 280, 100), &error);

  // Above the buy price: only the market order fills, at the last price.
  EXPECT_EQ(book.matchOpenOrders(hk(10, 0)), 1);
  EXPECT_EQ((*book.order("A1", market))["clientOrderStatus"], "FILLED");
  EXPECT_EQ((*book.order("A1", market))["amendOrCancelOrder"], "0");
  EXPECT_EQ(book.deals("A1", market).first()["price"], 10.6);
  EXPECT_EQ((*book.order("A1", limit))["clientOrderStatus"], "UNDER_LISTING");

  // Reached: half, then the rest, each a deal with a counterparty.
  last = 10.5;
  EXPECT_EQ(book.matchOpenOrders(hk(10, 1)), 1);
  EXPECT_EQ((*book.order("A1", limit))["clientOrderStatus"], "PARTIALLY_FILLED");
  EXPECT_EQ((*book.order("A1", limit))["amendOrCancelOrder"], "1");
  EXPECT_EQ((*book.order("A1", limit))["osQty"], 500.0);
  EXPECT_EQ(book.matchOpenOrders(hk(10, 2)), 1);
  EXPECT_EQ((*book.order("A1", limit))["clientOrderStatus"], "FILLED");
  const QList<Json> deals = book.deals("A1", limit);
  ASSERT_EQ(deals.size(), 2);
  EXPECT_EQ(deals[0]["filledQty"], 500.0);
  EXPECT_FALSE(deals[1]["corrBroker"].get<std::string>().empty());

  // The at-auction order waits for the closing auction.
  EXPECT_EQ((*book.order("A1", auction))["clientOrderStatus"], "UNDER_LISTING");
  EXPECT_EQ(book.matchOpenOrders(hk(16, 5)), 1);
  EXPECT_EQ((*book.order("A1", auction))["clientOrderStatus"], "FILLED");

  // Cancelling a filled order is refused; nothing is open any more.
  EXPECT_FALSE(book.cancelOrder("A1", Json{{"orderId", limit.toStdString()}}, &error));
  EXPECT_EQ(book.matchOpenOrders(hk(16, 6)), 0);

  // Today's fills per security and side, by symbol.
  const Json summary = book.dealsSummary("A1");
  ASSERT_EQ(summary.size(), 3u);
  EXPECT_EQ(summary[0]["stockCode"], "00700.HK");
  EXPECT_EQ(summary[0]["filledQty"], 1000.0);
  EXPECT_DOUBLE_EQ(summary[0]["averagePrice"].get<double>(), 10.5);
  EXPECT_EQ(summary[1]["orderSide"], "Sell");
}

TEST(TradeExchange, ACancelAfterAPartialFillKeepsTheFill) {
  TradeBook book;
  book.setPriceSource([](const QString&) { return std::optional(TradeBook::LivePrice{9.0, 9.0}); });
  QString error;
  const QString id = *book.placeOrder("A1", order("00700.HK", "Buy", "L", 10, 1000), &error);
  EXPECT_EQ(book.matchOpenOrders(hk(11, 0)), 1);
  EXPECT_TRUE(book.cancelOrder("A1", Json{{"orderId", id.toStdString()}}, &error));
  EXPECT_EQ((*book.order("A1", id))["clientOrderStatus"], "PARTIALLY_FILLED_CANCEL");
  EXPECT_EQ(book.matchOpenOrders(hk(11, 1)), 0);
  EXPECT_EQ(book.deals("A1", id).size(), 1);
}

}  // namespace
}  // namespace qorvi::sim

namespace qorvi::sim {
namespace {

TEST(TradeExchange, ACrossingLimitOrderFillsInTwoStepsAndEachFillIsAnnounced) {
  TradeBook book;
  book.setPriceSource([](const QString&) { return std::optional(TradeBook::LivePrice{320.0, 318.0}); });
  QList<Json> told;
  book.setFillListener([&](const QString& accountNo, const Json& o) {
    EXPECT_EQ(accountNo, QStringLiteral("A1"));
    told.append(o);
  });
  QString error;
  const QString id = *book.placeOrder("A1", order("00700.HK", "Buy", "E", 321.0, 1000), &error);
  EXPECT_EQ(book.matchOpenOrders(hk(10, 0)), 1);
  EXPECT_EQ(book.matchOpenOrders(hk(10, 0).addSecs(2)), 1);
  EXPECT_EQ(book.matchOpenOrders(hk(10, 0).addSecs(4)), 0) << "nothing left to fill";
  ASSERT_EQ(told.size(), 2);
  EXPECT_EQ(told[0]["clientOrderStatus"], "PARTIALLY_FILLED");
  EXPECT_EQ(told[1]["clientOrderStatus"], "FILLED");

  const Json first = fillNotice(told[0]);
  const Json second = fillNotice(told[1]);
  EXPECT_EQ(first["type"], "NOTIFICATION") << "an account notice";
  EXPECT_EQ(first["title"], "订单部分成交");
  EXPECT_EQ(second["title"], "订单已成交");
  EXPECT_NE(first["id"], second["id"]) << "each fill is its own notice";
  EXPECT_EQ(second["extras"]["orderId"], id.toStdString());
  EXPECT_EQ(json::qstr(first["content"]), json::qstr(told[0]["stockName"]) + QStringLiteral("(00700) 买入 500/1000股，成交均价 321.000"));
  EXPECT_TRUE(first["time"].is_number_integer());
}

}  // namespace
}  // namespace qorvi::sim
