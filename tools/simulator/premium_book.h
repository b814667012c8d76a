// The cross-listing records of the detail page, priced from the day's bars
// like the snapshots and the feed:
//
// - POST /v3/stock/market/premium {"symbols"}: one record per security that
//   has another listing: the A/H pairs (market_tab_listings.h) with "cn…"
//   fields and "ahPremiumRate" on the Hong Kong side and "hk…" fields on the
//   mainland side; the ADR pairs (09988.hk ↔ BABA.us on NYSE, 00700.hk ↔
//   TCEHY.us over the counter) with "us…" fields, the US price converted to
//   Hong Kong dollars per share ("usEquivPrice" = US price × USD/HKD ÷ shares
//   per ADR) and its change against the Hong Kong price; the US side names its
//   Hong Kong share with a full-width "hkName". Securities without another
//   listing are left out.
// - POST /v1/stock/market/premium {"symbols"}: {"list": [...]} of A/B records
//   ("asymbol" … "usdCny"; "premiumRate" the A price over the B price in
//   renminbi) for the Shanghai pair 600602.sh ↔ 900901.sh.
// - The MarketPremium pushes carry the same record at the moment of the push.
#pragma once

#include "json/json.h"
#include "simulator/universe.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace qorvi::sim::premium {

// Hong Kong dollars per US dollar; renminbi per US dollar.
inline constexpr double kUsdToHkd = 7.8;
inline constexpr double kUsdToCny = 7.18;

struct AdrPair {
  QString hSymbol;   // "09988.hk"
  QString usSymbol;  // "BABA.us"
  double sharesPerAdr = 1;
  QString exchange;  // "NYSE", "OTC"
};
[[nodiscard]] const QList<AdrPair>& adrPairs();

struct AbPair {
  QString aSymbol;
  QString bSymbol;
};
[[nodiscard]] const QList<AbPair>& abPairs();

// The record of `symbol` with all 24 keys of the client's model ("symbol"
// first), absent ones null; none when the security has no other listing.
[[nodiscard]] std::optional<Json> marketPremium(const Universe& universe, const QString& symbol, const QDateTime& now);
[[nodiscard]] std::optional<Json> abPremium(const Universe& universe, const QString& symbol, const QDateTime& now);

// Narrow letters and digits to their full-width forms, as exchange names come.
[[nodiscard]] QString fullWidth(const QString& text);

}  // namespace qorvi::sim::premium
