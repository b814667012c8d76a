#include "app/module/utils/market/hsg/mode/market_statistics_bean.h"

namespace qorvi::module::market::hsg {

MarketStatisticsBean MarketStatisticsBean::fromJson(const Json& json) {
  using namespace fields;
  MarketStatisticsBean r;
  r.fall = intOf(json, "fall");
  r.fall1 = intOf(json, "fall1");
  r.fall2 = intOf(json, "fall2");
  r.fall3 = intOf(json, "fall3");
  r.fall4 = intOf(json, "fall4");
  r.flat = intOf(json, "flat");
  r.rise = intOf(json, "rise");
  r.rise1 = intOf(json, "rise1");
  r.rise2 = intOf(json, "rise2");
  r.rise3 = intOf(json, "rise3");
  r.rise4 = intOf(json, "rise4");
  r.limitDown = intOf(json, "limitDown");
  r.limitUp = intOf(json, "limitUp");
  r.market = textOf(json, "market");
  r.time = textOf(json, "time");
  return r;
}

Json MarketStatisticsBean::toJson() const {
  Json json = Json::object();
  json["fall"] = fall;
  json["fall1"] = fall1;
  json["fall2"] = fall2;
  json["fall3"] = fall3;
  json["fall4"] = fall4;
  json["flat"] = flat;
  json["market"] = fields::textJson(market);
  json["rise"] = rise;
  json["rise1"] = rise1;
  json["rise2"] = rise2;
  json["rise3"] = rise3;
  json["rise4"] = rise4;
  json["time"] = fields::textJson(time);
  json["limitDown"] = limitDown;
  json["limitUp"] = limitUp;
  return json;
}

}  // namespace qorvi::module::market::hsg
