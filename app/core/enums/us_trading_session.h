// The sessions a US order may execute in. The code travels as the order's
// `tradingSessionId`: "0" regular hours, "1" pre-market and regular, "2"
// pre-market, regular and after hours.
#pragma once

#include "utils/enum_support.h"

#include <QString>
#include <optional>

namespace qorvi::core {

QORVI_ENUM(UsTradingSession, regularTradingHour, preMarketAndRegularTradingHour,
           preMarketAndRegularTradingHourAndAfterMarketHour);

// "0", "1" or "2"; anything else is none.
[[nodiscard]] std::optional<UsTradingSession> usTradingSessionFromCode(const std::optional<QString>& code);
[[nodiscard]] QString usTradingSessionCode(UsTradingSession session);

}  // namespace qorvi::core
