// The watchlists of the demo users as `make run` serves them: a realistic
// list per user with its row kinds, the A-shares and funds of the quote
// centre's self-select tab, and for users with trading accounts the
// positions group, which lists what their accounts hold in `trade`.
#pragma once

#include "simulator/watchlist_book.h"

#include <QList>
#include <QString>
#include <memory>
#include <utility>

namespace qorvi::sim {

class Simulator;
class TradeBook;
class UserBook;

// `demoUsers`: uid and whether the user has trading accounts.
[[nodiscard]] std::unique_ptr<WatchlistBook> installDemoWatchlist(Simulator& sim, UserBook& users, TradeBook& trade,
                                                                  const QList<std::pair<QString, bool>>& demoUsers);

}  // namespace qorvi::sim
