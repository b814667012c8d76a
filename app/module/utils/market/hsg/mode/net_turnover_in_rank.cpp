#include "app/module/utils/market/hsg/mode/net_turnover_in_rank.h"

namespace qorvi::module::market::hsg {

NetTurnoverInRankBean NetTurnoverInRankBean::fromJson(const Json& json) {
  using namespace fields;
  NetTurnoverInRankBean r;
  r.date = textOf(json, "date");
  r.market = textOf(json, "market");
  r.name = textOf(json, "name");
  r.netBuyingShares = doubleOf(json, "netBuyingShares");
  r.netTurnoverIn = doubleOf(json, "netTurnoverIn");
  r.symbol = textOf(json, "symbol");
  return r;
}

Json NetTurnoverInRankBean::toJson() const {
  Json json = Json::object();
  json["date"] = fields::textJson(date);
  json["market"] = fields::textJson(market);
  json["name"] = fields::textJson(name);
  json["netBuyingShares"] = netBuyingShares;
  json["netTurnoverIn"] = netTurnoverIn;
  json["symbol"] = fields::textJson(symbol);
  return json;
}

}  // namespace qorvi::module::market::hsg
