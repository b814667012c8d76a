#include "app/quote/ipo/ipo_stock_base_info.h"

#include "app/core/utils/safe_convert.h"
#include "app/quote/models/model_json.h"

namespace qorvi::quote::ipo {

IpoStockBaseInfo IpoStockBaseInfo::fromJson(const Json& json) {
  using core::asInt;
  using core::asString;
  IpoStockBaseInfo b;
  b.currency = asString(json, "currency");
  b.delistingDate = asString(json, "delistingDate");
  b.hkConnectSh = asString(json, "hkConnectSh");
  b.hkConnectSz = asString(json, "hkConnectSz");
  b.hsSymbol = asString(json, "hsSymbol");
  b.ipoStatus = asInt(json, "ipoStatus");
  b.listingDate = asString(json, "listingDate");
  b.lotSize = asInt(json, "lotSize");
  b.market = asString(json, "market");
  b.marketStatus = asInt(json, "marketStatus");
  b.name = asString(json, "name");
  b.preClose = asInt(json, "preClose");
  b.securityStatus = asInt(json, "securityStatus");
  b.shortName = asString(json, "shortName");
  b.spread = asString(json, "spread");
  b.stockOwner = asString(json, "stockOwner");
  b.stockType = asInt(json, "stockType");
  b.symbol = asString(json, "symbol");
  b.usSymbol = asString(json, "usSymbol");
  b.warrantType = asString(json, "warrantType");
  return b;
}

Json IpoStockBaseInfo::toJson() const {
  using model_json::of;
  Json j = Json::object();
  j["currency"] = of(currency);
  j["delistingDate"] = of(delistingDate);
  j["hkConnectSh"] = of(hkConnectSh);
  j["hkConnectSz"] = of(hkConnectSz);
  j["hsSymbol"] = of(hsSymbol);
  j["ipoStatus"] = ipoStatus;
  j["listingDate"] = of(listingDate);
  j["lotSize"] = lotSize;
  j["market"] = of(market);
  j["marketStatus"] = marketStatus;
  j["name"] = of(name);
  j["preClose"] = preClose;
  j["securityStatus"] = securityStatus;
  j["shortName"] = of(shortName);
  j["spread"] = of(spread);
  j["stockOwner"] = of(stockOwner);
  j["stockType"] = stockType;
  j["symbol"] = of(symbol);
  j["usSymbol"] = of(usSymbol);
  j["warrantType"] = of(warrantType);
  return j;
}

}  // namespace qorvi::quote::ipo
