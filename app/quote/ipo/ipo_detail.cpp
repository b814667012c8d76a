#include "app/quote/ipo/ipo_detail.h"

#include "app/core/utils/safe_convert.h"
#include "app/quote/models/model_json.h"

namespace qorvi::quote::ipo {

IPODetail IPODetail::fromJson(const Json& json) {
  IPODetail d;
  d.symbol = core::asString(json, "symbol");
  d.issuePriceF = core::asTOrNull<double>(json, "issuePriceF");
  d.issuePriceC = core::asTOrNull<double>(json, "issuePriceC");
  d.admissionFee = core::asTOrNull<double>(json, "admissionFee");
  return d;
}

Json IPODetail::toJson() const {
  using model_json::of;
  Json j = Json::object();
  j["symbol"] = of(symbol);
  j["issuePriceF"] = of(issuePriceF);
  j["issuePriceC"] = of(issuePriceC);
  j["admissionFee"] = of(admissionFee);
  return j;
}

}  // namespace qorvi::quote::ipo
