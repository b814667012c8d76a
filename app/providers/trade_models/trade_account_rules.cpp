#include "app/providers/trade_models/trade_account_rules.h"

#include "app/providers/trade_models/trade_json_p.h"

namespace qorvi::providers {

using namespace trade_json;

namespace {

QString requiredText(const Json& json, const char* key) {
  auto v = strictText(json, key);
  if (!v) throw std::runtime_error(std::string(key) + " is missing");
  return *v;
}

}  // namespace

ExRate ExRate::fromJson(const Json& json) {
  requireObject(json, "exchange rate");
  const auto rate = strictReal(json, "exRate");
  if (!rate) throw std::runtime_error("exRate is missing");
  return {requiredText(json, "name"), requiredText(json, "ccy"), *rate};
}

Json ExRate::toJson() const {
  Json out = Json::object();
  out["name"] = json::str(name);
  out["ccy"] = json::str(ccy);
  out["exRate"] = exRate;
  return out;
}

ExRateCollect exRateCollectFromJson(const Json& json) {
  ExRateCollect out;
  if (!json.is_object()) return out;
  for (const auto& [code, rate] : json.items()) out[QString::fromStdString(code)] = ExRate::fromJson(rate);
  return out;
}

Json exRateCollectToJson(const ExRateCollect& rates) {
  Json out = Json::object();
  for (const auto& [code, rate] : rates) out[code.toStdString()] = rate.toJson();
  return out;
}

TradeSessionRule TradeSessionRule::fromJson(const Json& json) {
  requireObject(json, "session rule");
  TradeSessionRule r;
  r.allowGreyMarketTrade = strictText(json, "allowGreyMarketTrade").value_or(QStringLiteral("Y"));
  r.allowHkExShortSell = strictText(json, "allowHkExShortSell");
  r.allowShortSell = strictText(json, "allowShortSell");
  r.cashOnlyIndicator = strictText(json, "cashOnlyIndicator");
  r.commissionRate = strictText(json, "commissionRate");
  r.defaultOrderType = strictText(json, "defaultOrderType");
  r.loginType = strictText(json, "loginType");
  r.minCommissionAmount = strictText(json, "minCommissionAmount");
  r.orderTypeAllowed = strictText(json, "orderTypeAllowed");
  r.status = strictText(json, "status");
  r.suspendedMarket = strictText(json, "suspendedMarket");
  r.useMarginIndicator = strictText(json, "useMarginIndicator");
  return r;
}

Json TradeSessionRule::toJson() const {
  Json out = Json::object();
  out["allowGreyMarketTrade"] = orNull(allowGreyMarketTrade);
  out["allowHkExShortSell"] = orNull(allowHkExShortSell);
  out["allowShortSell"] = orNull(allowShortSell);
  out["cashOnlyIndicator"] = orNull(cashOnlyIndicator);
  out["commissionRate"] = orNull(commissionRate);
  out["defaultOrderType"] = orNull(defaultOrderType);
  out["loginType"] = orNull(loginType);
  out["minCommissionAmount"] = orNull(minCommissionAmount);
  out["orderTypeAllowed"] = orNull(orderTypeAllowed);
  out["status"] = orNull(status);
  out["suspendedMarket"] = orNull(suspendedMarket);
  out["useMarginIndicator"] = orNull(useMarginIndicator);
  return out;
}

}  // namespace qorvi::providers
