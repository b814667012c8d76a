// The watchlist news of the news book, which read the caller's user (its
// user session in the user book) and that user's watchlist: two users get
// different news. Signed out: "20010".
//   /info/favoriteAssetRelative/pageList {"pageSize", "pageNo", "typeList",
//       "marketList"} -> {"infoList", "totalPage"}: 100 items over the
//       watchlist's securities (none for an empty watchlist).
//   /info/favoriteAssetRelative/noticeList {"pageSize", "pageNo"}: 40
//       announcements; US codes carry "subTypeName", one item has no
//       "stkCode", one title holds "A&B#C".
#pragma once

#include "simulator/route_set.h"

#include <QStringList>

namespace qorvi::sim {

class Simulator;
class UserBook;
class WatchlistBook;

class NewsFavoriteRoutes final {
public:
  // Install after UserBook and WatchlistBook.
  NewsFavoriteRoutes(Simulator& sim, UserBook& users, WatchlistBook& watchlist);
  NewsFavoriteRoutes(const NewsFavoriteRoutes&) = delete;
  NewsFavoriteRoutes& operator=(const NewsFavoriteRoutes&) = delete;

  // The securities of a user's watchlist, each once, in group order.
  [[nodiscard]] QStringList assetIdsOf(const QString& uid);

private:
  Simulator& _sim;
  RouteSet _routes{_sim};
  UserBook& _users;
  WatchlistBook& _watchlist;
};

}  // namespace qorvi::sim
