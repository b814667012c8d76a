// Changes of the trading entries between windows: applied over the state
// they were made from, they give the sender's state exactly (every entry,
// every record, nulls kept), and they carry only what changed.
#include "app/providers/trade_models/trade_info_delta.h"

#include <gtest/gtest.h>

#include <functional>

namespace qorvi::providers {
namespace {

using trade_info_delta::Entries;

TradeOrder deltaOrder(int id, const char* status = "NEW") {
  return TradeOrder::fromJson(Json{{"orderId", std::to_string(id)}, {"stockCode", "00700"},
                                   {"assetCode", "00700.HK"}, {"orderPrice", 320.2 + id},
                                   {"orderQty", 100.0}, {"orderStatus", status}});
}

std::vector<TradeOrder> deltaOrders(int count) {
  std::vector<TradeOrder> list;
  for (int i = 0; i < count; ++i) list.push_back(deltaOrder(i));
  return list;
}

TradePosition deltaPosition(int i, double close) {
  return TradePosition::fromJson(
      Json{{"stockCode", std::to_string(i)}, {"assetCode", std::to_string(i) + ".HK"}, {"close", close}});
}

// Two accounts in three currencies, today's orders the same in each entry of
// an account; "B1" has no interest list loaded yet (null).
Entries deltaState() {
  Entries entries;
  for (const char* account : {"A1", "B1"}) {
    for (const char* ccy : {"CNY", "HKD", "USD"}) {
      TradeInfo info = TradeInfo::newEmpty();
      info.orderList = deltaOrders(20);
      info.positionList = {deltaPosition(1, 1.5), deltaPosition(2, 2.5)};
      if (account[0] == 'A') info.subAssetsInterstList = std::vector<AssetInterest>{};
      entries.emplace(QString::fromLatin1(account) + "___" + ccy, std::move(info));
    }
  }
  return entries;
}

// The entries as their shared form writes them.
std::map<QString, Json> written(const Entries& entries) {
  std::map<QString, Json> out;
  for (const auto& [key, info] : entries) out.emplace(key, info.toJson());
  return out;
}

// How many whole order records a change carries.
int orderRecords(const Json& value) {
  int n = value.is_object() && value.contains("orderId") ? 1 : 0;
  if (value.is_structured()) {
    for (const Json& child : value) n += orderRecords(child);
  }
  return n;
}

void setOrders(Entries& entries, const QString& account, const std::vector<TradeOrder>& orders) {
  for (auto& [key, info] : entries) {
    if (key.startsWith(account + "___")) info.orderList = orders;
  }
}

TEST(TradeInfoDelta, AReceiverEndsWithTheSendersStateAndOnlyChangesTravel) {
  struct Case {
    const char* what;
    std::function<void(Entries&)> change;
    int records;  // whole order records in the change
  };
  const std::vector<Case> cases = {
      {"nothing", [](Entries&) {}, 0},
      {"a new order of A1, in its three entries, goes once",
       [](Entries& e) {
         std::vector<TradeOrder> orders = deltaOrders(20);
         orders.insert(orders.begin(), deltaOrder(99));
         setOrders(e, "A1", orders);
       },
       1},
      {"a filled order, one cancelled, two swapped",
       [](Entries& e) {
         std::vector<TradeOrder> orders = deltaOrders(20);
         orders[5] = deltaOrder(5, "FILLED");
         orders.erase(orders.begin() + 9);
         std::swap(orders[1], orders[2]);
         setOrders(e, "B1", orders);
       },
       1},
      {"orders without a number and with a repeated one",
       [](Entries& e) {
         std::vector<TradeOrder> orders = deltaOrders(20);
         orders.push_back(TradeOrder::fromJson(Json{{"stockCode", "00005"}}));
         orders.push_back(deltaOrder(3, "PARTIALLY_FILLED"));
         orders.push_back(deltaOrder(3));
         e.at("A1___HKD").orderList = orders;
       },
       2},
      {"orders of one entry only, and every order changed",
       [](Entries& e) {
         std::vector<TradeOrder> orders;
         for (int i = 0; i < 20; ++i) orders.push_back(deltaOrder(i, "REJECTED"));
         e.at("A1___USD").orderList = orders;
       },
       20},
      {"a position's price, assets and the interest list loaded or unloaded",
       [](Entries& e) {
         e.at("A1___HKD").positionList[1].close = 2.75;
         e.at("A1___HKD").positionList.push_back(deltaPosition(3, 3.5));
         e.at("A1___HKD").mainAssets.purchasingPower = 12.5;
         e.at("B1___HKD").subAssetsInterstList = std::vector<AssetInterest>{{1.25, QStringLiteral("HKD")}};
         e.at("A1___CNY").subAssetsInterstList.reset();
       },
       0},
      {"history, statements and the other lists",
       [](Entries& e) {
         e.at("B1___USD").historyOrders = deltaOrders(3);
         e.at("B1___USD").statementsList.push_back(StatementInfo{QStringLiteral("2024-01"), std::nullopt});
         e.at("B1___USD").historyOrderStocks.push_back(StockSelectModel{std::nullopt, QStringLiteral("騰訊")});
       },
       3},
      {"an account gone, one new (interest not loaded), one entry emptied",
       [](Entries& e) {
         std::erase_if(e, [](const auto& entry) { return entry.first.startsWith("B1___"); });
         TradeInfo fresh = TradeInfo::newEmpty();
         fresh.orderList = deltaOrders(2);
         e.emplace("C1___HKD", fresh);
         e.emplace("C1___USD", fresh);
         e.at("A1___CNY") = TradeInfo::newEmpty();
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Entries sent = deltaState();
    Entries receiver = deltaState();
    Entries now = deltaState();
    c.change(now);
    const Json changes = trade_info_delta::takeChanges(sent, now);
    EXPECT_EQ(written(sent), written(now));
    EXPECT_EQ(orderRecords(changes), c.records) << changes.dump();
    // The change goes through its text form as a whole state's pull would.
    trade_info_delta::apply(receiver, Json::parse(changes.dump()));
    EXPECT_EQ(written(receiver), written(now));
    for (const auto& [key, info] : now) {
      EXPECT_EQ(receiver.at(key).subAssetsInterstList.has_value(), info.subAssetsInterstList.has_value()) << key.toStdString();
    }
    // Nothing changed since: nothing travels.
    EXPECT_TRUE(trade_info_delta::takeChanges(sent, now).empty());
  }
}

TEST(TradeInfoDelta, AChangeThatDoesNotFitTheHeldStateLeavesItAsItWas) {
  Entries sent = deltaState();
  Entries now = deltaState();
  setOrders(now, "A1", deltaOrders(21));
  now.at("B1___HKD").positionList[0].close = 9;
  const Json changes = trade_info_delta::takeChanges(sent, now);
  ASSERT_TRUE(changes.contains("A1___HKD"));
  // "sameAs" points at the first entry of the account carrying the orders.
  EXPECT_EQ(changes["A1___HKD"]["patch"]["orderList"], Json({{"sameAs", "A1___CNY"}}));

  const auto broken = [&](const std::function<void(Json&)>& edit) {
    Json c = changes;
    edit(c);
    return c;
  };
  const std::vector<std::pair<const char*, Json>> cases = {
      {"not a map", Json::array()},
      {"a patch of an entry not held", broken([](Json& c) { c["Z9___HKD"] = c["B1___HKD"]; })},
      {"a new entry already held", broken([](Json& c) { c["B1___HKD"] = Json{{"new", Json::object()}}; })},
      {"removes an entry not held", broken([](Json& c) { c["Z9___HKD"] = nullptr; })},
      {"neither new nor patch", broken([](Json& c) { c["B1___HKD"] = Json{{"mainAssets", Json::object()}}; })},
      {"a run past the end", broken([](Json& c) { c["A1___CNY"]["patch"]["orderList"]["runs"][0] = {15, 6}; })},
      {"a negative run", broken([](Json& c) { c["A1___CNY"]["patch"]["orderList"]["runs"][0] = {-1, 2}; })},
      {"orders of an unknown entry", broken([](Json& c) { c["A1___HKD"]["patch"]["orderList"]["sameAs"] = "Q"; })},
      {"orders of an entry removed",
       broken([](Json& c) {
         c["B1___CNY"] = nullptr;
         c["A1___HKD"]["patch"]["orderList"]["sameAs"] = "B1___CNY";
       })},
      {"orders of itself", broken([](Json& c) { c["A1___HKD"]["patch"]["orderList"]["sameAs"] = "A1___HKD"; })},
      {"a record that does not read",
       broken([](Json& c) { c["B1___HKD"]["patch"]["orderList"] = Json::array({Json{{"orderQty", "x"}}}); })},
      {"assets that are no map", broken([](Json& c) { c["B1___HKD"]["patch"]["mainAssets"] = 5; })},
  };
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    Entries receiver = deltaState();
    EXPECT_THROW(trade_info_delta::apply(receiver, change), std::runtime_error);
    EXPECT_EQ(written(receiver), written(deltaState()));
  }
}

}  // namespace
}  // namespace qorvi::providers
