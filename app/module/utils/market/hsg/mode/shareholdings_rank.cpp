#include "app/module/utils/market/hsg/mode/shareholdings_rank.h"

namespace qorvi::module::market::hsg {

ShareholdingsRankBean ShareholdingsRankBean::fromJson(const Json& json) {
  using namespace fields;
  ShareholdingsRankBean r;
  r.date = textOf(json, "date");
  r.market = textOf(json, "market");
  r.name = textOf(json, "name");
  r.shareholdings = doubleOf(json, "shareholdings");
  r.shareholdingsAmount = doubleOf(json, "shareholdingsAmount");
  r.shareholdingsRatio = doubleOf(json, "shareholdingsRatio");
  r.sharesIncrease = doubleOf(json, "sharesIncrease");
  r.sharesIncreaseAmount = doubleOf(json, "sharesIncreaseAmount");
  r.sharesIncreaseRatio = doubleOf(json, "sharesIncreaseRatio");
  r.symbol = textOf(json, "symbol");
  return r;
}

Json ShareholdingsRankBean::toJson() const {
  Json json = Json::object();
  json["date"] = fields::textJson(date);
  json["market"] = fields::textJson(market);
  json["name"] = fields::textJson(name);
  json["shareholdings"] = shareholdings;
  json["shareholdingsAmount"] = shareholdingsAmount;
  json["shareholdingsRatio"] = shareholdingsRatio;
  json["sharesIncrease"] = sharesIncrease;
  json["sharesIncreaseAmount"] = sharesIncreaseAmount;
  json["sharesIncreaseRatio"] = sharesIncreaseRatio;
  json["symbol"] = fields::textJson(symbol);
  return json;
}

}  // namespace qorvi::module::market::hsg
