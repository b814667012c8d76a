// The demo accounts' asset figures beyond their cash and holdings: a small
// balance in a currency outside the client's table (JPY, shown as "other"),
// and the fund book's market value as part of the total assets.
//
//   seedDemoAssets(book);  // after seedDemoTradeBook's cash
#pragma once

namespace qorvi::sim {

class TradeBook;

void seedDemoAssets(TradeBook& book);

}  // namespace qorvi::sim
