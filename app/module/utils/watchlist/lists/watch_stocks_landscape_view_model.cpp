#include "app/module/utils/watchlist/lists/watch_stocks_landscape_view_model.h"

#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/spawn.h"

namespace qorvi::module::watchlist {

WatchStocksLandscapeViewModel::WatchStocksLandscapeViewModel(int groupId, QObject* parent)
    : BaseWatchStocksViewModel(groupId, parent) {
  _managerConnection = WatchlistManager::shared().listen(this, [this] {
    if (!isDisposed()) updateList();
  });
  _lifecycleObserver = app_lifecycle::AppLifecycle::shared().addObserver([this](app_lifecycle::AppLifecycleState s) {
    if (s != app_lifecycle::AppLifecycleState::resumed || isDisposed()) return;
    async::spawn(updateQuote());
    async::spawn(updateTimeSharing());
  });
  _watchUpdateSubscription = WatchlistUtils::eventBus().on<WatchGroupUpdateEvent>([this](const WatchGroupUpdateEvent&) {
    if (!isDisposed()) async::spawn(refresh());
  });
  updateList();
  async::spawn(updateQuote());
  async::spawn(updateTimeSharing());
}

WatchStocksLandscapeViewModel::~WatchStocksLandscapeViewModel() { dispose(); }

std::vector<WatchlistGroup> WatchStocksLandscapeViewModel::getGroupList() {
  return WatchlistManager::shared().visibleGroups();
}

void WatchStocksLandscapeViewModel::selectGroup(int groupId) {
  WatchlistUtils::eventBus().fire(WatchGroupChangeEvent{groupId});
  _groupId = groupId;
  _group.reset();
  (void)getGroup(true);
  updateList();
  async::spawn(updateQuote());
  async::spawn(updateTimeSharing());
}

void WatchStocksLandscapeViewModel::updateList() {
  if (!getGroup(true) || !groupExists()) return;  // gone: keep the last rows
  const QStringList assets = _group->assets;
  rebuildBmp(assets);
  (void)startLoad();
  setAssetList(getAssetInfo(assets));
  updateSortData(WatchlistManager::shared().getGroupSortInfo(_groupId));
  updateContentStatus();
  notify();
}

WatchStocksSortInfo WatchStocksLandscapeViewModel::getSortInfoByKey(core::SortKey key) const {
  const auto stored = WatchlistManager::shared().getGroupSortInfo(_groupId);
  if (stored && stored->sortKey == key) return *stored;
  return WatchStocksSortInfo{key, table::ColumnSortType::NONE, true};
}

void WatchStocksLandscapeViewModel::sort(core::SortKey key) {
  if (!groupExists()) return;
  BaseWatchStocksViewModel::sort(key);
  notify();
  WatchlistUtils::eventBus().fire(WatchGroupSortChangeEvent{_groupId});
}

void WatchStocksLandscapeViewModel::dispose() {
  if (_disposedOnce) return;
  _disposedOnce = true;
  BaseWatchStocksViewModel::dispose();
  QObject::disconnect(_managerConnection);
  if (_lifecycleObserver) app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleObserver);
  _lifecycleObserver = 0;
  _watchUpdateSubscription.cancel();
}

}  // namespace qorvi::module::watchlist
