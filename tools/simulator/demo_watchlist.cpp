#include "simulator/demo_watchlist.h"

#include "simulator/simulator.h"
#include "simulator/trade_book.h"
#include "simulator/universe.h"
#include "simulator/user_book.h"
#include "simulator/fund_listing.h"
#include "simulator/watchlist_row_kinds.h"

namespace qorvi::sim {

std::unique_ptr<WatchlistBook> installDemoWatchlist(Simulator& sim, UserBook& users, TradeBook& trade,
                                                    const QList<std::pair<QString, bool>>& demoUsers) {
  auto watchlist = std::make_unique<WatchlistBook>(sim, users, &trade);
  for (const auto& [uid, hasAccounts] : demoUsers) {
    (void)watchlist->book(uid, hasAccounts);
    watchlist->seed(uid);
    (void)seedRowKinds(*watchlist, sim.universe(), uid);
  }
  // The quote centre's self-select tab: more A-shares from the market book and
  // funds of the fund book, so both of its tables have real-looking rows.
  QStringList aShares;
  for (const auto exchange : {Exchange::sh, Exchange::sz}) {
    int taken = 0;
    for (const auto& s : sim.universe().securities(exchange)) {
      if (s.kind != SecurityKind::stock || taken == 3) continue;
      aShares << s.symbol;
      ++taken;
    }
  }
  QStringList funds;
  for (const auto& f : sim.fundListing().funds()) {
    if (funds.size() == 6) break;
    funds << f.quoteAssetId();
  }
  for (const auto& demo : demoUsers) {
    (void)watchlist->append(demo.first, 1, aShares);
    (void)watchlist->append(demo.first, 4, aShares);
    (void)watchlist->append(demo.first, 5, funds);
  }
  return watchlist;
}

}  // namespace qorvi::sim
