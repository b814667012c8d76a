#include "app/providers/trade_models/trade_assets.h"

#include "app/providers/trade_models/trade_json_p.h"

namespace qorvi::providers {

using namespace trade_json;

TradeBaseAssets TradeBaseAssets::fromJson(const Json& json) {
  requireObject(json, "assets");
  TradeBaseAssets a;
  a.mktValue = strictZero(json, "mktValue");
  a.availableBalance = strictZero(json, "availableBalance");
  a.todayProfit = strictZero(json, "todayProfit");
  a.accountProfit = strictZero(json, "accountProfit");
  a.purchasingPower = strictZero(json, "purchasingPower");
  a.todayProfitRatio = strictZero(json, "todayProfitRatio");
  a.cashOnHold = strictZero(json, "cashOnHold");
  a.cashOnFlow = strictZero(json, "cashOnFlow");
  a.openBalance = strictZero(json, "openBalance");
  a.t1Balance = strictZero(json, "t1Balance");
  a.marginableValue = strictZero(json, "marginableValue");
  a.creditLimit = strictZero(json, "creditLimit");
  a.marginableRatio = strictZero(json, "marginableRatio");
  a.maxExposure = strictZero(json, "maxExposure");
  a.todayBS = strictZero(json, "todayBS");
  a.ledgerBalance = strictZero(json, "ledgerBalance");
  a.marginRisk = lenient(json, "marginRisk");
  return a;
}

void TradeBaseAssets::writeJson(Json& out) const {
  out["mktValue"] = mktValue;
  out["availableBalance"] = availableBalance;
  out["todayProfit"] = todayProfit;
  out["accountProfit"] = accountProfit;
  out["purchasingPower"] = purchasingPower;
  out["todayProfitRatio"] = todayProfitRatio;
  out["cashOnHold"] = cashOnHold;
  out["cashOnFlow"] = cashOnFlow;
  out["openBalance"] = openBalance;
  out["t1Balance"] = t1Balance;
  out["marginableValue"] = marginableValue;
  out["creditLimit"] = creditLimit;
  out["marginableRatio"] = marginableRatio;
  out["maxExposure"] = maxExposure;
  out["todayBS"] = todayBS;
  out["ledgerBalance"] = ledgerBalance;
  out["marginRisk"] = marginRisk;
}

Json TradeBaseAssets::toJson() const {
  Json out = Json::object();
  writeJson(out);
  return out;
}

TradeMainAssets TradeMainAssets::fromJson(const Json& json) {
  TradeMainAssets a;
  static_cast<TradeBaseAssets&>(a) = TradeBaseAssets::fromJson(json);
  a.mainAsset = strictZero(json, "mainAsset");
  a.secMktValue = strictZero(json, "secMktValue");
  a.fundMktValue = strictZero(json, "fundMktValue");
  return a;
}

Json TradeMainAssets::toJson() const {
  Json out = Json::object();
  out["mainAsset"] = mainAsset;
  out["secMktValue"] = secMktValue;
  out["fundMktValue"] = fundMktValue;
  writeJson(out);
  return out;
}

TradeSecAssets TradeSecAssets::fromJson(const Json& json) {
  TradeSecAssets a;
  static_cast<TradeBaseAssets&>(a) = TradeBaseAssets::fromJson(json);
  a.secMainAsset = strictZero(json, "secMainAsset");
  return a;
}

Json TradeSecAssets::toJson() const {
  Json out = Json::object();
  out["secMainAsset"] = secMainAsset;
  writeJson(out);
  return out;
}

SubAssets SubAssets::fromJson(const Json& json) {
  requireObject(json, "sub-assets");
  SubAssets s;
  s.accruedInterest = strictReal(json, "accruedInterest");
  s.cashOnFlow = strictReal(json, "cashOnFlow");
  s.cashOnHold = strictReal(json, "cashOnHold");
  s.currency = strictText(json, "currency");
  s.exRate = strictReal(json, "exRate");
  s.ledgerBalance = strictReal(json, "ledgerBalance");
  s.mktValue = strictReal(json, "mktValue");
  s.openBalance = strictReal(json, "openBalance");
  s.openBalanceHK = strictReal(json, "openBalanceHK");
  s.ratio = strictReal(json, "ratio");
  s.todayBS = strictReal(json, "todayBS");
  s.todayBuy = strictReal(json, "todayBuy");
  s.todaySell = strictReal(json, "todaySell");
  return s;
}

Json SubAssets::toJson() const {
  Json out = Json::object();
  out["accruedInterest"] = orNull(accruedInterest);
  out["cashOnFlow"] = orNull(cashOnFlow);
  out["cashOnHold"] = orNull(cashOnHold);
  out["currency"] = orNull(currency);
  out["exRate"] = orNull(exRate);
  out["ledgerBalance"] = orNull(ledgerBalance);
  out["mktValue"] = orNull(mktValue);
  out["openBalance"] = orNull(openBalance);
  out["openBalanceHK"] = orNull(openBalanceHK);
  out["ratio"] = orNull(ratio);
  out["todayBS"] = orNull(todayBS);
  out["todayBuy"] = orNull(todayBuy);
  out["todaySell"] = orNull(todaySell);
  return out;
}

AssetRatio AssetRatio::fromJson(const Json& json) {
  requireObject(json, "asset ratio");
  return {strictReal(json, "assetAmount"), strictText(json, "assetCode"), strictReal(json, "mainAsset"),
          strictReal(json, "ratio")};
}

Json AssetRatio::toJson() const {
  Json out = Json::object();
  out["assetAmount"] = orNull(assetAmount);
  out["assetCode"] = orNull(assetCode);
  out["mainAsset"] = orNull(mainAsset);
  out["ratio"] = orNull(ratio);
  return out;
}

AssetInterest AssetInterest::fromJson(const Json& json) {
  requireObject(json, "asset interest");
  return {lenient(json, "accruedInterest"), core::asString(json, "ccy")};
}

Json AssetInterest::toJson() const {
  Json out = Json::object();
  out["accruedInterest"] = accruedInterest;
  out["ccy"] = json::str(ccy);
  return out;
}

}  // namespace qorvi::providers
