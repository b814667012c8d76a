#include "app/quote/models/broker_models.h"
#include "app/quote/models/order_model.h"
#include "app/quote/models/trade_model.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace qorvi::quote {
namespace {

TEST(OrderModel, ListsDefaultToEmptyAndLevelsCompareByValue) {
  const OrderModel bare = OrderModel::fromJson({{"symbol", "00700.HK"}});
  EXPECT_EQ(bare.symbol, QStringLiteral("00700.HK"));
  EXPECT_TRUE(bare.bidList.empty());
  EXPECT_TRUE(bare.askList.empty());

  const OrderModel book = OrderModel::fromJson(Json::parse(R"({"time": "2024-01-02T09:30:00",
      "bidList": [{"price": "380.2", "volume": 1200.9, "number": 3}, 7, {"price": 380.0}],
      "askList": [{"price": 380.4, "volume": "500"}]})"));
  ASSERT_EQ(book.bidList.size(), 2u);  // the entry that is no object is skipped
  EXPECT_EQ(book.bidList[0], (OrderListElement{380.2, 1200, 3}));
  EXPECT_EQ(book.bidList[1].volume, std::nullopt);
  EXPECT_EQ(book.askList[0].volume, 500);
  EXPECT_TRUE(book.getTime().has_value());
  EXPECT_EQ(OrderModel::fromJson(book.toJson()), book);

  const OrderListElement a{1.5, 10, std::nullopt};
  const OrderListElement b{1.5, 10, std::nullopt};
  EXPECT_EQ(a, b);
  EXPECT_NE(a, (OrderListElement{1.5, 10, 0}));
  EXPECT_EQ(std::unordered_set<OrderListElement>({a, b}).size(), 1u);
}

TEST(BrokerModels, QueueAndStatistics) {
  const BrokerListModel queue = BrokerListModel::fromJson(Json::parse(R"({"symbol": "00700.HK",
      "buy": {"time": "t", "detail": [{"symbol": 1234, "name": "高盛"}, "x"]}, "sell": [1]})"));
  ASSERT_TRUE(queue.buy);
  EXPECT_FALSE(queue.sell);
  ASSERT_EQ(queue.buy->detail.size(), 1u);
  EXPECT_EQ(queue.buy->detail[0].symbol, QStringLiteral("1234"));
  EXPECT_EQ(queue.buy->detail[0], (BrokerDetail{QStringLiteral("1234"), QStringLiteral("高盛")}));

  BrokerStatistics stats = BrokerStatistics::fromJson(Json::parse(R"({"updateTime": "u",
      "buy": [{"brokerId": "B1", "volume": "10", "volumeRatio": 0.5, "netVolume": -3.7, "avgPrice": "1.25"}],
      "sell": []})"));
  EXPECT_EQ(stats.symbol, QString(""));
  ASSERT_EQ(stats.buy.size(), 1u);
  EXPECT_EQ(stats.buy[0].volume, 10);
  EXPECT_EQ(stats.buy[0].netVolume, -3);
  EXPECT_EQ(stats.buy[0].avgPrice, 1.25);
  EXPECT_EQ(stats.buy[0].amount, std::nullopt);

  const BrokerStatistics copy = stats.clone();
  EXPECT_EQ(copy, stats);
  stats.buy[0].volume = 99;
  stats.symbol = QStringLiteral("changed");
  EXPECT_EQ(copy.buy[0].volume, 10);
  EXPECT_EQ(copy.symbol, QString(""));
}

TEST(TradeModel, CodesDecodeByTheirTables) {
  struct Case {
    Json direction;
    TradeDirection expected;
  };
  const Case directions[] = {{"B", TradeDirection::buy},    {"-", TradeDirection::neutral},
                             {"S", TradeDirection::sell},   {"b", TradeDirection::none},
                             {nullptr, TradeDirection::none}};
  for (const Case& c : directions) {
    EXPECT_EQ(TradeModel::fromJson({{"direction", c.direction}}).direction(), c.expected) << c.direction.dump();
  }

  const std::pair<Json, TradeType> types[] = {{"22", TradeType::nonAuto}, {22, TradeType::nonAuto},
                                              {"0", TradeType::auto_},    {"103", TradeType::at},
                                              {"5", TradeType::none},     {nullptr, TradeType::none}};
  for (const auto& [code, type] : types) EXPECT_EQ(TradeModel::fromJson({{"type", code}}).type(), type) << code.dump();

  const TradeModel tick = TradeModel::fromJson(Json::parse(R"({"price": 1.5, "volume": "200", "symbol": "A.US",
      "tickerId": 4294967295, "type": "4", "cancelFlag": "Y", "direction": "S", "sessionId": -2})"));
  EXPECT_EQ(tick.tickerId, 4294967295LL);
  EXPECT_EQ(tick.cancelFlag(), TradeCancelFlag::yes);
  EXPECT_EQ(tick.sessionId(), USTradePhaseType::afterMarket);
  const Json out = tick.toJson();
  EXPECT_EQ(out["type"], "TradeType.before");
  EXPECT_EQ(out["direction"], "TradeDirection.sell");
  EXPECT_EQ(out["cancelFlag"], "TradeCancelFlag.yes");
  EXPECT_EQ(out["sessionId"], "USTradePhaseType.afterMarket");
  EXPECT_EQ(out["volume"], 200);
}

}  // namespace
}  // namespace qorvi::quote
