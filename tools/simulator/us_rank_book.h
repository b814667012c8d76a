// The US market tab's rankings, from the market book's US listings:
//
// - POST /v1/rank/stock {"pageNum", "pageSize", "sortType", "sortField",
//   "sessionId", "kind"}: the US stocks ("kind" "C": the China-concept ones
//   only), each priced for the session asked (-1 pre-market, -2 after hours,
//   else the regular session: that snapshot's last, change and change rate),
//   sorted by "changeRate", "amount", "turnoverRate", "min5ChangeRate" or
//   "yearChangeRate" (sortType 1 descending, 0 ascending, "" the book's
//   order), paged, with "total".
// - POST /v1/etf/list {"type", "pageSize", "sortType", "sortField"}: the
//   book's US ETFs of that type code (all of them for a null type), their
//   last price as "price", sorted, the first "pageSize" rows, with "total".
// - POST /v1/rank/etf {"types": [...]}: one ETF per asked category, the most
//   traded of the book's ETFs of that type (another of the book's funds for
//   a type it has none of), with its static "type" and "typeName".
//
// - POST /v1/etf/list {"type", "pageNum", "pageSize", "sortType", "sortField"}:
//   the book's US ETFs (of the USETFType code "type" when it is a number),
//   sorted as /v1/rank/stock, paged, with "total" (the quote centre asks for
//   page 1 of a growing size).
//
// Pre-market and after-hours prices move off the previous close and the
// close by a fixed, per-symbol amount of at most ±3 %.
#pragma once

#include "json/json.h"
#include "simulator/universe.h"

#include <QDateTime>

namespace qorvi::sim::us_rank {

[[nodiscard]] Json stockRank(const Universe& universe, const Json& body, const QDateTime& now);
[[nodiscard]] Json etfList(const Universe& universe, const Json& body, const QDateTime& now);
[[nodiscard]] Json etfRank(const Universe& universe, const Json& body, const QDateTime& now);
// The session's last price, change and change rate of a US stock.
struct SessionQuote {
  double last = 0;
  double change = 0;
  double changeRate = 0;
};
[[nodiscard]] SessionQuote sessionQuote(const Universe& universe, const Security& security, int sessionId,
                                        const QDateTime& now);

}  // namespace qorvi::sim::us_rank
