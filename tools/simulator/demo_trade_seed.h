// The trading book of `make run`: the demo users' accounts with positions in
// every market group ("HKD", "USD", "CNY", "OTHER"), cash in three currencies
// and, on the margin account, loan values. Closes follow the market feed.
//
//   TradeBook book;
//   seedDemoTradeBook(book, simulator.universe());
//   book.setPriceSource(feedPrices(feed));
#pragma once

#include "simulator/trade_book.h"

namespace qorvi::sim {

class MarketFeed;
class Universe;

inline constexpr char kDemoCashAccount[] = "80000001";
inline constexpr char kDemoMarginAccount[] = "80000002";

// Holdings, cash and interest of both demo accounts; a holding's close and
// cost start around the universe's base price.
void seedDemoTradeBook(TradeBook& book, const Universe& universe);

// The feed's last price and previous close of each security.
[[nodiscard]] TradeBook::PriceSource feedPrices(MarketFeed& feed);

}  // namespace qorvi::sim
