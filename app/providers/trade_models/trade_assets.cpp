#include "app/providers/trade_models/trade_assets.h"

#include "app/providers/trade_models/trade_json_p.h"

namespace qorvi::providers {

using namespace trade_json;

TradeBaseAssets TradeBaseAssets::fromJson(const Json& json) {
  Reader r(json, "assets");
  TradeBaseAssets a;
  a.mktValue = r.strictZero("mktValue");
  a.availableBalance = r.strictZero("availableBalance");
  a.todayProfit = r.strictZero("todayProfit");
  a.accountProfit = r.strictZero("accountProfit");
  a.purchasingPower = r.strictZero("purchasingPower");
  a.todayProfitRatio = r.strictZero("todayProfitRatio");
  a.cashOnHold = r.strictZero("cashOnHold");
  a.cashOnFlow = r.strictZero("cashOnFlow");
  a.openBalance = r.strictZero("openBalance");
  a.t1Balance = r.strictZero("t1Balance");
  a.marginableValue = r.strictZero("marginableValue");
  a.creditLimit = r.strictZero("creditLimit");
  a.marginableRatio = r.strictZero("marginableRatio");
  a.maxExposure = r.strictZero("maxExposure");
  a.todayBS = r.strictZero("todayBS");
  a.ledgerBalance = r.strictZero("ledgerBalance");
  a.marginRisk = r.lenientOrNone("marginRisk");
  return a;
}

void TradeBaseAssets::writeJson(trade_json::Writer& w) const {
  w.put("mktValue", mktValue);
  w.put("availableBalance", availableBalance);
  w.put("todayProfit", todayProfit);
  w.put("accountProfit", accountProfit);
  w.put("purchasingPower", purchasingPower);
  w.put("todayProfitRatio", todayProfitRatio);
  w.put("cashOnHold", cashOnHold);
  w.put("cashOnFlow", cashOnFlow);
  w.put("openBalance", openBalance);
  w.put("t1Balance", t1Balance);
  w.put("marginableValue", marginableValue);
  w.put("creditLimit", creditLimit);
  w.put("marginableRatio", marginableRatio);
  w.put("maxExposure", maxExposure);
  w.put("todayBS", todayBS);
  w.put("ledgerBalance", ledgerBalance);
  w.put("marginRisk", marginRisk ? Json(*marginRisk) : Json(nullptr));
}

Json TradeBaseAssets::toJson() const {
  Writer w(17);
  writeJson(w);
  return w.take();
}

TradeMainAssets TradeMainAssets::fromJson(const Json& json) {
  TradeMainAssets a;
  static_cast<TradeBaseAssets&>(a) = TradeBaseAssets::fromJson(json);
  Reader r(json, "main assets");
  a.mainAsset = r.strictZero("mainAsset");
  a.secMktValue = r.strictZero("secMktValue");
  a.fundMktValue = r.strictZero("fundMktValue");
  return a;
}

Json TradeMainAssets::toJson() const {
  Writer w(20);
  w.put("mainAsset", mainAsset);
  w.put("secMktValue", secMktValue);
  w.put("fundMktValue", fundMktValue);
  writeJson(w);
  return w.take();
}

TradeSecAssets TradeSecAssets::fromJson(const Json& json) {
  TradeSecAssets a;
  static_cast<TradeBaseAssets&>(a) = TradeBaseAssets::fromJson(json);
  Reader r(json, "securities assets");
  a.secMainAsset = r.strictZero("secMainAsset");
  return a;
}

Json TradeSecAssets::toJson() const {
  Writer w(18);
  w.put("secMainAsset", secMainAsset);
  writeJson(w);
  return w.take();
}

SubAssets SubAssets::fromJson(const Json& json) {
  Reader r(json, "sub-assets");
  SubAssets s;
  s.accruedInterest = r.strictReal("accruedInterest");
  s.cashOnFlow = r.strictReal("cashOnFlow");
  s.cashOnHold = r.strictReal("cashOnHold");
  s.currency = r.strictText("currency");
  s.exRate = r.strictReal("exRate");
  s.ledgerBalance = r.strictReal("ledgerBalance");
  s.mktValue = r.strictReal("mktValue");
  s.openBalance = r.strictReal("openBalance");
  s.openBalanceHK = r.strictReal("openBalanceHK");
  s.ratio = r.strictReal("ratio");
  s.todayBS = r.strictReal("todayBS");
  s.todayBuy = r.strictReal("todayBuy");
  s.todaySell = r.strictReal("todaySell");
  return s;
}

Json SubAssets::toJson() const {
  Writer w(13);
  w.put("accruedInterest", orNull(accruedInterest));
  w.put("cashOnFlow", orNull(cashOnFlow));
  w.put("cashOnHold", orNull(cashOnHold));
  w.put("currency", orNull(currency));
  w.put("exRate", orNull(exRate));
  w.put("ledgerBalance", orNull(ledgerBalance));
  w.put("mktValue", orNull(mktValue));
  w.put("openBalance", orNull(openBalance));
  w.put("openBalanceHK", orNull(openBalanceHK));
  w.put("ratio", orNull(ratio));
  w.put("todayBS", orNull(todayBS));
  w.put("todayBuy", orNull(todayBuy));
  w.put("todaySell", orNull(todaySell));
  return w.take();
}

AssetRatio AssetRatio::fromJson(const Json& json) {
  Reader r(json, "asset ratio");
  return {r.strictReal("assetAmount"), r.strictText("assetCode"), r.strictReal("mainAsset"),
          r.strictReal("ratio")};
}

Json AssetRatio::toJson() const {
  Writer w(4);
  w.put("assetAmount", orNull(assetAmount));
  w.put("assetCode", orNull(assetCode));
  w.put("mainAsset", orNull(mainAsset));
  w.put("ratio", orNull(ratio));
  return w.take();
}

AssetInterest AssetInterest::fromJson(const Json& json) {
  Reader r(json, "asset interest");
  return {r.lenient("accruedInterest"), r.text("ccy")};
}

Json AssetInterest::toJson() const {
  Writer w(2);
  w.put("accruedInterest", accruedInterest);
  w.put("ccy", json::str(ccy));
  return w.take();
}

}  // namespace qorvi::providers
