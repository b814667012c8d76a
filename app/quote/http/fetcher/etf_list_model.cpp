#include "app/quote/http/fetcher/etf_list_model.h"

#include "app/quote/models/model_json.h"

namespace qorvi::quote {

using namespace model_json;

ETFListModel ETFListModel::fromJson(const Json& map) {
  ETFListModel m;
  if (!map.is_object()) return m;
  m.symbol = text(map, "symbol").value_or(QString());
  m.name = text(map, "name");
  m.price = real(map, "price");
  m.change = real(map, "change");
  m.changeRate = real(map, "changeRate");
  m.volume = integer(map, "volume");
  m.amount = real(map, "amount");
  m.turnoverRate = real(map, "turnoverRate");
  m.amplitude = real(map, "amplitude");
  m.totalAsset = real(map, "totalAsset");
  m.tradingCurrency = text(map, "tradingCurrency");
  m.bidAskRate = real(map, "bidAskRate");
  m.volumeRate = real(map, "volumeRate");
  return m;
}

Json ETFListModel::toJson() const {
  Json j = Json::object();
  j["symbol"] = of(symbol);
  j["name"] = of(name);
  j["price"] = of(price);
  j["change"] = of(change);
  j["changeRate"] = of(changeRate);
  j["volume"] = of(volume);
  j["amount"] = of(amount);
  j["turnoverRate"] = of(turnoverRate);
  j["amplitude"] = of(amplitude);
  j["totalAsset"] = of(totalAsset);
  j["tradingCurrency"] = of(tradingCurrency);
  j["bidAskRate"] = of(bidAskRate);
  j["volumeRate"] = of(volumeRate);
  return j;
}

}  // namespace qorvi::quote
