// Small helpers of the trade pages that other modules ask too.
#pragma once

#include "app/quote/models/quote_model.h"

#include <QColor>
#include <QString>

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::trade_helper {

// The kind of a security, from `quoteModel` when given, else the cached quote
// of `symbol`: bond, ETF, warrant, index, sector, B share, trust in this order,
// else stock (never etn or unknown).
[[nodiscard]] quote::AssetTargetType getAssetTargetType(const QString& symbol,
                                                        const quote::QuoteModel* quoteModel = nullptr);

// Whether a quick-trade menu may offer the security: anything but an index or
// a sector (an unknown symbol counts as a stock).
[[nodiscard]] bool canFastTrade(const QString& symbol);

// The colour of a signed figure: primary text for NaN, 0 and 99,999 or more
// (a ratio that large is not meaningful); rise above 0, fall below, swapped
// by the user's reversal.
[[nodiscard]] QColor calcRaiseFallColor(const theme::AppTheme& theme, double value);

}  // namespace qorvi::module::trade_helper
