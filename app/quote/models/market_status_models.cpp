#include "app/quote/models/market_status_models.h"

#include "app/quote/models/model_json.h"

namespace qorvi::quote {

namespace mj = model_json;

StockSpread StockSpread::fromJson(const Json& map) {
  return {mj::text(map, "category"), mj::real(map, "high"), mj::real(map, "low"), mj::text(map, "range"),
          mj::real(map, "spread")};
}

Json StockSpread::toJson() const {
  return Json{{"category", mj::of(category)},
              {"high", mj::of(high)},
              {"low", mj::of(low)},
              {"range", mj::of(range)},
              {"spread", mj::of(spread)}};
}

Json TradingStatusModel::toJson() const {
  return Json{{"market", mj::of(market)},        {"subId", mj::of(subId)},
              {"status", mj::of(status)},        {"controlFlag", mj::of(controlFlag)},
              {"startTime", mj::of(startTime)}, {"endTime", mj::of(endTime)}};
}

}  // namespace qorvi::quote
