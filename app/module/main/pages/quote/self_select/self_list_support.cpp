#include "app/module/main/pages/quote/self_select/self_list_support.h"

#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/models/watchlist_events.h"
#include "app/module/utils/watchlist/utils/watch_stocks_sort_helper.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "utils/enum_support.h"

namespace qorvi::module::main {

using watchlist::WatchlistManager;
using watchlist::WatchlistUtils;

void SelfListListeners::listen(QObject* owner, Hooks hooks) {
  cancel();
  if (hooks.onManagerChange) _manager = WatchlistManager::shared().listen(owner, std::move(hooks.onManagerChange));
  _update = WatchlistUtils::eventBus().on<watchlist::WatchGroupUpdateEvent>(
      [f = std::move(hooks.onGroupUpdate)](const watchlist::WatchGroupUpdateEvent&) {
        if (f) f();
      });
  _added = WatchlistUtils::eventBus().on<watchlist::AddWatchlistEvent>(
      [f = std::move(hooks.onAssetsAdded)](const watchlist::AddWatchlistEvent& e) {
        if (f) f(e.assetIds);
      });
}

void SelfListListeners::cancel() {
  QObject::disconnect(_manager);
  _manager = {};
  _update.cancel();
  _added.cancel();
}

std::optional<watchlist::WatchStocksSortInfo> stepGroupSort(int groupId, const QString& field) {
  const std::optional<core::SortKey> key = watchlist::WatchStocksSortHelper::getSortKeyByField(field);
  if (!key) return std::nullopt;
  WatchlistManager& manager = WatchlistManager::shared();
  std::optional<watchlist::WatchStocksSortInfo> current = manager.getGroupSortInfo(groupId);
  const watchlist::WatchStocksSortInfo next = watchlist::WatchStocksSortHelper::getSortInfo(*key, current);
  manager.saveGroupSortInfo(groupId, next);
  // The watchlist's own list of the group shows the same sort.
  WatchlistUtils::eventBus().fire(watchlist::WatchGroupSortChangeEvent{groupId});
  return next;
}

std::optional<tables::RankSortInfo> groupSortMark(int groupId, const QString& field) {
  const auto saved = WatchlistManager::shared().getGroupSortInfo(groupId);
  if (!saved || field.compare(QLatin1StringView(utils::enumName(saved->sortKey)), Qt::CaseInsensitive) != 0) {
    return std::nullopt;
  }
  tables::RankSortInfo mark{field, tables::RankSortType::NONE};
  (void)mark.setType(QLatin1StringView(utils::enumName(saved->sortType)));
  return mark;
}

std::optional<core::MarketType> groupMarket(int groupId) {
  switch (groupId) {
    case watchlist::kHkGroupId: return core::MarketType::hk;
    case watchlist::kUsGroupId: return core::MarketType::us;
    case watchlist::kAShareGroupId: return core::MarketType::sh;
    default: return std::nullopt;
  }
}

bool sortsByPriceColumns(int groupId) {
  if (groupId == watchlist::kAllGroupId) return false;
  const auto group = WatchlistManager::shared().lookupGroup(groupId);
  return !group || group->groupType != watchlist::GroupType::custom;
}

}  // namespace qorvi::module::main
