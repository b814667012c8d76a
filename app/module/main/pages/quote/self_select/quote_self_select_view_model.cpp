#include "app/module/main/pages/quote/self_select/quote_self_select_view_model.h"

#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/models/watchlist_events.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"

#include <chrono>

namespace qorvi::module::main {

using watchlist::WatchlistManager;
using watchlist::WatchlistUtils;

QuoteSelfSelectViewModel::QuoteSelfSelectViewModel(clock::Clock& clock, QObject* parent)
    : view_model::ViewModelNotifier(parent), _clock(clock) {
  _managerConnection = WatchlistManager::shared().listen(this, [this] { _managerListener(); });
  setTimerForUpdate();
}

QuoteSelfSelectViewModel::~QuoteSelfSelectViewModel() { dispose(); }

std::vector<watchlist::WatchlistGroup> QuoteSelfSelectViewModel::getGroupList() {
  return WatchlistManager::shared().visibleGroups();
}

qint64 QuoteSelfSelectViewModel::nextUpdateDelay(const QDateTime& now) {
  // The opens are Hong Kong wall-clock times: taken in that zone, never the machine's.
  return WatchlistUtils::getNextTimerCount(WatchlistUtils::quoteReloadTimes(), now.toTimeZone(clock::timeZone(clock::kHongKong)));
}

void QuoteSelfSelectViewModel::setTimerForUpdate() {
  _updateTimer.stop();
  if (_disposed) return;
  const qint64 ms = nextUpdateDelay(_clock.nowUtc());
  if (ms <= 0) return;
  _updateTimer = _clock.singleShot(std::chrono::milliseconds(ms), [this] {
    WatchlistUtils::eventBus().fire(watchlist::WatchGroupUpdateEvent{});
    setTimerForUpdate();
  });
}

void QuoteSelfSelectViewModel::_managerListener() {
  if (!_disposed) notifyListeners();
}

void QuoteSelfSelectViewModel::dispose() {
  if (_disposed) return;
  _disposed = true;
  view_model::ViewModelNotifier::dispose();
  QObject::disconnect(_managerConnection);
  _updateTimer.stop();
}

}  // namespace qorvi::module::main
