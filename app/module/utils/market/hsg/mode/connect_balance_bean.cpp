#include "app/module/utils/market/hsg/mode/connect_balance_bean.h"

namespace qorvi::module::market::hsg {

ConnectBalanceItem ConnectBalanceItem::fromJson(const Json& json) {
  using namespace fields;
  ConnectBalanceItem r;
  r.dailyQuota = doubleOf(json, "dailyQuota");
  r.market = textOf(json, "market");
  r.netTurnoverIn = doubleOf(json, "netTurnoverIn");
  r.surplusQuota = doubleOf(json, "surplusQuota");
  r.time = textOf(json, "time");
  return r;
}

Json ConnectBalanceItem::toJson() const {
  Json json = Json::object();
  json["dailyQuota"] = dailyQuota;
  json["market"] = fields::textJson(market);
  json["netTurnoverIn"] = netTurnoverIn;
  json["surplusQuota"] = surplusQuota;
  json["time"] = fields::textJson(time);
  return json;
}

}  // namespace qorvi::module::market::hsg
