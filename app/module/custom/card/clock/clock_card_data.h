// The clock card's data: the zone it shows. Stored as "timeArea" 0 (Beijing),
// 1 (US East) or 2 (US Central); any other value reads as Beijing.
#pragma once

#include "app/core/enums/component_enums.h"
#include "ccview/cc_card_data.h"

#include <memory>

namespace qorvi::module::custom {

class ClockCardData final : public ccview::CCCardData {
public:
  ClockCardData() = default;
  explicit ClockCardData(core::TimeArea timeArea) : timeArea(timeArea) {}

  [[nodiscard]] static std::unique_ptr<ClockCardData> fromJson(const Json& json);
  [[nodiscard]] static int code(core::TimeArea area);
  [[nodiscard]] static core::TimeArea areaOf(int code);

  [[nodiscard]] std::unique_ptr<ccview::CCCardData> copy() const override;
  [[nodiscard]] Json toJson() const override;
  [[nodiscard]] bool equals(const ccview::CCCardData& other) const override;
  [[nodiscard]] std::size_t hash() const override;

  core::TimeArea timeArea = core::TimeArea::beijing;
};

}  // namespace qorvi::module::custom
