// Symbols of the application and stock codes of the grey-market quote
// service: the service knows 02359.hk as 2359.
#pragma once

#include <QString>

namespace qorvi::quote {

// Drops a trailing ".hk" (any case), then every leading zero: 00700.HK and
// 0700 give 700; 0.hk gives "".
[[nodiscard]] QString toGreyMarketStockCode(const QString& code);
// The code with ".hk" appended unless it already ends with it (any case).
[[nodiscard]] QString withHKMarket(const QString& code);

}  // namespace qorvi::quote
