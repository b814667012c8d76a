#include "app/providers/fund_manager/fund_models.h"

#include <stdexcept>
#include <string>

namespace qorvi::providers {

namespace {

const Json* fundEntry(const Json& json, const char* key) {
  const auto it = json.find(key);
  return it == json.end() || it->is_null() ? nullptr : &*it;
}

void fundRequireObject(const Json& json, const char* record) {
  if (!json.is_object()) throw std::runtime_error(std::string(record) + ": not a map");
}

QString fundText(const Json& json, const char* key) {
  const Json* v = fundEntry(json, key);
  if (!v) return QString();
  if (!v->is_string()) throw std::runtime_error(std::string(key) + " is not a text");
  return json::qstr(*v);
}

double fundNumber(const Json& json, const char* key) {
  const Json* v = fundEntry(json, key);
  if (!v) return 0.0;
  if (!v->is_number()) throw std::runtime_error(std::string(key) + " is not a number");
  return v->get<double>();
}

Json fundOrNull(const std::optional<QString>& v) { return v ? json::str(*v) : Json(nullptr); }
Json fundOrNull(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace

RiskResult RiskResult::fromJson(const Json& json) {
  fundRequireObject(json, "risk result");
  return {fundText(json, "result"), fundText(json, "investmentStrategy")};
}

Json RiskResult::toJson() const {
  Json out = Json::object();
  out["result"] = fundOrNull(result);
  out["investmentStrategy"] = fundOrNull(investmentStrategy);
  return out;
}

FundTradePosition FundTradePosition::fromJson(const Json& json) {
  fundRequireObject(json, "fund position");
  FundTradePosition p;
  p.isin = fundText(json, "isin");
  p.productCode = fundText(json, "productCode");
  p.produceName = fundText(json, "produceName");
  if (const Json* v = fundEntry(json, "baseType")) {
    if (!v->is_number_integer()) throw std::runtime_error("baseType is not an integer");
    p.baseType = v->get<qint64>();
  }
  p.totalQty = fundText(json, "totalQty");
  p.tradeQty = fundText(json, "tradeQty");
  p.currency = fundText(json, "currency");
  p.mktValue = fundText(json, "mktValue");
  p.avgPrice = fundNumber(json, "avgPrice");
  p.close = fundNumber(json, "close");
  p.profitRatio = fundNumber(json, "profitRatio");
  p.profit = fundNumber(json, "profit");
  p.mktValueRatio = fundNumber(json, "mktValueRatio");
  p.marginValue = fundNumber(json, "marginValue");
  p.marginRatio = fundNumber(json, "marginRatio");
  return p;
}

Json FundTradePosition::toJson() const {
  Json out = Json::object();
  out["isin"] = json::str(isin);
  out["productCode"] = json::str(productCode);
  out["produceName"] = json::str(produceName);
  out["baseType"] = baseType;
  out["totalQty"] = json::str(totalQty);
  out["tradeQty"] = json::str(tradeQty);
  out["currency"] = json::str(currency);
  out["mktValue"] = json::str(mktValue);
  out["avgPrice"] = avgPrice;
  out["close"] = close;
  out["profitRatio"] = profitRatio;
  out["profit"] = profit;
  out["mktValueRatio"] = mktValueRatio;
  out["marginValue"] = marginValue;
  out["marginRatio"] = marginRatio;
  return out;
}

FundMainAsset FundMainAsset::fromJosn(const Json& json) {
  fundRequireObject(json, "fund main asset");
  FundMainAsset a;
  a.accountNo = fundText(json, "accountNo");
  a.purchasingPower = fundNumber(json, "purchasingPower");
  a.availableBalance = fundNumber(json, "availableBalance");
  a.mktValue = fundText(json, "mktValue");
  a.accountProfit = fundText(json, "accountProfit");
  a.fundPositionList.emplace();
  if (const Json* list = fundEntry(json, "fundPositionList"); list && list->is_array()) {
    a.fundPositionList->reserve(list->size());
    for (const Json& element : *list) a.fundPositionList->push_back(FundTradePosition::fromJson(element));
  }
  return a;
}

Json FundMainAsset::toJson() const {
  Json out = Json::object();
  out["accountNo"] = fundOrNull(accountNo);
  out["purchasingPower"] = fundOrNull(purchasingPower);
  out["availableBalance"] = fundOrNull(availableBalance);
  out["mktValue"] = fundOrNull(mktValue);
  out["accountProfit"] = fundOrNull(accountProfit);
  if (fundPositionList) {
    Json list = Json::array();
    for (const FundTradePosition& p : *fundPositionList) list.push_back(p.toJson());
    out["fundPositionList"] = std::move(list);
  } else {
    out["fundPositionList"] = nullptr;
  }
  return out;
}

FundTradeOrder FundTradeOrder::fromJson(const Json& json) {
  fundRequireObject(json, "fund order");
  FundTradeOrder o;
  o.accountNo = fundText(json, "accountNo");
  o.ccy = fundText(json, "ccy");
  o.exchangeCode = fundText(json, "exchangeCode");
  o.isin = fundText(json, "isin");
  o.orderSide = fundText(json, "orderSide");
  o.orderDate = fundText(json, "orderDate");
  o.orderTime = fundText(json, "orderTime");
  o.orderQty = fundNumber(json, "orderQty");
  o.netAmount = fundNumber(json, "netAmount");
  o.productCode = fundText(json, "productCode");
  o.productName = fundText(json, "productName");
  o.remark = fundText(json, "remark");
  o.serialNo = fundText(json, "serialNo");
  o.orderStatus = fundText(json, "orderStatus");
  o.feePrice = fundNumber(json, "feePrice");
  o.feeRate = fundNumber(json, "feeRate");
  return o;
}

Json FundTradeOrder::toJson() const {
  Json out = Json::object();
  out["accountNo"] = json::str(accountNo);
  out["ccy"] = json::str(ccy);
  out["exchangeCode"] = json::str(exchangeCode);
  out["isin"] = json::str(isin);
  out["orderSide"] = json::str(orderSide);
  out["orderDate"] = json::str(orderDate);
  out["orderTime"] = json::str(orderTime);
  out["orderQty"] = orderQty;
  out["netAmount"] = netAmount;
  out["productCode"] = json::str(productCode);
  out["productName"] = json::str(productName);
  out["remark"] = json::str(remark);
  out["serialNo"] = json::str(serialNo);
  out["orderStatus"] = json::str(orderStatus);
  out["feePrice"] = feePrice;
  out["feeRate"] = feeRate;
  return out;
}

}  // namespace qorvi::providers
