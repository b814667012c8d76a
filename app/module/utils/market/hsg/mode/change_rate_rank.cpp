#include "app/module/utils/market/hsg/mode/change_rate_rank.h"

namespace qorvi::module::market::hsg {

ChangeRateRankBean ChangeRateRankBean::fromJson(const Json& json) {
  using namespace fields;
  ChangeRateRankBean r;
  r.amount = doubleOf(json, "amount");
  r.amplitude = doubleOf(json, "amplitude");
  r.change = doubleOf(json, "change");
  r.changeRate = doubleOf(json, "changeRate");
  r.last = doubleOf(json, "last");
  r.market = textOf(json, "market");
  r.name = textOf(json, "name");
  r.preClose = doubleOf(json, "preClose");
  r.symbol = textOf(json, "symbol");
  r.time = textOf(json, "time");
  r.volume = doubleOf(json, "volume");
  return r;
}

Json ChangeRateRankBean::toJson() const {
  Json json = Json::object();
  json["amount"] = amount;
  json["amplitude"] = amplitude;
  json["change"] = change;
  json["changeRate"] = changeRate;
  json["last"] = last;
  json["market"] = fields::textJson(market);
  json["name"] = fields::textJson(name);
  json["preClose"] = preClose;
  json["symbol"] = fields::textJson(symbol);
  json["time"] = fields::textJson(time);
  json["volume"] = volume;
  return json;
}

}  // namespace qorvi::module::market::hsg
