// Hong Kong market windows by the hour and minute of a time already in
// Beijing time (the same clock as Hong Kong). The grey-market window has no
// start: any earlier hour of a trading day counts.
#pragma once

#include "app/module/utils/base/trade_calendar.h"

#include <QDateTime>
#include <optional>

namespace qorvi::module {

class HKMarketTimeUtils final {
public:
  HKMarketTimeUtils() = delete;

  // 08:00 to 09:29.
  [[nodiscard]] static bool isInPreMarketTime(const QDateTime& beijingTime);
  // 16:00 to 16:09.
  [[nodiscard]] static bool isInClosingAuctionTime(const QDateTime& beijingTime);
  // 12:00 to 12:09.
  [[nodiscard]] static bool isInHalfDayClosingAuctionTime(const QDateTime& beijingTime);
  // Up to 18:30.
  [[nodiscard]] static bool isInGreyFullTradeTime(const QDateTime& beijingTime);
  // Up to 16:30.
  [[nodiscard]] static bool isInGreyHalfTradeTime(const QDateTime& beijingTime);
  // By the day's type; none or no trading day: false.
  [[nodiscard]] static bool isInGreyTradeTime(std::optional<TradeDayType> dayType, const QDateTime& beijingTime);
};

}  // namespace qorvi::module
