#include "app/module/utils/market/hsg/mode/net_turnover_bean.h"

namespace qorvi::module::market::hsg {

NetTurnoverBean NetTurnoverBean::fromJson(const Json& json) {
  using namespace fields;
  NetTurnoverBean r;
  r.netTurnoverIn = doubleOf(json, "netTurnoverIn");
  r.time = textOf(json, "time");
  return r;
}

Json NetTurnoverBean::toJson() const {
  Json json = Json::object();
  json["netTurnoverIn"] = netTurnoverIn;
  json["time"] = fields::textJson(time);
  return json;
}

}  // namespace qorvi::module::market::hsg
