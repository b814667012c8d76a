// The list answers of the market book: ETF and warrant lists with their
// options, the stock ranking, plate rankings, index and plate constituents,
// and complete snapshots of every book symbol. Each takes the request's body
// and the moment to price at, and gives the envelope's "body"; quote_routes
// installs them behind the token check, so one-shot replies queued for the
// path (delays, envelope codes, a malformed "list") script them as any other
// market-data route. Tests build an answer here to hold it back with a delay.
//
// Paging: "pageNum" (from 1) and "pageSize" (20 unless given, at most 500).
// Sorting: by any numeric key of the rows under "sortField"; an unknown key
// and "fallRate" sort by "changeRate"; "sortType" 1 descending, 0 ascending;
// ties by symbol.
#pragma once

#include "json/json.h"
#include "simulator/universe.h"

#include <QDateTime>

namespace qorvi::sim {

class MarketBook;
struct BookQuote;

namespace book_routes {

// A complete snapshot: last, preClose, open, high, low, volume, amount,
// change, changeRate, amplitude, turnoverRate, the share counts and market
// values, perTtm, perLyr, pbr, volumeRate, bidAskRate, min5ChangeRate,
// yearChangeRate, week52High/Low, avgPrice and time in the market's zone. A
// plate's rate comes from its constituents, weighted by market value, with
// rise/flat/fall and its leading stock.
[[nodiscard]] Json snapshot(const Universe& universe, const Security& security, const QDateTime& now);
// The same for a warrant, with the warrant columns (price, premium, gearing...).
[[nodiscard]] Json warrantRow(const Universe& universe, const Security& security, const QDateTime& now);

// POST /v3/etf/list and the options: issuers [{symbol, name}], areas and
// directions [{id, name}].
[[nodiscard]] Json etfList(const Universe& universe, const Json& body, const QDateTime& now);
[[nodiscard]] Json etfIssuers(const MarketBook& book);
[[nodiscard]] Json etfAreas(const MarketBook& book);
[[nodiscard]] Json etfDirections(const MarketBook& book);

// POST /v3/warrant/list and /v3/warrant/issuer.
[[nodiscard]] Json warrantList(const Universe& universe, const Json& body, const QDateTime& now);
[[nodiscard]] Json warrantIssuers(const MarketBook& book);

// POST /v3/rank/stock: Hong Kong equities by "type" or "types", "market"
// (the board) and the price, market-value and P/E ranges.
[[nodiscard]] Json rankStock(const Universe& universe, const Json& body, const QDateTime& now);

// POST /v3/rank/industry (Hong Kong) and /v1/rank/industry (mainland, US):
// the market's industries, or its concepts when "conceptFlag" is "Y".
[[nodiscard]] Json rankIndustry(const Universe& universe, Exchange market, const Json& body, const QDateTime& now);

// POST /v3/index/constituent, /v1/index/constituent: the "symbol" index's or
// plate's constituents, sorted and paged, with "total".
[[nodiscard]] Json constituents(const Universe& universe, const Json& body, const QDateTime& now);

}  // namespace book_routes
}  // namespace qorvi::sim
