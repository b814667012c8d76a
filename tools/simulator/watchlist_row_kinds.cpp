#include "simulator/watchlist_row_kinds.h"

#include "simulator/universe.h"
#include "simulator/well_known_listings.h"

namespace qorvi::sim {

namespace {

constexpr qint64 kFirstEntryId = 900'000;

QString firstWarrant(const Universe& universe) {
  for (const Security& s : universe.securities()) {
    if (s.kind == SecurityKind::warrant && s.exchange == Exchange::hk) return s.symbol;
  }
  return QString();
}

}  // namespace

int securityStatusCode(const QString& symbol) {
  if (symbol.compare(kSuspendedSymbol, Qt::CaseInsensitive) == 0 || suspendedSince(symbol)) return 3;
  if (symbol.compare(kToBeListedSymbol, Qt::CaseInsensitive) == 0) return 1;
  return 0;
}

int seedRowKinds(WatchlistBook& book, const Universe& universe, const QString& uid) {
  WatchlistBook::Book& b = book.book(uid);
  WatchlistBook::Group g;
  g.groupId = b.nextGroupId++;
  g.name = kRowKindsGroupName;
  g.kind = QStringLiteral("STOCK");
  qint64 id = kFirstEntryId + g.groupId * 100;
  for (const QString& symbol : {kSuspendedSymbol, kToBeListedSymbol, firstWarrant(universe), QStringLiteral("HSI.hk")}) {
    if (symbol.isEmpty()) continue;
    g.entries.append(WatchlistBook::Entry{id++, symbol, QString()});
  }
  b.groups.append(g);
  return g.groupId;
}

QStringList seedLargeAllGroup(WatchlistBook& book, const Universe& universe, const QString& uid, int count) {
  WatchlistBook::Book& b = book.book(uid);
  QStringList symbols;
  for (const Security& s : universe.securities()) {
    if (symbols.size() >= count) break;
    symbols << s.symbol;
  }
  for (WatchlistBook::Group& g : b.groups) {
    if (g.groupId != 1) continue;
    g.entries.clear();
    qint64 id = kFirstEntryId + 50'000;
    for (const QString& s : symbols) g.entries.append(WatchlistBook::Entry{id++, s, QString()});
  }
  return symbols;
}

}  // namespace qorvi::sim
