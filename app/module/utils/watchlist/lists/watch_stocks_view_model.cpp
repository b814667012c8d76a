#include "app/module/utils/watchlist/lists/watch_stocks_view_model.h"

#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/models/watchlist_events.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/providers/user_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_lifecycle/app_lifecycle.h"

#include <chrono>

namespace qorvi::module::watchlist {

WatchStocksViewModel::WatchStocksViewModel(clock::Clock& clock, QObject* parent)
    : view_model::ViewModelNotifier(parent), _clock(clock) {
  _lifecycleObserver = app_lifecycle::AppLifecycle::shared().addObserver([this](app_lifecycle::AppLifecycleState s) {
    if (s == app_lifecycle::AppLifecycleState::resumed) {
      setTimerForUpdate();
    } else if (s == app_lifecycle::AppLifecycleState::paused) {
      _timer.stop();
    }
  });
  _managerConnection = WatchlistManager::shared().listen(this, [this] { managerListener(); });
  _tabChangeSubscription = WatchlistUtils::eventBus().on<WatchGroupChangeEvent>(
      [this](const WatchGroupChangeEvent& e) { watchGroupChange(e.groupId); });
  setTimerForUpdate();
}

WatchStocksViewModel::~WatchStocksViewModel() { dispose(); }

std::vector<WatchlistGroup> WatchStocksViewModel::getGroupList() { return WatchlistManager::shared().visibleGroups(); }

void WatchStocksViewModel::setCurrentTabIndex(int index) {
  _currentTabIndex = index;
  notifyListeners();
}

void WatchStocksViewModel::moveController(int index) {
  if (_tabController && index >= 0 && index < _tabController->length()) _tabController->setIndex(index);
}

void WatchStocksViewModel::updateTabIndex(int index) {
  setCurrentTabIndex(index);
  moveController(index);
  notifyListeners();
}

void WatchStocksViewModel::setTimerForUpdate() {
  _timer.stop();
  if (_disposedOnce) return;
  const QDateTime now = _clock.nowIn(WatchlistUtils::kMarketZone);
  const qint64 ms = WatchlistUtils::getNextTimerCount(WatchlistUtils::quoteReloadTimes(), now);
  if (ms <= 0) return;
  _timer = _clock.singleShot(std::chrono::milliseconds(ms), [this] {
    WatchlistUtils::eventBus().fire(WatchGroupUpdateEvent{});
    setTimerForUpdate();
  });
}

void WatchStocksViewModel::watchGroupChange(int groupId) {
  const auto groups = getGroupList();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].groupId != groupId) continue;
    setCurrentTabIndex(static_cast<int>(i));
    moveController(static_cast<int>(i));
    return;
  }
}

void WatchStocksViewModel::managerListener() {
  if (_disposedOnce) return;
  if (providers::UserManager::shared().isLogin()) {
    const int count = static_cast<int>(getGroupList().size());
    if (count > 0 && _currentTabIndex > count - 1) {
      setCurrentTabIndex(count - 1);
      moveController(count - 1);
    }
  } else {
    setCurrentTabIndex(0);
    moveController(0);
  }
  notifyListeners();
}

void WatchStocksViewModel::dispose() {
  if (_disposedOnce) return;
  _disposedOnce = true;
  view_model::ViewModelNotifier::dispose();
  if (_lifecycleObserver) app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleObserver);
  _lifecycleObserver = 0;
  QObject::disconnect(_managerConnection);
  _tabChangeSubscription.cancel();
  _timer.stop();
}

}  // namespace qorvi::module::watchlist
