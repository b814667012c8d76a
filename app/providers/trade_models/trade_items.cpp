#include "app/providers/trade_models/trade_items.h"

#include "app/providers/trade_models/trade_json_p.h"

namespace qorvi::providers {

using namespace trade_json;

TradeItemBase TradeItemBase::fromJson(const Json& json) {
  requireObject(json, "trade item");
  return {strictText(json, "stockCode"), strictText(json, "stockName"), strictText(json, "assetCode")};
}

Json TradeItemBase::toJson() const {
  Json out = Json::object();
  out["stockCode"] = orNull(stockCode);
  out["stockName"] = orNull(stockName);
  out["assetCode"] = orNull(assetCode);
  return out;
}

TradePosition TradePosition::fromJson(const Json& json) {
  requireObject(json, "position");
  TradePosition p;
  p.stockCode = textOrDash(json, "stockCode");
  p.stockName = textOrDash(json, "stockName");
  p.assetCode = textOrDash(json, "assetCode");
  p.mktValue = lenient(json, "mktValue");
  p.preQty = lenient(json, "preQty");
  p.totalQty = lenient(json, "totalQty");
  p.tradeQty = lenient(json, "tradeQty");
  p.qtyOnHold = lenient(json, "qtyOnHold");
  p.marginValue = lenient(json, "marginValue");
  p.marginRatio = lenient(json, "marginRatio");
  p.mktValueRatio = lenient(json, "mktValueRatio");
  p.close = lenient(json, "close");
  p.avgPrice = lenient(json, "avgPrice");
  p.currency = textOrDash(json, "currency");
  p.profit = lenient(json, "profit");
  p.profitRatio = lenient(json, "profitRatio");
  p.todayProfit = lenient(json, "todayProfit");
  p.todayProfitRatio = lenient(json, "todayProfitRatio");
  return p;
}

Json TradePosition::toJson() const {
  Json out = TradeItemBase::toJson();
  out["mktValue"] = mktValue;
  out["preQty"] = preQty;
  out["totalQty"] = totalQty;
  out["tradeQty"] = tradeQty;
  out["qtyOnHold"] = qtyOnHold;
  out["marginValue"] = marginValue;
  out["marginRatio"] = marginRatio;
  out["mktValueRatio"] = mktValueRatio;
  out["close"] = close;
  out["avgPrice"] = avgPrice;
  out["currency"] = json::str(currency);
  out["profit"] = profit;
  out["profitRatio"] = profitRatio;
  out["todayProfit"] = todayProfit;
  out["todayProfitRatio"] = todayProfitRatio;
  return out;
}

TradeOrder TradeOrder::fromJson(const Json& json) {
  requireObject(json, "order");
  TradeOrder o;
  o.accountId = strictText(json, "accountId");
  o.averagePrice = strictReal(json, "averagePrice");
  o.ccy = strictText(json, "ccy");
  o.clientReferenceID = strictText(json, "clientReferenceID");
  o.commissionCharge = strictReal(json, "commissionCharge");
  o.corrBroker = strictText(json, "corrBroker");
  o.dateTime = strictText(json, "dateTime");
  o.depositCharge = strictReal(json, "depositCharge");
  o.filledQty = strictReal(json, "filledQty");
  o.forceOrder = strictText(json, "forceOrder");
  o.groupId = strictText(json, "groupId");
  o.hkExShortSell = strictText(json, "hkExShortSell");
  o.hostMessage = strictText(json, "hostMessage");
  o.netAmount = strictReal(json, "netAmount");
  o.newPrice = strictReal(json, "newPrice");
  o.closePrice = strictZero(json, "closePrice");
  o.newQty = strictReal(json, "newQty");
  o.orderChannel = strictText(json, "orderChannel");
  o.orderExpiryDate = strictText(json, "orderExpiryDate");
  o.orderId = strictText(json, "orderId");
  o.orderPrice = strictReal(json, "orderPrice");
  o.orderQty = strictReal(json, "orderQty");
  o.orderSide = strictText(json, "orderSide");
  o.orderStatus = strictText(json, "orderStatus");
  o.clientOrderStatus = lenientText(json, "clientOrderStatus");
  o.orderType = strictText(json, "orderType");
  o.orderisCancel = strictText(json, "orderisCancel");
  o.osQty = strictReal(json, "osQty");
  o.otherfees = strictReal(json, "otherfees");
  o.responseSeq = strictText(json, "responseSeq");
  o.settlementCCY = strictText(json, "settlementCCY");
  o.stockCode = strictText(json, "stockCode");
  o.timeInForce = strictText(json, "timeInForce");
  o.totalFilledQty = strictReal(json, "totalFilledQty");
  o.transferFee = strictReal(json, "transferFee");
  o.stockName = strictText(json, "stockName");
  o.assetCode = strictText(json, "assetCode");
  o.tradingSessionId = lenientText(json, "tradingSessionId");
  o.amendOrCancelOrder = lenientText(json, "amendOrCancelOrder");
  o.tradedCommission = lenientOrNone(json, "tradedCommission");
  o.tradedTransactionFee = lenientOrNone(json, "tradedTransactionFee");
  o.tradedTotalFee = lenientOrNone(json, "tradedTotalFee");
  return o;
}

Json TradeOrder::toJson() const {
  Json out = Json::object();
  out["accountId"] = orNull(accountId);
  out["averagePrice"] = orNull(averagePrice);
  out["ccy"] = orNull(ccy);
  out["clientReferenceID"] = orNull(clientReferenceID);
  out["commissionCharge"] = orNull(commissionCharge);
  out["corrBroker"] = orNull(corrBroker);
  out["dateTime"] = orNull(dateTime);
  out["depositCharge"] = orNull(depositCharge);
  out["filledQty"] = orNull(filledQty);
  out["forceOrder"] = orNull(forceOrder);
  out["groupId"] = orNull(groupId);
  out["hkExShortSell"] = orNull(hkExShortSell);
  out["hostMessage"] = orNull(hostMessage);
  out["netAmount"] = orNull(netAmount);
  out["newPrice"] = orNull(newPrice);
  out["closePrice"] = closePrice;
  out["newQty"] = orNull(newQty);
  out["orderChannel"] = orNull(orderChannel);
  out["orderExpiryDate"] = orNull(orderExpiryDate);
  out["orderId"] = orNull(orderId);
  out["orderPrice"] = orNull(orderPrice);
  out["orderQty"] = orNull(orderQty);
  out["orderSide"] = orNull(orderSide);
  out["orderStatus"] = orNull(orderStatus);
  out["clientOrderStatus"] = orNull(clientOrderStatus);
  out["orderType"] = orNull(orderType);
  out["orderisCancel"] = orNull(orderisCancel);
  out["osQty"] = orNull(osQty);
  out["otherfees"] = orNull(otherfees);
  out["responseSeq"] = orNull(responseSeq);
  out["settlementCCY"] = orNull(settlementCCY);
  out["stockCode"] = orNull(stockCode);
  out["timeInForce"] = orNull(timeInForce);
  out["totalFilledQty"] = orNull(totalFilledQty);
  out["transferFee"] = orNull(transferFee);
  out["stockName"] = orNull(stockName);
  out["assetCode"] = orNull(assetCode);
  out["tradingSessionId"] = orNull(tradingSessionId);
  out["amendOrCancelOrder"] = orNull(amendOrCancelOrder);
  out["tradedCommission"] = orNull(tradedCommission);
  out["tradedTransactionFee"] = orNull(tradedTransactionFee);
  out["tradedTotalFee"] = orNull(tradedTotalFee);
  return out;
}

}  // namespace qorvi::providers
