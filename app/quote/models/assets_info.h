// A security as the current-security state answers it: symbol, kind and market.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/quote/data/quote_enums.h"

#include <QString>

namespace qorvi::quote {

struct AssetsInfo final {
  QString symbol;
  AssetTargetType targetType{};
  core::MarketType market = core::MarketType::unknown;
  friend bool operator==(const AssetsInfo&, const AssetsInfo&) = default;
};

}  // namespace qorvi::quote
