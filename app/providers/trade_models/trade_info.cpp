#include "app/providers/trade_models/trade_info.h"

#include "app/providers/trade_models/trade_json_p.h"
#include "clock/clock.h"

namespace qorvi::providers {

using namespace trade_json;

namespace {

const Json& requiredMap(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_object()) throw std::runtime_error(std::string(key) + " is not a map");
  return *it;
}

}  // namespace

TradeInfo TradeInfo::newEmpty() {
  TradeInfo info;
  info.lastResponseTime = clock::defaultClock().nowUtc().toLocalTime();
  return info;
}

TradeInfo TradeInfo::fromJson(const Json& json) {
  requireObject(json, "trade info");
  TradeInfo info;
  info.mainAssets = TradeMainAssets::fromJson(requiredMap(json, "mainAssets"));
  info.secAssets = TradeSecAssets::fromJson(requiredMap(json, "secAssets"));
  info.positionList = listOf<TradePosition>(json, "positionList");
  info.orderList = listOf<TradeOrder>(json, "orderList");
  info.assetRatioList = listOf<AssetRatio>(json, "assetRatioList");
  info.subAssetsList = listOf<SubAssets>(json, "subAssetsList");
  info.historyOrders = listOf<TradeOrder>(json, "historyOrders");
  info.statementsList = listOf<StatementInfo>(json, "statementsList");
  info.rolloversList = listOf<RolloverInfo>(json, "rolloversList");
  info.lastResponseTime = QDateTime::fromMSecsSinceEpoch(core::asInt(json, "lastResponseTime")).toLocalTime();
  info.historyOrderStocks = listOf<StockSelectModel>(json, "historyOrderStocks");
  info.subAssetsInterstList = listOf<AssetInterest>(json, "subAssetsInterstList");
  return info;
}

Json TradeInfo::toJson() const {
  Json out = Json::object();
  out["mainAssets"] = mainAssets.toJson();
  out["secAssets"] = secAssets.toJson();
  out["positionList"] = listJson(positionList);
  out["orderList"] = listJson(orderList);
  out["assetRatioList"] = listJson(assetRatioList);
  out["subAssetsList"] = listJson(subAssetsList);
  out["historyOrders"] = listJson(historyOrders);
  out["statementsList"] = listJson(statementsList);
  out["rolloversList"] = listJson(rolloversList);
  out["historyOrderStocks"] = listJson(historyOrderStocks);
  out["subAssetsInterstList"] = subAssetsInterstList ? listJson(*subAssetsInterstList) : Json(nullptr);
  return out;
}

}  // namespace qorvi::providers
