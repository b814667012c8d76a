// The market and code parts of a symbol ("00700.HK"): the market is the text
// after the last point (the whole symbol without a point), the code the text
// before it unless that point is the first character.
#pragma once

#include "app/quote/data/quote_enums.h"

#include <QString>

namespace qorvi::quote::StringExtend {

[[nodiscard]] MarketType market(const QString& symbol);
[[nodiscard]] QString assetCode(const QString& symbol);

}  // namespace qorvi::quote::StringExtend
