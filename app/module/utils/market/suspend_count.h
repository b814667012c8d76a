// How many Hong Kong securities are suspended on the latest trading day:
// the first of the last trading days the quote service names, else `today`
// (the Hong Kong date), asked of the broker's trading-state service.
#pragma once

#include <QCoro/QCoroTask>
#include <QDate>
#include <optional>

namespace qorvi::module::market {

// None when the request fails or the answer carries no integer "total".
[[nodiscard]] QCoro::Task<std::optional<int>> fetchSuspendCount(QDate today);

}  // namespace qorvi::module::market
