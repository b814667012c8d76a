// The trading session an order entry holds for its security: none outside
// the US; on a new order the chosen one (all hours until the user picks,
// and again after every change of security); on a modification the one of
// the order being modified ("0", "1", "2"; anything else none).
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/enums/us_trading_session.h"

#include <QString>
#include <optional>

namespace qorvi::module::trade {

inline constexpr core::UsTradingSession kDefaultUsTradingSession =
    core::UsTradingSession::preMarketAndRegularTradingHourAndAfterMarketHour;

[[nodiscard]] std::optional<core::UsTradingSession> panelTradingSession(
    bool isUsSecurity, core::TradePageMode mode, core::UsTradingSession chosen,
    const std::optional<QString>& modifiedOrderSessionCode);

}  // namespace qorvi::module::trade
