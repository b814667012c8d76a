// The bridge commands of the watchlist: "is_favorite" and "toggle_favorite".
// The browser's area sits below the watchlist, so the composition root
// registers them in every engine.
#pragma once

namespace qorvi::module::watchlist {

void registerWatchlistBridgeHandlers();

}  // namespace qorvi::module::watchlist
