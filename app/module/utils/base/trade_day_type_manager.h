// Today's trading-day type of the Hong Kong market, asked once per Hong Kong
// date.
#pragma once

#include "app/module/utils/base/trade_calendar.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace qorvi::module {

class TradeDayTypeManager final {
public:
  TradeDayTypeManager() = delete;

  // "Today" is the date in Asia/Hong_Kong on the default clock, whatever the
  // machine's zone. The answer is kept until that date changes; callers
  // asking at the same time share one request; a failure gives nothing and is
  // not kept.
  [[nodiscard]] static QCoro::Task<std::optional<TradeDayType>> getTodayTradeDayType();

  static void clear();
};

}  // namespace qorvi::module
