// The listings the market tab ranks by name: the H shares with their A-share
// legs (the real pairs), the Shenzhen and ChiNext names of the northbound
// list, and eight Hong Kong shares listed within the last sixty trading days.
// Applied to the universe's list after the well-known listings: a code the
// book drew takes the real name (and, unless warrants are written on it, the
// real price level), others are appended, and the hand-written securities
// stay exactly as they are.
//
//   addMarketTabListings(securities, book);
//   ahPairs();                         // 120 {H, A} symbol pairs
//   connectEligible(true);             // the 45 southbound (Hong Kong) symbols
//   newListings(hkToday);              // the eight new listings and their dates
#pragma once

#include "simulator/universe.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::sim {

class MarketBook;

struct AhPair {
  QString hSymbol;  // "00939.hk"
  QString aSymbol;  // "601939.sh"
};

// One new listing: its listing day and what the offer fixed.
struct NewListing {
  QString symbol;
  QDate listingDate;
  double firstDayChangeRate = 0;  // percent, first close against the issue price
  double oneLotSuccRate = 0;      // percent of one-lot applications allotted
  int applyLotsFor1Lot = 0;       // lots to apply for to be sure of one
  double subMultiple = 0;         // times the public tranche was covered
};

// Hong Kong dollars per renminbi: the A/H premium and the equivalent prices.
inline constexpr double kCnyToHkd = 1.0862;

void addMarketTabListings(QList<Security>& securities, const MarketBook& book);

[[nodiscard]] const QList<AhPair>& ahPairs();
// Southbound: the 45 Hong Kong stocks of the Stock Connect lists; northbound:
// the 45 A shares. A fixed order, which is the server order of the lists.
[[nodiscard]] const QStringList& connectEligible(bool southbound);
// The eight new listings, listed between 3 and 57 trading days before
// `hkToday` (newest first).
[[nodiscard]] QList<NewListing> newListings(QDate hkToday);
[[nodiscard]] bool isNewListing(QStringView symbol);
// The IPO ranking's listings (newest first): the eight above, then 82 of the
// book's main-board equities, listed one to two trading weeks apart over the
// year before them.
inline constexpr int kIpoListingCount = 90;
[[nodiscard]] QList<NewListing> ipoListings(const Universe& universe, QDate hkToday);
// One of those by symbol (any case); none for any other security.
[[nodiscard]] std::optional<NewListing> ipoListing(const Universe& universe, QStringView symbol, QDate hkToday);
// The search's pinyin initials of these listings' names, by symbol ("03988.hk" → "zgyh").
[[nodiscard]] const QHash<QString, QString>& marketTabInitials();

}  // namespace qorvi::sim
