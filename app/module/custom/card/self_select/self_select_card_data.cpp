#include "app/module/custom/card/self_select/self_select_card_data.h"

#include "app/module/custom/card/card_data_fields.h"

namespace qorvi::module::custom {

using namespace card_fields;

std::unique_ptr<SelfSelectCardData> SelfSelectCardData::fromJson(const Json& json) {
  return std::make_unique<SelfSelectCardData>(optionalInt(json, "currentTabIndex"),
                                              optionalBool(json, "isTimeSharingHidden"),
                                              optionalInt(json, "currentGroupId"));
}

std::unique_ptr<ccview::CCCardData> SelfSelectCardData::copy() const {
  return std::make_unique<SelfSelectCardData>(*this);
}

Json SelfSelectCardData::toJson() const {
  Json json = Json::object();
  json["currentTabIndex"] = nullable(currentTabIndex);
  json["isTimeSharingHidden"] = nullable(isTimeSharingHidden);
  json["currentGroupId"] = nullable(currentGroupId);
  return json;
}

bool SelfSelectCardData::equals(const ccview::CCCardData& other) const {
  const auto* o = dynamic_cast<const SelfSelectCardData*>(&other);
  return o && o->currentTabIndex == currentTabIndex && o->isTimeSharingHidden == isTimeSharingHidden &&
         o->currentGroupId == currentGroupId;
}

std::size_t SelfSelectCardData::hash() const {
  return hashOf(currentTabIndex) ^ hashOf(isTimeSharingHidden) ^ hashOf(currentGroupId);
}

}  // namespace qorvi::module::custom
