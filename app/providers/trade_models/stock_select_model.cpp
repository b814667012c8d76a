#include "app/providers/trade_models/stock_select_model.h"

#include "app/providers/trade_models/trade_json_p.h"

namespace qorvi::providers {

using namespace trade_json;

StockSelectModel StockSelectModel::fromJson(const Json& json) {
  requireObject(json, "stock filter");
  return {lenientText(json, "stockCode"), lenientText(json, "stockName")};
}

Json StockSelectModel::toJson() const {
  Json out = Json::object();
  out["stockCode"] = orNull(stockCode);
  out["stockName"] = orNull(stockName);
  return out;
}

}  // namespace qorvi::providers
