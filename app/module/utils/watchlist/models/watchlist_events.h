// Events of the watchlist's own bus (one per window engine; they never cross
// windows) and the application-bus notice of a pull-to-refresh.
#pragma once

#include <QStringList>

namespace qorvi::module::watchlist {

// Asset ids just added: the manager fetches their quotes or fund data.
struct AddWatchlistEvent {
  QStringList assetIds;
};
struct RemoveWatchlistEvent {};
// Lists reload their quotes.
struct WatchGroupUpdateEvent {};
struct WatchGroupChangeEvent {
  int groupId = 0;
};
struct WatchGroupSortChangeEvent {
  int groupId = 0;
};
// Fired on the application bus; nothing listens.
struct WatchNoticeUpdateEvent {};

}  // namespace qorvi::module::watchlist
