// The Hong Kong derivative market of the day, as the warrant statistics page
// reads it:
//
// - POST /v3/warrant/trade/statistics: the seven groups ALL, B, BE, BU, D,
//   DC, DP with figures that add up (D = DC + DP, B = BE + BU, ALL = B + D;
//   market turnover HK$ 120 bn, warrants 6 bn, CBBCs 9 bn) and
//   amountPercent = warrantAmount ÷ marketAmount × 100, with the time.
// - POST /v3/warrant/trade/rank {"pageNum", "pageSize", "sortField",
//   "sortType", "type" "D"/"B"}: the 45 southbound underlyings with their own
//   turnover, their warrants' or CBBCs' turnover and the long/short split
//   (adding to 100); three mainland and US underlyings lead the server order
//   (the page leaves them out). Sortable by "ownerAmount" and
//   "warrantAmount" ("" keeps the server order); {"hasNextPage", "list"};
//   any other type ranks nothing.
//
// Reals are written as JSON floating values, as the service does.
#pragma once

#include "json/json.h"
#include "simulator/universe.h"

#include <QDateTime>

namespace qorvi::sim::warrant_trade {

[[nodiscard]] Json statistics(const QDateTime& now);
[[nodiscard]] Json rank(const Universe& universe, const Json& body, const QDateTime& now);

}  // namespace qorvi::sim::warrant_trade
