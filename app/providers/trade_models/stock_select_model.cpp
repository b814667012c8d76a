#include "app/providers/trade_models/stock_select_model.h"

#include "app/providers/trade_models/trade_json_p.h"

namespace qorvi::providers {

using namespace trade_json;

StockSelectModel StockSelectModel::fromJson(const Json& json) {
  Reader r(json, "stock filter");
  return {r.lenientText("stockCode"), r.lenientText("stockName")};
}

Json StockSelectModel::toJson() const {
  Writer w(2);
  w.put("stockCode", orNull(stockCode));
  w.put("stockName", orNull(stockName));
  return w.take();
}

}  // namespace qorvi::providers
