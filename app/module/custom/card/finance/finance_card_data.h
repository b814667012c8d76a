// The finance card's data: the security whose figures it shows ({"assetId"}).
#pragma once

#include "app/module/custom/card/asset_id_card_data.h"

namespace qorvi::module::custom {

class FinanceCardData final : public AssetIdCardData<FinanceCardData> {
public:
  using AssetIdCardData::AssetIdCardData;
};

}  // namespace qorvi::module::custom
