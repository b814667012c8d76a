#include "app/module/custom/card/clock/clock_card_data.h"

#include "ccview/cc_convert.h"

namespace qorvi::module::custom {

std::unique_ptr<ClockCardData> ClockCardData::fromJson(const Json& json) {
  return std::make_unique<ClockCardData>(areaOf(ccview::convert::asInt(json, "timeArea", 0)));
}

int ClockCardData::code(core::TimeArea area) {
  switch (area) {
    case core::TimeArea::usEast: return 1;
    case core::TimeArea::usCentral: return 2;
    case core::TimeArea::beijing: break;
  }
  return 0;
}

core::TimeArea ClockCardData::areaOf(int code) {
  if (code == 1) return core::TimeArea::usEast;
  if (code == 2) return core::TimeArea::usCentral;
  return core::TimeArea::beijing;
}

std::unique_ptr<ccview::CCCardData> ClockCardData::copy() const { return std::make_unique<ClockCardData>(timeArea); }

Json ClockCardData::toJson() const {
  Json json = Json::object();
  json["timeArea"] = code(timeArea);
  return json;
}

bool ClockCardData::equals(const ccview::CCCardData& other) const {
  const auto* clock = dynamic_cast<const ClockCardData*>(&other);
  return clock && clock->timeArea == timeArea;
}

std::size_t ClockCardData::hash() const { return std::size_t(code(timeArea)) + 0x636c6f636bULL; }

}  // namespace qorvi::module::custom
