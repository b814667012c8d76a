#include "app/module/custom/card/asset_detail/custom_asset_card_data.h"

#include "app/module/custom/card/card_data_fields.h"
#include "ccview/cc_convert.h"

namespace qorvi::module::custom {

std::unique_ptr<CustomAssetCardData> CustomAssetCardData::fromJson(const Json& json) {
  return std::make_unique<CustomAssetCardData>(core::currencyTypeFromText(card_fields::optionalText(json, "currency")),
                                               ccview::convert::asBool(json, "isPrivateMode"));
}

std::unique_ptr<ccview::CCCardData> CustomAssetCardData::copy() const {
  return std::make_unique<CustomAssetCardData>(currency, isPrivateMode);
}

Json CustomAssetCardData::toJson() const {
  Json json = Json::object();
  json["currency"] = std::string(utils::enumName(currency));
  json["isPrivateMode"] = isPrivateMode;
  return json;
}

bool CustomAssetCardData::equals(const ccview::CCCardData& other) const {
  const auto* o = dynamic_cast<const CustomAssetCardData*>(&other);
  return o && o->currency == currency && o->isPrivateMode == isPrivateMode;
}

std::size_t CustomAssetCardData::hash() const {
  return std::size_t(utils::enumIndex(currency)) ^ (std::size_t(isPrivateMode) << 4);
}

}  // namespace qorvi::module::custom
