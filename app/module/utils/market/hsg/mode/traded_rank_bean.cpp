#include "app/module/utils/market/hsg/mode/traded_rank_bean.h"

namespace qorvi::module::market::hsg {

TradedRankBean TradedRankBean::fromJson(const Json& json) {
  using namespace fields;
  TradedRankBean r;
  r.buyTurnover = int64Of(json, "buyTurnover");
  r.date = textOf(json, "date");
  r.direction = textOf(json, "direction");
  r.market = textOf(json, "market");
  r.name = textOf(json, "name");
  r.netTurnoverIn = int64Of(json, "netTurnoverIn");
  r.sellTurnover = int64Of(json, "sellTurnover");
  r.symbol = textOf(json, "symbol");
  r.turnover = int64Of(json, "turnover");
  return r;
}

Json TradedRankBean::toJson() const {
  Json json = Json::object();
  json["buyTurnover"] = buyTurnover;
  json["date"] = fields::textJson(date);
  json["direction"] = fields::textJson(direction);
  json["market"] = fields::textJson(market);
  json["name"] = fields::textJson(name);
  json["netTurnoverIn"] = netTurnoverIn;
  json["sellTurnover"] = sellTurnover;
  json["symbol"] = fields::textJson(symbol);
  json["turnover"] = turnover;
  return json;
}

int TradedRankBean::compare(const TradedRankBean& other, int field) const {
  auto amount = [field](const TradedRankBean& row) {
    switch (field) {
      case 1: return row.turnover;
      case 2: return row.sellTurnover;
      default: return row.buyTurnover;
    }
  };
  const std::int64_t a = amount(*this);
  const std::int64_t b = amount(other);
  return a > b ? 1 : (a < b ? -1 : 0);
}

}  // namespace qorvi::module::market::hsg
