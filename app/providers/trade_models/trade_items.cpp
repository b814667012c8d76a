#include "app/providers/trade_models/trade_items.h"

#include "app/providers/trade_models/trade_json_p.h"

namespace qorvi::providers {

using namespace trade_json;

TradeItemBase TradeItemBase::fromJson(const Json& json) {
  Reader r(json, "trade item");
  return {r.strictText("stockCode"), r.strictText("stockName"), r.strictText("assetCode")};
}

Json TradeItemBase::toJson() const {
  Writer w(3);
  w.put("stockCode", orNull(stockCode));
  w.put("stockName", orNull(stockName));
  w.put("assetCode", orNull(assetCode));
  return w.take();
}

TradePosition TradePosition::fromJson(const Json& json) {
  Reader r(json, "position");
  TradePosition p;
  p.stockCode = r.textOrDash("stockCode");
  p.stockName = r.textOrDash("stockName");
  p.assetCode = r.textOrDash("assetCode");
  p.mktValue = r.lenient("mktValue");
  p.preQty = r.lenient("preQty");
  p.totalQty = r.lenient("totalQty");
  p.tradeQty = r.lenient("tradeQty");
  p.qtyOnHold = r.lenient("qtyOnHold");
  p.marginValue = r.lenient("marginValue");
  p.marginRatio = r.lenient("marginRatio");
  p.mktValueRatio = r.lenient("mktValueRatio");
  p.close = r.lenient("close");
  p.avgPrice = r.lenient("avgPrice");
  p.currency = r.textOrDash("currency");
  p.profit = r.lenient("profit");
  p.profitRatio = r.lenient("profitRatio");
  p.todayProfit = r.lenient("todayProfit");
  p.todayProfitRatio = r.lenient("todayProfitRatio");
  return p;
}

Json TradePosition::toJson() const {
  Writer w(18);
  w.put("stockCode", orNull(stockCode));
  w.put("stockName", orNull(stockName));
  w.put("assetCode", orNull(assetCode));
  w.put("mktValue", mktValue);
  w.put("preQty", preQty);
  w.put("totalQty", totalQty);
  w.put("tradeQty", tradeQty);
  w.put("qtyOnHold", qtyOnHold);
  w.put("marginValue", marginValue);
  w.put("marginRatio", marginRatio);
  w.put("mktValueRatio", mktValueRatio);
  w.put("close", close);
  w.put("avgPrice", avgPrice);
  w.put("currency", json::str(currency));
  w.put("profit", profit);
  w.put("profitRatio", profitRatio);
  w.put("todayProfit", todayProfit);
  w.put("todayProfitRatio", todayProfitRatio);
  return w.take();
}

TradeOrder TradeOrder::fromJson(const Json& json) {
  Reader r(json, "order");
  TradeOrder o;
  o.accountId = r.strictText("accountId");
  o.averagePrice = r.strictReal("averagePrice");
  o.ccy = r.strictText("ccy");
  o.clientReferenceID = r.strictText("clientReferenceID");
  o.commissionCharge = r.strictReal("commissionCharge");
  o.corrBroker = r.strictText("corrBroker");
  o.dateTime = r.strictText("dateTime");
  o.depositCharge = r.strictReal("depositCharge");
  o.filledQty = r.strictReal("filledQty");
  o.forceOrder = r.strictText("forceOrder");
  o.groupId = r.strictText("groupId");
  o.hkExShortSell = r.strictText("hkExShortSell");
  o.hostMessage = r.strictText("hostMessage");
  o.netAmount = r.strictReal("netAmount");
  o.newPrice = r.strictReal("newPrice");
  o.closePrice = r.strictZero("closePrice");
  o.newQty = r.strictReal("newQty");
  o.orderChannel = r.strictText("orderChannel");
  o.orderExpiryDate = r.strictText("orderExpiryDate");
  o.orderId = r.strictText("orderId");
  o.orderPrice = r.strictReal("orderPrice");
  o.orderQty = r.strictReal("orderQty");
  o.orderSide = r.strictText("orderSide");
  o.orderStatus = r.strictText("orderStatus");
  o.clientOrderStatus = r.lenientText("clientOrderStatus");
  o.orderType = r.strictText("orderType");
  o.orderisCancel = r.strictText("orderisCancel");
  o.osQty = r.strictReal("osQty");
  o.otherfees = r.strictReal("otherfees");
  o.responseSeq = r.strictText("responseSeq");
  o.settlementCCY = r.strictText("settlementCCY");
  o.stockCode = r.strictText("stockCode");
  o.timeInForce = r.strictText("timeInForce");
  o.totalFilledQty = r.strictReal("totalFilledQty");
  o.transferFee = r.strictReal("transferFee");
  o.stockName = r.strictText("stockName");
  o.assetCode = r.strictText("assetCode");
  o.tradingSessionId = r.lenientText("tradingSessionId");
  o.amendOrCancelOrder = r.lenientText("amendOrCancelOrder");
  o.tradedCommission = r.lenientOrNone("tradedCommission");
  o.tradedTransactionFee = r.lenientOrNone("tradedTransactionFee");
  o.tradedTotalFee = r.lenientOrNone("tradedTotalFee");
  return o;
}

Json TradeOrder::toJson() const {
  Writer w(42);
  w.put("accountId", orNull(accountId));
  w.put("averagePrice", orNull(averagePrice));
  w.put("ccy", orNull(ccy));
  w.put("clientReferenceID", orNull(clientReferenceID));
  w.put("commissionCharge", orNull(commissionCharge));
  w.put("corrBroker", orNull(corrBroker));
  w.put("dateTime", orNull(dateTime));
  w.put("depositCharge", orNull(depositCharge));
  w.put("filledQty", orNull(filledQty));
  w.put("forceOrder", orNull(forceOrder));
  w.put("groupId", orNull(groupId));
  w.put("hkExShortSell", orNull(hkExShortSell));
  w.put("hostMessage", orNull(hostMessage));
  w.put("netAmount", orNull(netAmount));
  w.put("newPrice", orNull(newPrice));
  w.put("closePrice", closePrice);
  w.put("newQty", orNull(newQty));
  w.put("orderChannel", orNull(orderChannel));
  w.put("orderExpiryDate", orNull(orderExpiryDate));
  w.put("orderId", orNull(orderId));
  w.put("orderPrice", orNull(orderPrice));
  w.put("orderQty", orNull(orderQty));
  w.put("orderSide", orNull(orderSide));
  w.put("orderStatus", orNull(orderStatus));
  w.put("clientOrderStatus", orNull(clientOrderStatus));
  w.put("orderType", orNull(orderType));
  w.put("orderisCancel", orNull(orderisCancel));
  w.put("osQty", orNull(osQty));
  w.put("otherfees", orNull(otherfees));
  w.put("responseSeq", orNull(responseSeq));
  w.put("settlementCCY", orNull(settlementCCY));
  w.put("stockCode", orNull(stockCode));
  w.put("timeInForce", orNull(timeInForce));
  w.put("totalFilledQty", orNull(totalFilledQty));
  w.put("transferFee", orNull(transferFee));
  w.put("stockName", orNull(stockName));
  w.put("assetCode", orNull(assetCode));
  w.put("tradingSessionId", orNull(tradingSessionId));
  w.put("amendOrCancelOrder", orNull(amendOrCancelOrder));
  w.put("tradedCommission", orNull(tradedCommission));
  w.put("tradedTransactionFee", orNull(tradedTransactionFee));
  w.put("tradedTotalFee", orNull(tradedTotalFee));
  return w.take();
}

}  // namespace qorvi::providers
