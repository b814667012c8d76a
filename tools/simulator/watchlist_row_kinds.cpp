#include "simulator/watchlist_row_kinds.h"

#include "simulator/market_book.h"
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

namespace {

void fillGroupOne(WatchlistBook& book, const QString& uid, const QStringList& symbols) {
  for (WatchlistBook::Group& g : book.book(uid).groups) {
    if (g.groupId != 1) continue;
    g.entries.clear();
    qint64 id = kFirstEntryId + 50'000;
    for (const QString& s : symbols) g.entries.append(WatchlistBook::Entry{id++, s, QString()});
  }
}

}  // namespace

QStringList seedLargeAllGroup(WatchlistBook& book, const Universe& universe, const QString& uid, int count) {
  QStringList symbols;
  for (const Security& s : universe.securities()) {
    if (symbols.size() >= count) break;
    symbols << s.symbol;
  }
  fillGroupOne(book, uid, symbols);
  return symbols;
}

QStringList marketBookGroup(const Universe& universe, int count) {
  constexpr Exchange kOrder[] = {Exchange::hk, Exchange::us, Exchange::sh, Exchange::sz};
  QList<QStringList> perMarket(std::size(kOrder));
  for (const Security& s : universe.book().securities()) {
    if (s.kind != SecurityKind::stock || s.baseVolume <= 0) continue;
    for (std::size_t m = 0; m < std::size(kOrder); ++m) {
      if (s.exchange == kOrder[m]) perMarket[static_cast<qsizetype>(m)] << s.symbol;
    }
  }
  QStringList out;
  for (qsizetype i = 0; out.size() < count; ++i) {
    bool any = false;
    for (const QStringList& market : perMarket) {
      if (i >= market.size() || out.size() >= count) continue;
      out << market[i];
      any = true;
    }
    if (!any) break;  // the book holds fewer stocks than asked
  }
  return out;
}

QStringList seedMarketBookGroup(WatchlistBook& book, const Universe& universe, const QString& uid, int count) {
  const QStringList symbols = marketBookGroup(universe, count);
  fillGroupOne(book, uid, symbols);
  return symbols;
}

}  // namespace qorvi::sim
