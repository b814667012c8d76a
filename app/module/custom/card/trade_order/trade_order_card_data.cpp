#include "app/module/custom/card/trade_order/trade_order_card_data.h"

#include "app/module/custom/card/card_data_fields.h"

namespace qorvi::module::custom {

using namespace card_fields;

std::unique_ptr<TradeOrderCardData> TradeOrderCardData::fromJson(const Json& json) {
  auto data = std::make_unique<TradeOrderCardData>();
  data->selectDirect = optionalInt(json, "selectDirect");
  data->selectStatus = optionalInt(json, "selectStatus");
  data->selectDate = optionalInt(json, "selectDate");
  data->startDate = optionalText(json, "startDate");
  data->endDate = optionalText(json, "endDate");
  return data;
}

std::unique_ptr<ccview::CCCardData> TradeOrderCardData::copy() const {
  return std::make_unique<TradeOrderCardData>(*this);
}

Json TradeOrderCardData::toJson() const {
  Json json = Json::object();
  json["selectDirect"] = nullable(selectDirect);
  json["selectStatus"] = nullable(selectStatus);
  json["selectDate"] = nullable(selectDate);
  json["startDate"] = nullable(startDate);
  json["endDate"] = nullable(endDate);
  return json;
}

bool TradeOrderCardData::equals(const ccview::CCCardData& other) const {
  const auto* o = dynamic_cast<const TradeOrderCardData*>(&other);
  return o && o->selectDirect == selectDirect && o->selectStatus == selectStatus && o->selectDate == selectDate &&
         o->startDate == startDate && o->endDate == endDate;
}

std::size_t TradeOrderCardData::hash() const {
  return hashOf(selectDirect) ^ hashOf(selectStatus) ^ hashOf(selectDate) ^ hashOf(startDate) ^ hashOf(endDate);
}

}  // namespace qorvi::module::custom
