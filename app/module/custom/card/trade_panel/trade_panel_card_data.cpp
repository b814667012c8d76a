#include "app/module/custom/card/trade_panel/trade_panel_card_data.h"

#include "app/module/custom/card/card_data_fields.h"
#include "ccview/cc_convert.h"

namespace qorvi::module::custom {

std::unique_ptr<TradePanelCardData> TradePanelCardData::fromJson(const Json& json) {
  return std::make_unique<TradePanelCardData>(ccview::convert::asString(json, "assetId"),
                                              ccview::convert::asString(json, "currencyType"));
}

core::CurrencyType TradePanelCardData::currency() const { return core::currencyTypeFromText(currencyType); }

std::unique_ptr<ccview::CCCardData> TradePanelCardData::copy() const {
  return std::make_unique<TradePanelCardData>(*this);
}

Json TradePanelCardData::toJson() const {
  Json json = Json::object();
  json["assetId"] = json::str(assetId);
  json["currencyType"] = json::str(currencyType);
  return json;
}

bool TradePanelCardData::equals(const ccview::CCCardData& other) const {
  const auto* o = dynamic_cast<const TradePanelCardData*>(&other);
  return o && o->currencyType == currencyType && o->assetId == assetId;
}

std::size_t TradePanelCardData::hash() const { return card_fields::combinedHash(0x7470, currencyType, assetId); }

}  // namespace qorvi::module::custom
