#include "app/module/custom/card/trade_position/trade_position_card_data.h"

#include "app/module/custom/card/card_data_fields.h"

namespace qorvi::module::custom {

std::unique_ptr<TradePositionCardData> TradePositionCardData::fromJson(const Json& json) {
  return std::make_unique<TradePositionCardData>(card_fields::optionalInt(json, "selectValue"));
}

std::unique_ptr<ccview::CCCardData> TradePositionCardData::copy() const {
  return std::make_unique<TradePositionCardData>(selectValue);
}

Json TradePositionCardData::toJson() const {
  Json json = Json::object();
  json["selectValue"] = card_fields::nullable(selectValue);
  return json;
}

bool TradePositionCardData::equals(const ccview::CCCardData& other) const {
  const auto* o = dynamic_cast<const TradePositionCardData*>(&other);
  return o && o->selectValue == selectValue;
}

std::size_t TradePositionCardData::hash() const { return card_fields::hashOf(selectValue); }

}  // namespace qorvi::module::custom
