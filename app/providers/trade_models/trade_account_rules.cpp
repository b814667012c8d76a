#include "app/providers/trade_models/trade_account_rules.h"

#include "app/providers/trade_models/trade_json_p.h"

namespace qorvi::providers {

using namespace trade_json;

namespace {

QString requiredText(trade_json::Reader& r, const char* key) {
  auto v = r.strictText(key);
  if (!v) throw std::runtime_error(std::string(key) + " is missing");
  return *v;
}

}  // namespace

ExRate ExRate::fromJson(const Json& json) {
  Reader r(json, "exchange rate");
  QString name = requiredText(r, "name");
  QString ccy = requiredText(r, "ccy");
  const auto rate = r.strictReal("exRate");
  if (!rate) throw std::runtime_error("exRate is missing");
  return {std::move(name), std::move(ccy), *rate};
}

Json ExRate::toJson() const {
  Writer w(3);
  w.put("name", json::str(name));
  w.put("ccy", json::str(ccy));
  w.put("exRate", exRate);
  return w.take();
}

ExRateCollect exRateCollectFromJson(const Json& json) {
  ExRateCollect out;
  if (!json.is_object()) return out;
  for (const auto& [code, rate] : json.items()) out[QString::fromStdString(code)] = ExRate::fromJson(rate);
  return out;
}

Json exRateCollectToJson(const ExRateCollect& rates) {
  Writer w(rates.size());
  for (const auto& [code, rate] : rates) w.put(code.toStdString().c_str(), rate.toJson());
  return w.take();
}

TradeSessionRule TradeSessionRule::fromJson(const Json& json) {
  Reader in(json, "session rule");
  TradeSessionRule r;
  r.allowGreyMarketTrade = in.strictText("allowGreyMarketTrade").value_or(QStringLiteral("Y"));
  r.allowHkExShortSell = in.strictText("allowHkExShortSell");
  r.allowShortSell = in.strictText("allowShortSell");
  r.cashOnlyIndicator = in.strictText("cashOnlyIndicator");
  r.commissionRate = in.strictText("commissionRate");
  r.defaultOrderType = in.strictText("defaultOrderType");
  r.loginType = in.strictText("loginType");
  r.minCommissionAmount = in.strictText("minCommissionAmount");
  r.orderTypeAllowed = in.strictText("orderTypeAllowed");
  r.status = in.strictText("status");
  r.suspendedMarket = in.strictText("suspendedMarket");
  r.useMarginIndicator = in.strictText("useMarginIndicator");
  return r;
}

Json TradeSessionRule::toJson() const {
  Writer w(12);
  w.put("allowGreyMarketTrade", orNull(allowGreyMarketTrade));
  w.put("allowHkExShortSell", orNull(allowHkExShortSell));
  w.put("allowShortSell", orNull(allowShortSell));
  w.put("cashOnlyIndicator", orNull(cashOnlyIndicator));
  w.put("commissionRate", orNull(commissionRate));
  w.put("defaultOrderType", orNull(defaultOrderType));
  w.put("loginType", orNull(loginType));
  w.put("minCommissionAmount", orNull(minCommissionAmount));
  w.put("orderTypeAllowed", orNull(orderTypeAllowed));
  w.put("status", orNull(status));
  w.put("suspendedMarket", orNull(suspendedMarket));
  w.put("useMarginIndicator", orNull(useMarginIndicator));
  return w.take();
}

}  // namespace qorvi::providers
