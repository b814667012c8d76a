// The rows of the landscape watchlist: one group at a time, switchable, with
// its sort state shared with the left list of the same group.
#pragma once

#include "app/module/utils/watchlist/lists/base_watch_stocks_view_model.h"
#include "streams/subscription.h"

namespace qorvi::module::watchlist {

class WatchStocksLandscapeViewModel final : public BaseWatchStocksViewModel {
  Q_OBJECT

public:
  explicit WatchStocksLandscapeViewModel(int groupId, QObject* parent = nullptr);
  ~WatchStocksLandscapeViewModel() override;

  [[nodiscard]] static std::vector<WatchlistGroup> getGroupList();
  void selectGroup(int groupId);
  [[nodiscard]] WatchStocksSortInfo getSortInfoByKey(core::SortKey key) const;
  void sort(core::SortKey key) override;
  void dispose() override;

private:
  void updateList();

  streams::Subscription _watchUpdateSubscription;
  QMetaObject::Connection _managerConnection;
  int _lifecycleObserver = 0;
  bool _disposedOnce = false;
};

}  // namespace qorvi::module::watchlist
