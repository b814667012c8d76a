// Listings the search and the hot-stock block need by name: the large Hong
// Kong stocks under their real-looking names (the book's generated record of
// the same code takes the name), a Shanghai B share, Hong Kong government
// bonds and six Hong Kong securities in their offering (three of them the IPO
// book's). Applied once to the
// universe's list after the market book, so the book's draws stay as they are.
#pragma once

#include "simulator/universe.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace qorvi::sim {

// What the search answers of a security beyond its Security record.
struct ListingFacts {
  QString initials;        // pinyin initials of the simplified name ("txkg")
  QString secType;         // empty: from the kind
  QString subSecType;
  QString securityStatus;  // "IPO" during the offering
};

// Renames or appends the well-known listings.
void addWellKnownListings(QList<Security>& securities);
// Facts by lower-case symbol: the hand-written securities' initials and the
// well-known listings' types and states.
[[nodiscard]] const QHash<QString, ListingFacts>& wellKnownFacts();
// The 22 symbols of the hot-stock block.
[[nodiscard]] QStringList hotStockCandidates();
// Hang Seng Bank (00011.hk) is suspended from this day on: its price stands at
// the close before (no trades, a change of 0) and its status code says so.
[[nodiscard]] QDate suspendedSince();
[[nodiscard]] std::optional<QDate> suspendedSince(QStringView symbol);
// Galaxy Entertainment (00027.hk) is listed and searchable, but the quote
// service has no snapshot of it.
[[nodiscard]] bool isUnquoted(QStringView symbol);

}  // namespace qorvi::sim
