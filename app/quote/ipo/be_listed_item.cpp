#include "app/quote/ipo/be_listed_item.h"

#include "app/core/utils/safe_convert.h"
#include "app/quote/models/model_json.h"

namespace qorvi::quote::ipo {

BeListedItem BeListedItem::fromJson(const Json& json) {
  using core::asDouble;
  using core::asString;
  BeListedItem b;
  b.stockName = asString(json, "stockName");
  b.symbol = asString(json, "symbol");
  b.subMultiple = asDouble(json, "subMultiple");
  b.issuePrice = asDouble(json, "issuePrice");
  b.oneLotAmount = asString(json, "oneLotAmount");
  b.expectMarketVal = asString(json, "expectMarketVal");
  b.listedDate = asString(json, "listedDate");
  b.listedCountdown = asString(json, "listedCountdown");
  b.pubResultDate = asString(json, "pubResultDate");
  b.pubResultStatus = core::asInt(json, "pubResultStatus");
  b.industryName = asString(json, "industryName");
  b.industryCode = asString(json, "industryCode");
  b.cornerstoneInvestor = asString(json, "cornerstoneInvestor");
  b.sponsor = asString(json, "sponsor");
  b.underwriter = asString(json, "underwriter");
  b.oneLotSuccRate = core::asTOrNull<double>(json, "oneLotSuccRate");
  return b;
}

Json BeListedItem::toJson() const {
  using model_json::of;
  Json j = Json::object();
  j["stockName"] = of(stockName);
  j["symbol"] = of(symbol);
  j["subMultiple"] = subMultiple;
  j["issuePrice"] = issuePrice;
  j["oneLotAmount"] = of(oneLotAmount);
  j["expectMarketVal"] = of(expectMarketVal);
  j["listedDate"] = of(listedDate);
  j["listedCountdown"] = of(listedCountdown);
  j["pubResultDate"] = of(pubResultDate);
  j["pubResultStatus"] = pubResultStatus;
  j["industryName"] = of(industryName);
  j["industryCode"] = of(industryCode);
  j["cornerstoneInvestor"] = of(cornerstoneInvestor);
  j["sponsor"] = of(sponsor);
  j["underwriter"] = of(underwriter);
  j["oneLotSuccRate"] = of(oneLotSuccRate);
  return j;
}

}  // namespace qorvi::quote::ipo
