#include "app/module/utils/watchlist/manager/watchlist_membership.h"

#include "app/module/utils/watchlist/manager/watchlist_manager.h"

namespace qorvi::module::watchlist {

WatchlistManagerMembership::WatchlistManagerMembership(QObject* parent) : table::WatchlistMembership(parent) {}

bool WatchlistManagerMembership::contains(const QString& symbol) const {
  // The manager is made on first use, not when the engine binds its layers.
  if (!_connected) {
    _connected = true;
    auto* self = const_cast<WatchlistManagerMembership*>(this);
    connect(&WatchlistManager::shared(), &state::ChangeNotifier::changed, self, &table::WatchlistMembership::changed);
  }
  return WatchlistManager::shared().containAsset(symbol);
}

}  // namespace qorvi::module::watchlist
