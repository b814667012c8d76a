// The position card's data: the market tab chosen last ({"selectValue"},
// null until chosen).
#pragma once

#include "ccview/cc_card_data.h"

#include <memory>
#include <optional>

namespace qorvi::module::custom {

class TradePositionCardData final : public ccview::CCCardData {
public:
  TradePositionCardData() = default;
  explicit TradePositionCardData(std::optional<int> selectValue) : selectValue(selectValue) {}

  [[nodiscard]] static std::unique_ptr<TradePositionCardData> fromJson(const Json& json);

  [[nodiscard]] std::unique_ptr<ccview::CCCardData> copy() const override;
  [[nodiscard]] Json toJson() const override;
  [[nodiscard]] bool equals(const ccview::CCCardData& other) const override;
  [[nodiscard]] std::size_t hash() const override;

  std::optional<int> selectValue;
};

}  // namespace qorvi::module::custom
