#include "app/quote/utils/watchlist_utils.h"

namespace qorvi::quote {

bool WatchlistUtils::isSymbolDeListed(const QString& symbol) { return symbol.contains(QLatin1String("_tuishi_")); }

}  // namespace qorvi::quote
