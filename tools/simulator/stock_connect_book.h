// Stock Connect as the quote services tell it: the daily quota balances, the
// intraday net inflow, the turnover flow and the four rankings, northbound
// (money from Hong Kong into the 45 A shares of the list) and southbound (from
// the mainland into the 45 Hong Kong stocks), drawn from the seed by day and
// walked in over the session, so the balance of a day, the last point of its
// intraday series and the turnover flow's net buying agree.
//
// Which service answers which direction is part of the contract: the balance
// and the intraday series of the northbound direction on the Hong Kong service
// under /v3, the southbound ones on the mainland service under /v1; the three
// paged rankings the other way round (southbound on /v3, northbound on /v1);
// the turnover flow and the turnover ranking on /v3 for both directions, with
// the direction in the body. A path asked of another service gets the quote
// envelope with code "404".
//
// Figures: "dailyQuota" 52,000,000,000 northbound, 42,000,000,000 southbound;
// "netTurnoverIn" within ±15 × 10^8 a day; "surplusQuota" the quota less the
// day's inflow (the whole quota on a day of net outflow). Periods 1, 2 and 3
// give days, weeks and months (sums of their days, dated by their last day),
// "pageSize" at most 30 back from "date". Minutes run 09:30–11:30 and
// 13:00–15:00 northbound, 09:30–12:00 and 13:00–16:00 southbound (the morning
// only on a Hong Kong half day of the trading-day book).
#pragma once

#include "json/json.h"
#include "simulator/market_tab_routes.h"
#include "simulator/universe.h"

#include <QDateTime>

namespace qorvi::sim {

namespace stock_connect {

inline constexpr double kNorthboundQuota = 52'000'000'000.0;
inline constexpr double kSouthboundQuota = 42'000'000'000.0;

// The direction's net inflow of `day` ("SH", "SZ" or "ALL") at `now`: the
// whole day once its session closed, the part so far during it.
[[nodiscard]] double netInflow(const Universe& universe, bool southbound, const QString& market, QDate day, const QDateTime& now);

[[nodiscard]] Json connectBalance(const Universe& universe, bool southbound, const Json& body, const QDateTime& now);
[[nodiscard]] Json netTurnover(const Universe& universe, bool southbound, const QDateTime& now);
[[nodiscard]] Json turnoverFlow(const Universe& universe, const Json& body, const QDateTime& now);
// `kind`: "shareholdings", "changeRate" or "netTurnoverIn".
[[nodiscard]] Json rank(const Universe& universe, bool southbound, const QString& kind, const Json& body, const QDateTime& now);
[[nodiscard]] Json tradedRank(const Universe& universe, const Json& body, const QDateTime& now);

}  // namespace stock_connect

void installStockConnectRoutes(const QuoteRouteAdder& route, const AddRoute& add, const Universe& universe,
                               std::function<QDateTime()> now);

}  // namespace qorvi::sim
