// The trade statistics of a day's tape (tick_tape.h), by price:
//
//   POST /v3/trade/statistics/detail (hk), /v1/trade/statistics/detail (us, sh, sz)
//     {"date" "yyyy-MM-dd", "symbol", "sortField" "price"|"volume", "sortType" 1,
//      "pageSize", "sessionId" (US: 2 or absent all, -1, 1, -2)}
//     -> {"list": [{"symbol", "date", "price", "buyVolume", "sellVolume",
//         "neutralVolume", "volume", "buyPercent", "sellPercent",
//         "neutralPercent", "totalPercent"}]}, the "pageSize" largest by the
//         sort field;
//   POST /v3|v1/trade/statistics/overview {"date", "symbol", "sessionId"}
//     -> {"symbol", "date", "avgPrice", "totalNum", "totalVolume",
//         "totalBuyVolume", "totalSellVolume", "totalNeutralVolume"}.
//
// A day without trades (a weekend, before the open) answers no overview and an
// empty list.
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <functional>

namespace qorvi::sim {

class Universe;

// Adds one route of a quote service (the caller checks the token).
using AddQuoteRoute = std::function<void(Service service, const QString& path, std::function<Json(const Json&)> build)>;

void installTradeStatisticsRoutes(const AddQuoteRoute& route, const Universe& universe);

// The answers for a request body, as the routes give them.
[[nodiscard]] Json tradeStatisticsDetail(const Universe& universe, const Json& body);
[[nodiscard]] Json tradeStatisticsOverview(const Universe& universe, const Json& body);

}  // namespace qorvi::sim
