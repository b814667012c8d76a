#include "app/module/ipo/view_model/ipo_center_refresh.h"

namespace qorvi::module::ipo {

void IpoCenterRefreshController::refreshCompleted() {
  if (!_disposed) _lastRefresh = true;
}

void IpoCenterRefreshController::refreshFailed() {
  if (!_disposed) _lastRefresh = false;
}

void IpoCenterRefreshController::loadComplete() {
  if (!_disposed) ++_loadCompletions;
}

void IpoCenterRefreshController::loadNoData() {
  if (!_disposed) _noMoreData = true;
}

void IpoCenterRefreshController::resetNoData() {
  if (!_disposed) _noMoreData = false;
}

void IpoCenterRefreshController::dispose() { _disposed = true; }

}  // namespace qorvi::module::ipo
