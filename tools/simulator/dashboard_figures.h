// The snapshot figures a detail page's dashboard reads beyond the day's
// prices, per kind: dividends and all-time range for every listing, price
// limits and inner/outer volume for the mainland, the advance/decline
// counts of an index, an ETF's assets, class, premium and currency, and a
// warrant's conversion price, break-even, last trading day and inline mark.
// Drawn from the symbol, so every answer and push of a day agrees.
#pragma once

#include "json/json.h"
#include "simulator/market_book.h"

#include <QDate>

namespace qorvi::sim::dashboard_figures {

// Adds the figures of `security` (quoted `q` at `now`) to a snapshot row;
// keys the row already has keep their values.
void put(Json& row, const Universe& universe, const Security& security, const BookQuote& q);

// The static kind code of the quote servers (1 stock, 2 ETF, 3 warrant,
// 4 index, 5 plate, 8 bond, 10 B share, 11 trust).
[[nodiscard]] int stockTypeCode(const Universe& universe, const Security& security);

// The day `security` was listed: a warrant 760 days before it matures (so at
// least a month ago, as the book's maturities run 30 to 730 days out), any
// other security on a day between 1995 and 2019 drawn from its symbol.
[[nodiscard]] QDate listingDate(const Universe& universe, const Security& security);

}  // namespace qorvi::sim::dashboard_figures
