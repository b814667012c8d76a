#include "app/module/utils/current_stock/watchlist_actions.h"

#include <QPointer>

namespace qorvi::module {

namespace {

QPointer<WatchlistActions>& installed() {
  static QPointer<WatchlistActions> actions;
  return actions;
}

}  // namespace

WatchlistActions* WatchlistActions::instance() { return installed().data(); }

void WatchlistActions::install(WatchlistActions* actions) { installed() = actions; }

}  // namespace qorvi::module
