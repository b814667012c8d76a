#include "app/providers/trade_models/trade_info.h"

#include "app/providers/trade_models/trade_json_p.h"
#include "clock/clock.h"

namespace qorvi::providers {

using namespace trade_json;

namespace {

const Json& requiredMap(Reader& r, const char* key) {
  const Json* v = r.entry(key);
  if (!v || !v->is_object()) throw std::runtime_error(std::string(key) + " is not a map");
  return *v;
}

}  // namespace

TradeInfo TradeInfo::newEmpty() {
  TradeInfo info;
  info.lastResponseTime = clock::defaultClock().nowUtc().toLocalTime();
  return info;
}

TradeInfo TradeInfo::fromJson(const Json& json) {
  Reader r(json, "trade info");
  TradeInfo info;
  info.mainAssets = TradeMainAssets::fromJson(requiredMap(r, "mainAssets"));
  info.secAssets = TradeSecAssets::fromJson(requiredMap(r, "secAssets"));
  info.positionList = r.listOf<TradePosition>("positionList");
  info.orderList = r.listOf<TradeOrder>("orderList");
  info.assetRatioList = r.listOf<AssetRatio>("assetRatioList");
  info.subAssetsList = r.listOf<SubAssets>("subAssetsList");
  info.historyOrders = r.listOf<TradeOrder>("historyOrders");
  info.statementsList = r.listOf<StatementInfo>("statementsList");
  info.rolloversList = r.listOf<RolloverInfo>("rolloversList");
  info.lastResponseTime = QDateTime::fromMSecsSinceEpoch(r.lenientInt("lastResponseTime").value_or(0)).toLocalTime();
  info.historyOrderStocks = r.listOf<StockSelectModel>("historyOrderStocks");
  // Written null means "not loaded yet": it reads back so, and only a
  // missing key gives the empty list.
  if (const Json* interest = r.entry("subAssetsInterstList"); !interest || !interest->is_null()) {
    info.subAssetsInterstList = r.listOf<AssetInterest>("subAssetsInterstList");
  }
  return info;
}

Json TradeInfo::toJson() const {
  Writer w(11);
  w.put("mainAssets", mainAssets.toJson());
  w.put("secAssets", secAssets.toJson());
  w.put("positionList", listJson(positionList));
  w.put("orderList", listJson(orderList));
  w.put("assetRatioList", listJson(assetRatioList));
  w.put("subAssetsList", listJson(subAssetsList));
  w.put("historyOrders", listJson(historyOrders));
  w.put("statementsList", listJson(statementsList));
  w.put("rolloversList", listJson(rolloversList));
  w.put("historyOrderStocks", listJson(historyOrderStocks));
  w.put("subAssetsInterstList", subAssetsInterstList ? listJson(*subAssetsInterstList) : Json(nullptr));
  return w.take();
}

}  // namespace qorvi::providers
