// Group 1 of the watchlist manager holding exactly `ids`, for the list
// benchmarks (no server: the manager is reset and fed the groups directly).
#pragma once

#include "app/module/utils/watchlist/manager/watchlist_manager.h"

#include <QCoreApplication>
#include <QStringList>

namespace qorvi::bench {

inline void loadGroupOne(const QStringList& ids) {
  using namespace qorvi::module::watchlist;
  WatchlistManager& m = WatchlistManager::shared();
  m.resetForTesting();
  auto groups = WatchlistData::defaults().groups;
  for (auto& g : groups) {
    if (g.groupId == kAllGroupId) g = g.copyWith(ids, static_cast<int>(ids.size()));
  }
  m.updateGroups(groups);
  QCoreApplication::processEvents();
}

}  // namespace qorvi::bench
