// The older half of a demo account's order history: orders from three to
// thirteen months back across ten more securities (Hong Kong, mainland, US),
// every client status the terminal knows, both sides and the at-auction,
// market and grey-market order types, appended after the recent ones so the
// history stays newest first. With the recent seed the account holds about
// 350 past orders over 20 securities.
#pragma once

#include "simulator/trade_book.h"

#include <QDateTime>

namespace qorvi::sim {

inline constexpr int kDemoOlderHistoryOrders = 60;

// `now` is the time the orders are dated back from.
void seedDemoOlderHistory(TradeBook& book, const QString& accountNo, const QDateTime& now);

}  // namespace qorvi::sim
