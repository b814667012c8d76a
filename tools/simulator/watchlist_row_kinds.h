// Securities of every kind a watchlist row shows, for the demo and the tests:
// a suspended share ("停牌"), one still to be listed ("待上市"), a warrant and
// an index, held in a custom group of their own; and a large group 1 of
// securities of the universe for the benchmarks.
#pragma once

#include "simulator/watchlist_book.h"

#include <QString>
#include <QStringList>

namespace qorvi::sim {

class Universe;

inline const QString kSuspendedSymbol = QStringLiteral("03333.hk");
inline const QString kToBeListedSymbol = QStringLiteral("06693.hk");
inline const QString kRowKindsGroupName = QStringLiteral("行情种类");

// The server's security status of a symbol: 3 suspended, 1 to be listed, 0 normal.
[[nodiscard]] int securityStatusCode(const QString& symbol);

// The custom group "行情种类" with the suspended and the to-be-listed shares, the
// universe's first Hong Kong warrant and the Hang Seng index. Its id.
int seedRowKinds(WatchlistBook& book, const Universe& universe, const QString& uid);

// Group 1 holding the first `count` securities of the universe (stocks,
// warrants and indexes of every market, in the universe's order). The symbols.
QStringList seedLargeAllGroup(WatchlistBook& book, const Universe& universe, const QString& uid, int count);

// `count` stocks of the market book, drawn in turn from Hong Kong, the US,
// Shanghai and Shenzhen (each market's in the book's order), so that any run
// of rows mixes the four sockets: the benchmarks' group.
[[nodiscard]] QStringList marketBookGroup(const Universe& universe, int count);

// Group 1 holding marketBookGroup(universe, count). The symbols.
QStringList seedMarketBookGroup(WatchlistBook& book, const Universe& universe, const QString& uid, int count);

}  // namespace qorvi::sim
