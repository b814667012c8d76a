// The simulator's live order books: tick ladders per market, whole lots,
// depth per market, a few levels changing per step, the ladder following the
// last price, and the HTTP shape.
#include "simulator/order_book_state.h"
#include "simulator/universe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qorvi::sim;

namespace {

bool onTicks(double price, double tick) {
  const double n = price / tick;
  return std::abs(n - std::round(n)) < 1e-6;
}

}  // namespace

TEST(OrderBookStateTest, LaddersDepthsLotsAndCounts) {
  const Universe u(7);
  OrderBookState books(u);
  const auto& hk = books.book(QStringLiteral("00700.hk"), 321.4);
  ASSERT_EQ(hk.bids.size(), 10u);
  ASSERT_EQ(hk.asks.size(), 10u);
  const qint64 lot = u.find(QStringLiteral("00700.hk"))->lotSize;
  for (const auto& l : hk.bids) {
    EXPECT_TRUE(onTicks(l.price, 0.2)) << l.price;
    EXPECT_EQ(l.volume % lot, 0);
    ASSERT_TRUE(l.count.has_value());
    EXPECT_GE(*l.count, 1);
    EXPECT_LE(*l.count, 30);
  }
  EXPECT_LT(hk.bids.front().price, 321.4);
  EXPECT_GT(hk.asks.front().price, 321.4);
  EXPECT_GT(hk.bids.front().price, hk.bids.back().price);
  const auto& sz = books.book(QStringLiteral("000001.sz"), 10.55);
  EXPECT_EQ(sz.bids.size(), 5u);
  EXPECT_FALSE(sz.bids.front().count.has_value());
  EXPECT_DOUBLE_EQ(sz.asks.front().price, 10.56);
  EXPECT_EQ(books.book(QStringLiteral("AAPL.us"), 190).asks.size(), 1u);
  books.setHongKongDepth(40);
  EXPECT_EQ(books.book(QStringLiteral("00005.hk"), 60).asks.size(), 40u);
  EXPECT_EQ(OrderBookState::hongKongTick(9.99), 0.01);
  EXPECT_EQ(OrderBookState::hongKongTick(150), 0.1);
}

TEST(OrderBookStateTest, StepsChangeAFewLevelsAndFollowTheLastPrice) {
  const Universe u(7);
  OrderBookState books(u);
  const auto before = books.book(QStringLiteral("00700.hk"), 321.4);
  const auto after = books.step(QStringLiteral("00700.hk"), 321.4);
  int changed = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    changed += before.bids[i].volume != after.bids[i].volume || before.bids[i].count != after.bids[i].count;
    changed += before.asks[i].volume != after.asks[i].volume || before.asks[i].count != after.asks[i].count;
    EXPECT_EQ(before.bids[i].price, after.bids[i].price);
  }
  EXPECT_GE(changed, 1);
  EXPECT_LE(changed, 3);
  // The last price crossed the best ask: the ladder moves up around it.
  const auto moved = books.step(QStringLiteral("00700.hk"), 330.0);
  EXPECT_LT(moved.bids.front().price, 330.0);
  EXPECT_GT(moved.asks.front().price, 330.0);
  const auto json = OrderBookState::toJson(moved, QStringLiteral("2024-06-07 10:00:00"));
  EXPECT_EQ(json["symbol"], "00700.hk");
  EXPECT_TRUE(json["bidList"][0].contains("number"));
  EXPECT_FALSE(json["bidList"][0].contains("orderCount"));
}
