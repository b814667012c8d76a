// The order type a Hong Kong order starts with, by today's trading-day type
// and the Beijing time of the server clock: AL in the pre-opening (08:00 to
// 09:19) and in the closing auction (16:00 to 16:09, on a half day 12:00 to
// 12:09), else ELO; ELO when the day's type is unknown; LO outside Hong Kong.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/utils/base/trade_calendar.h"
#include "app/module/utils/tables/fund_trade_order_list/order_type.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <optional>

namespace qorvi::module::trade {

class DefaultOrderTypeManager final {
public:
  DefaultOrderTypeManager() = delete;

  // Never fails: without a day type ELO, without the server clock the local one.
  [[nodiscard]] static QCoro::Task<tables::OrderType> getDefaultOrderType(core::MarketType market);
  // The rule for a Hong Kong security at `beijingTime`.
  [[nodiscard]] static tables::OrderType defaultAt(std::optional<TradeDayType> dayType, const QDateTime& beijingTime);
};

}  // namespace qorvi::module::trade
