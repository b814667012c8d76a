#include "app/module/utils/market/hsg/mode/turnover_flow_bean.h"

namespace qorvi::module::market::hsg {

TurnoverFlowItem TurnoverFlowItem::fromJson(const Json& json) {
  using namespace fields;
  TurnoverFlowItem r;
  r.buyBalance = doubleOf(json, "buyBalance");
  r.direction = textOf(json, "direction");
  r.market = textOf(json, "market");
  r.netBuyingTurnover = doubleOf(json, "netBuyingTurnover");
  r.sellBalance = doubleOf(json, "sellBalance");
  r.time = textOf(json, "time");
  r.turnover = doubleOf(json, "turnover");
  return r;
}

Json TurnoverFlowItem::toJson() const {
  Json json = Json::object();
  json["buyBalance"] = buyBalance;
  json["direction"] = fields::textJson(direction);
  json["market"] = fields::textJson(market);
  json["netBuyingTurnover"] = netBuyingTurnover;
  json["sellBalance"] = sellBalance;
  json["time"] = fields::textJson(time);
  json["turnover"] = turnover;
  return json;
}

}  // namespace qorvi::module::market::hsg
