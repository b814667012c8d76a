// Module and target paths of routes that more than the route tables name: the
// usage statistics build their page values from them, so both must agree.
#pragma once

#include <QString>

namespace qorvi::config::route_paths {

inline constexpr char kMain[] = "/main";
inline constexpr char kMain2[] = "/main2";  // the older main pages
inline constexpr char kWatchlist[] = "/watchlist";

inline constexpr char kHome[] = "/";
inline constexpr char kWatchlistLandscape[] = "/watchlist_landscape";
inline constexpr char kWatchlistGroupManage[] = "/watchlist_group_manage";

// A target's full path: its module's path without the leading "/", then the
// target's own path ("/main2" + "/" → "main2/").
[[nodiscard]] inline QString fullPath(const char* module, const char* target) {
  QString path = QString::fromUtf8(module);
  if (path.startsWith(u'/')) {
    path.remove(0, 1);
  }
  return path + QString::fromUtf8(target);
}

}  // namespace qorvi::config::route_paths
