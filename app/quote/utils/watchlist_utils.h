// The watchlist's test for a delisted entry, kept here because the quote model
// needs it and the watchlist module sits above the quote layer.
#pragma once

#include <QString>

namespace qorvi::quote::WatchlistUtils {

// Watchlist keys of delisted securities carry "_tuishi_" and the delisting date.
[[nodiscard]] bool isSymbolDeListed(const QString& symbol);

}  // namespace qorvi::quote::WatchlistUtils
