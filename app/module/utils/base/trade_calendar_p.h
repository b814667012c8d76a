// What the trading-day calendar and today's trading-day type share: the one
// request step and the pending answers callers wait on together.
#pragma once

#include "app/module/utils/base/trade_calendar.h"
#include "async/completer.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

namespace qorvi::module::calendar_detail {

using Answer = std::optional<TradeDayType>;
using Pending = async::SharedFuture<Answer>;

// Posts the body to the path and maps "tradeStatus". `settle` runs with the
// answer (nothing for a failure) before `done` completes.
QCoro::Task<void> fetchTradeDayType(QString path, Json body, async::Completer<Answer> done,
                                    std::function<void(const Answer&)> settle);

// Tells a request apart from a later one for the same entry.
[[nodiscard]] quint64 nextRequestId();

}  // namespace qorvi::module::calendar_detail
