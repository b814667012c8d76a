// The market tab's answers on the Hong Kong, mainland and US quote services,
// priced from the day's bars like the snapshots and the feed:
//
// - POST /v3/rank/market/premium: the A/H pairs (market_tab_listings.h) with
//   ahPremiumRate = (A price × CNY→HKD ÷ H price − 1) × 100, both legs'
//   prices and rates and the A leg in Hong Kong dollars; sortable by
//   "ahPremiumRate", "hkChangeRate", "cnChangeRate" ("" keeps the server order).
// - POST /v3/rank/ipo: the new listings with their offer figures.
// - POST /v3/market/statistics (Hong Kong) and /v1/market/statistics (US on
//   the US service; "SH", "SZ" and "" or "ALL" for both on the mainland
//   service): rise, fall and flat counts by the size of the move that add
//   up, limit counts for the mainland.
// - GET /qds/securities/tradestate/suspend/codes on the broker API: the
//   twelve suspended Hong Kong stocks.
//
// Paged answers carry the seventeen keys of a page envelope ("pageNum",
// "pageSize" from the body, 20 unless given); tests script failures and delays
// per path with Simulator::enqueue.
#pragma once

#include "json/json.h"
#include "simulator/quote_routes.h"
#include "simulator/universe.h"

#include <QDateTime>
#include <vector>

namespace qorvi::sim {

namespace market_tab {

// Sorted by a numeric key of the rows ("" leaves the order), sortType 1
// descending, 0 ascending; ties keep their order.
void sortRows(std::vector<Json>& rows, const QString& field, int sortType);
// The page of `rows` with the seventeen envelope keys.
[[nodiscard]] Json pageEnvelope(std::vector<Json> rows, int pageNum, int pageSize);
// Prices to 3 decimals, rates to 2, as the service sends them.
[[nodiscard]] double round2(double v);
[[nodiscard]] double round3(double v);
// The book's stateless mixing of a key into well-spread bits (splitmix64).
[[nodiscard]] quint64 mix(quint64 x);
// The body's int under `key` (a number or a numeric text), else `fallback`.
[[nodiscard]] int intAt(const Json& body, const char* key, int fallback);
[[nodiscard]] QString textAt(const Json& body, const char* key);

[[nodiscard]] Json ahPremium(const Universe& universe, const Json& body, const QDateTime& now);
[[nodiscard]] Json newListingRank(const Universe& universe, const Json& body, const QDateTime& now);
// `market`: "HK", "US", "SH", "SZ" or "" for the combined mainland.
[[nodiscard]] Json statistics(const Universe& universe, const QString& market, const QDateTime& now);
// The suspended Hong Kong stocks: {code, name} of each.
[[nodiscard]] Json suspended(const Universe& universe);

}  // namespace market_tab

// Installs the routes above, the Stock Connect paths (stock_connect_book.h) and
// their refusals on the wrong adapter. `route` adds a market-data path behind
// the token check; `add` a raw handler.
using QuoteRouteAdder = std::function<void(Service, const QString&, std::function<Json(const Json&)>)>;
void installMarketTabRoutes(const QuoteRouteAdder& route, const AddRoute& add, const Universe& universe,
                            std::function<QDateTime()> now);

}  // namespace qorvi::sim
