// The tick card's data: the security whose trades it lists ({"assetId"}).
#pragma once

#include "app/module/custom/card/asset_id_card_data.h"

namespace qorvi::module::custom {

class TickTradeCardData final : public AssetIdCardData<TickTradeCardData> {
public:
  using AssetIdCardData::AssetIdCardData;
};

}  // namespace qorvi::module::custom
