// Small helpers of the trade pages that other modules ask too.
#pragma once

#include "app/quote/models/quote_model.h"

#include <QString>

namespace qorvi::module::trade_helper {

// The kind of a security, from `quoteModel` when given, else the cached quote
// of `symbol`: bond, ETF, warrant, index, sector, B share, trust in this order,
// else stock (never etn or unknown).
[[nodiscard]] quote::AssetTargetType getAssetTargetType(const QString& symbol,
                                                        const quote::QuoteModel* quoteModel = nullptr);

}  // namespace qorvi::module::trade_helper
