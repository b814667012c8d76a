#include "app/core/enums/trade_enums.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_models/trade_account_rules.h"
#include "app/providers/trade_models/trade_display_names.h"
#include "app/providers/trade_models/trade_info.h"

#include "state/provider_scope.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

QStringList keysOf(const Json& object) {
  QStringList out;
  for (auto it = object.begin(); it != object.end(); ++it) out << QString::fromStdString(it.key());
  return out;
}

Json orderJson() {
  return Json::parse(R"({"accountId":"A1","averagePrice":12.5,"ccy":"HKD","clientReferenceID":"c1",
    "commissionCharge":3,"corrBroker":"","dateTime":"2024-03-01 10:00:00","depositCharge":0,"filledQty":100,
    "forceOrder":"N","groupId":"g","hkExShortSell":"N","hostMessage":"","netAmount":1250.0,"newPrice":0,
    "newQty":0,"orderChannel":"PC","orderExpiryDate":"","orderId":"O1","orderPrice":12.6,"orderQty":200,
    "orderSide":"Buy","orderStatus":"PF","clientOrderStatus":"PARTIALLY_FILLED","orderType":"L",
    "orderisCancel":"N","osQty":100,"otherfees":0.5,"responseSeq":"9","settlementCCY":"HKD","stockCode":"00700",
    "timeInForce":"D","totalFilledQty":100,"transferFee":0,"stockName":"騰訊","assetCode":"00700.HK",
    "tradingSessionId":1,"amendOrCancelOrder":"Y","tradedCommission":"3.5","tradedTransactionFee":"x"})");
}

TEST(TradeRecords, EdgeCasesOfReading) {
  Json order = orderJson();
  order.erase("orderPrice");
  const TradeOrder o = TradeOrder::fromJson(order);
  EXPECT_EQ(o.closePrice, 0.0);
  EXPECT_FALSE(o.orderPrice);
  EXPECT_EQ(o.tradingSessionId, QString("1"));  // lenient text takes a number as its text
  EXPECT_EQ(o.tradedCommission, 3.5);
  EXPECT_FALSE(o.tradedTransactionFee);  // unreadable gives none
  EXPECT_FALSE(o.tradedTotalFee);
  EXPECT_FALSE(isGreyTradeOrder(o));
  order["orderType"] = "G";
  EXPECT_TRUE(isGreyTradeOrder(TradeOrder::fromJson(order)));
  // A strict field of another kind fails the whole record.
  order["orderQty"] = "200";
  EXPECT_THROW((void)TradeOrder::fromJson(order), std::runtime_error);

  const TradePosition p = TradePosition::fromJson(Json{{"totalQty", "300"}, {"stockCode", "00700"}, {"close", true}});
  EXPECT_EQ(p.totalQty, 300.0);
  EXPECT_EQ(p.stockName, QString("--"));
  EXPECT_EQ(p.currency, "--");
  EXPECT_EQ(p.close, 1.0);

  const TradeSessionRule rule = TradeSessionRule::fromJson(Json::object());
  EXPECT_EQ(rule.allowGreyMarketTrade, QString("Y"));
  EXPECT_FALSE(rule.orderTypeAllowed);
  const Json ruleOut = rule.toJson();
  ASSERT_EQ(ruleOut.size(), 12u);
  EXPECT_EQ(ruleOut["allowGreyMarketTrade"], "Y");
  int nulls = 0;
  for (const auto& [k, v] : ruleOut.items()) nulls += v.is_null() ? 1 : 0;
  EXPECT_EQ(nulls, 11);
  EXPECT_EQ(TradeSessionRule::fromJson(Json{{"allowGreyMarketTrade", nullptr}}).allowGreyMarketTrade, QString("Y"));

  // Base assets: strict-zero, margin risk lenient.
  const TradeMainAssets m = TradeMainAssets::fromJson(Json{{"mainAsset", 10}, {"marginRisk", "12.5"}});
  EXPECT_EQ(m.mainAsset, 10.0);
  EXPECT_EQ(m.marginRisk, 12.5);
  EXPECT_EQ(m.mktValue, 0.0);
  EXPECT_THROW((void)TradeMainAssets::fromJson(Json{{"mktValue", "1"}}), std::runtime_error);
  EXPECT_THROW((void)ExRate::fromJson(Json{{"name", "港币"}, {"ccy", "HKD"}}), std::runtime_error);

  const AssetInterest interest = AssetInterest::fromJson(Json{{"accruedInterest", "1.5"}});
  EXPECT_EQ(interest.accruedInterest, 1.5);
  EXPECT_EQ(interest.ccy, "");
}

TEST(TradeRecords, KeyOrderOfWriting) {
  EXPECT_EQ(keysOf(TradeMainAssets{}.toJson()).mid(0, 5),
            (QStringList{"mainAsset", "secMktValue", "fundMktValue", "mktValue", "availableBalance"}));
  EXPECT_EQ(TradeMainAssets{}.toJson().size(), 20u);
  EXPECT_EQ(keysOf(TradeSecAssets{}.toJson()).mid(0, 2), (QStringList{"secMainAsset", "mktValue"}));
  EXPECT_EQ(keysOf(TradeSecAssets{}.toJson()).last(), "marginRisk");
  EXPECT_EQ(keysOf(TradePosition{}.toJson()).mid(0, 4), (QStringList{"stockCode", "stockName", "assetCode", "mktValue"}));
  EXPECT_EQ(keysOf(TradeItemBase{}.toJson()), (QStringList{"stockCode", "stockName", "assetCode"}));
  const QStringList orderKeys = keysOf(TradeOrder::fromJson(orderJson()).toJson());
  EXPECT_EQ(orderKeys.size(), 42);
  EXPECT_EQ(orderKeys.indexOf("closePrice"), orderKeys.indexOf("newPrice") + 1);
  EXPECT_EQ(orderKeys.indexOf("stockName"), orderKeys.indexOf("transferFee") + 1);
  EXPECT_EQ(orderKeys.mid(orderKeys.size() - 6),
            (QStringList{"assetCode", "tradingSessionId", "amendOrCancelOrder", "tradedCommission",
                         "tradedTransactionFee", "tradedTotalFee"}));
  // Reals keep a fraction part on the wire; integers sent by the broker come back as reals.
  EXPECT_EQ(json::dump(TradeOrder::fromJson(orderJson()).toJson()["orderQty"]), "200.0");
  const StatementInfo noList = StatementInfo::fromJson(Json{{"month", "2024-01"}});
  EXPECT_FALSE(noList.toJson().contains("statements"));
}

TEST(TradeRecords, TradeInfoRoundTripThroughSharedJson) {
  TradeInfo info = TradeInfo::newEmpty();
  EXPECT_FALSE(info.subAssetsInterstList);
  EXPECT_TRUE(info.toJson()["subAssetsInterstList"].is_null());
  EXPECT_FALSE(info.toJson().contains("lastResponseTime"));
  // Not loaded stays not loaded across windows; it is not an empty list.
  EXPECT_FALSE(TradeInfo::fromJson(info.toJson()).subAssetsInterstList);

  info.mainAssets.mainAsset = 1234.56;
  info.mainAssets.marginRisk = 0.1;
  info.secAssets.secMainAsset = 99.5;
  info.positionList.push_back(TradePosition::fromJson(Json{{"stockCode", "00700"}, {"totalQty", 300}}));
  info.orderList.push_back(TradeOrder::fromJson(orderJson()));
  info.historyOrders.push_back(TradeOrder::fromJson(orderJson()));
  info.assetRatioList.push_back(AssetRatio{1.0, QStringLiteral("STK"), 2.0, 0.5});
  info.subAssetsList.push_back(SubAssets::fromJson(Json{{"currency", "USD"}, {"exRate", 7.8}}));
  info.statementsList.push_back(StatementInfo{QStringLiteral("2024-01"), std::vector<Statements>{{}}});
  info.rolloversList.push_back(RolloverInfo{.quantity = 5});
  info.historyOrderStocks.push_back(StockSelectModel{std::nullopt, QStringLiteral("騰訊")});
  info.subAssetsInterstList = std::vector<AssetInterest>{{1.25, QStringLiteral("HKD")}};

  const auto text = json::dump(info.toJson());
  const auto parsed = json::parse(text);
  ASSERT_TRUE(parsed);
  const TradeInfo back = TradeInfo::fromJson(*parsed);
  EXPECT_EQ(back.lastResponseTime, QDateTime::fromMSecsSinceEpoch(0).toLocalTime());
  TradeInfo expected = info;
  expected.lastResponseTime = back.lastResponseTime;
  EXPECT_EQ(back, expected);
  EXPECT_EQ(json::dump(back.toJson()), text);
}

TEST(TradeRecords, TradeInfoListsAndRequiredAssets) {
  const Json assets = Json::object();
  const TradeInfo info = TradeInfo::fromJson(
      Json{{"mainAssets", assets}, {"secAssets", assets}, {"orderList", Json{{"orderId", "1"}}}, {"lastResponseTime", 5}});
  EXPECT_TRUE(info.orderList.empty());
  ASSERT_TRUE(info.subAssetsInterstList);
  EXPECT_TRUE(info.subAssetsInterstList->empty());
  EXPECT_EQ(info.lastResponseTime.toMSecsSinceEpoch(), 5);
  EXPECT_THROW((void)TradeInfo::fromJson(Json{{"secAssets", assets}}), std::runtime_error);
  EXPECT_THROW((void)TradeInfo::fromJson(Json{{"mainAssets", assets}, {"secAssets", assets},
                                              {"orderList", Json::array({Json{{"orderQty", "x"}}})}}),
               std::runtime_error);
}

TEST(TradeRecords, ExchangeRatesKeepTheirOrder) {
  const auto rates = exRateCollectFromJson(Json::parse(R"({"USD":{"name":"美元","ccy":"USD","exRate":7.8},
      "CNY":{"name":"人民币","ccy":"CNY","exRate":1.08},"HKD":{"name":"港币","ccy":"HKD","exRate":1}})"));
  ASSERT_EQ(rates.size(), 3u);
  EXPECT_EQ(rates.begin()->first, "USD");
  EXPECT_EQ(rates.at(QStringLiteral("HKD")).exRate, 1.0);
  EXPECT_EQ(json::dump(exRateCollectToJson(rates)),
            R"({"USD":{"name":"美元","ccy":"USD","exRate":7.8},"CNY":{"name":"人民币","ccy":"CNY","exRate":1.08},)"
            R"("HKD":{"name":"港币","ccy":"HKD","exRate":1.0}})");
  EXPECT_TRUE(exRateCollectFromJson(Json(nullptr)).empty());
}

TEST(TradeRecords, DisplayNamesByLocale) {
  l10n::AssetNameProvider names;
  names.onDataShared(Json::parse(R"({"persistence_layer":{"00700.hk":{"code":"00700.HK","hans":"腾讯控股",
      "hant":"騰訊控股","type":"1","us":"TENCENT"}}})"));
  QWidget screen;
  state::ProviderScope::of(&screen).provide(&names);
  ASSERT_TRUE(l10n::L10nProvider::shared().isZhCn());
  const QString expected = QStringLiteral("腾讯控股");

  TradeOrder order;
  order.stockName = QStringLiteral("騰訊");
  EXPECT_FALSE(TradeOrderExt::getDisplayName(order, &screen));  // no stock code: no name, not the fallback
  order.stockCode = QStringLiteral("00700.HK");
  EXPECT_EQ(TradeOrderExt::getDisplayName(order, &screen), expected);
  EXPECT_EQ(TradeOrderExt::getDisplayName(order, nullptr), QString("騰訊"));
  order.stockCode = QStringLiteral("09988.HK");
  EXPECT_EQ(TradeOrderExt::getDisplayName(order, &screen), QString("騰訊"));

  StockSelectModel choice{std::nullopt, QStringLiteral("x")};
  EXPECT_FALSE(StockSelectModelExt::getDisplayName(choice, &screen));
  choice.stockCode = QStringLiteral("00700.HK");
  EXPECT_EQ(StockSelectModelExt::getDisplayName(choice, &screen), expected);
}

TEST(TradeTypes, OrderResultAndProductRecord) {
  using core::OrderResultInfo;
  EXPECT_EQ(OrderResultInfo::exception(), (OrderResultInfo{"-2", QStringLiteral("发生了错误")}));
  EXPECT_EQ(OrderResultInfo::loginInValid().code, "10086");
  EXPECT_TRUE(OrderResultInfo::outcomeUnknown("x").isOutcomeUnknown());
  EXPECT_FALSE(OrderResultInfo::outcomeUnknown("x").isSuccess());
  EXPECT_EQ(keysOf(OrderResultInfo{"0", std::nullopt}.toJson()), (QStringList{"code", "msg"}));

  const core::QuoteIboss q = core::QuoteIboss::fromJson(Json{{"lotSize", "500"}, {"marginRate", 0.5}, {"ccy", "HKD"}});
  EXPECT_EQ(q.lotSize, 500);
  EXPECT_EQ(q.ccy, QString("HKD"));
  EXPECT_FALSE(q.productName);
  EXPECT_EQ(core::QuoteIboss::fromJson(q.toJson()).lotSize, 500);
}

}  // namespace
}  // namespace qorvi::providers
