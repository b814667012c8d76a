// Whether a day is a full trading day, a half day (a morning session only) or
// no trading day, from the broker's quotation API, kept in memory.
#pragma once

#include "app/core/enums/market_enums.h"
#include "utils/enum_support.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <optional>

namespace qorvi::module {

// Text form "TradeDayType.full_day".
QORVI_ENUM(TradeDayType, full_day, half_day, none);

// "Y" is a full day, "H" a half day, anything else (empty included) none.
[[nodiscard]] TradeDayType tradeDayTypeOf(const QString& tradeStatus);

class TradeCalendar final {
public:
  TradeCalendar() = delete;

  // The type of the day `date` falls on in the market's own zone, or of the
  // market's latest trading day when no date is given; nothing when the
  // request failed. Answers are kept per market and date, and callers asking
  // at the same time share one request. A failure is never kept: the next
  // call asks again. The latest trading day is asked again once the market's
  // date has changed.
  [[nodiscard]] static QCoro::Task<std::optional<TradeDayType>> getTradeDayType(std::optional<QDateTime> date,
                                                                                core::MarketType market);

  // Forgets every answer (a new engine, or a test).
  static void clear();
};

}  // namespace qorvi::module
