// Today's orders and the order history of a demo account: every client status
// the terminal knows (the approval states, the partial ones, a rejection with
// the broker's remark), Shanghai and Shenzhen orders, a US order for the
// pre-market session, an unfilled Hong Kong at-auction order and a
// grey-market one; 300 past orders over three months across ten securities
// and both sides.
#pragma once

#include "simulator/trade_book.h"

#include <QDateTime>

namespace qorvi::sim {

inline constexpr int kDemoHistoryOrders = 300;

// One order record as the broker lists it, today's or past: an open status
// reads "NEW" (or "PARTIALLY_FILLED" once part filled) as its order status.
[[nodiscard]] Json demoOrderJson(const QString& accountNo, const QString& id, const QString& asset, const QString& name,
                                 const QString& side, const QString& type, const QString& status, double price,
                                 double qty, double filled, const QString& amend, const QDateTime& at);

// `now` is the Hong Kong time the orders are dated from.
void seedDemoOrders(TradeBook& book, const QString& accountNo, const QDateTime& now);

}  // namespace qorvi::sim
