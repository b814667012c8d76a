// The asset detail card's data: the currency it totals in and whether the
// amounts are masked. Stored as {"currency": "CNY"|"HKD"|"USD",
// "isPrivateMode"}; "RMB" reads as CNY, any other unknown text as HKD.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "ccview/cc_card_data.h"

#include <memory>

namespace qorvi::module::custom {

class CustomAssetCardData final : public ccview::CCCardData {
public:
  CustomAssetCardData() = default;
  CustomAssetCardData(core::CurrencyType currency, bool isPrivateMode)
      : currency(currency), isPrivateMode(isPrivateMode) {}

  [[nodiscard]] static std::unique_ptr<CustomAssetCardData> fromJson(const Json& json);

  [[nodiscard]] std::unique_ptr<ccview::CCCardData> copy() const override;
  [[nodiscard]] Json toJson() const override;
  [[nodiscard]] bool equals(const ccview::CCCardData& other) const override;
  [[nodiscard]] std::size_t hash() const override;

  core::CurrencyType currency = core::CurrencyType::HKD;
  bool isPrivateMode = false;
};

}  // namespace qorvi::module::custom
