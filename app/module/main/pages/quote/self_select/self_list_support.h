// What the self-select tab's stock and fund tables share: the listeners
// every table holds on the watchlist (manager changes, the reload event, an
// added asset), the step of a group's own sort on a header click, and the
// market of a system group.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/utils/tables/table/rank_sort_info.h"
#include "app/module/utils/watchlist/models/watch_stocks_sort_info.h"
#include "streams/subscription.h"

#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace qorvi::module::main {

class SelfListListeners final {
public:
  struct Hooks {
    // Any change of the watchlist manager.
    std::function<void()> onManagerChange;
    // The watchlist's reload event (the tab's market-time timer, refreshes).
    std::function<void()> onGroupUpdate;
    // Asset ids added somewhere.
    std::function<void(const QStringList&)> onAssetsAdded;
  };

  SelfListListeners() = default;
  SelfListListeners(const SelfListListeners&) = delete;
  SelfListListeners& operator=(const SelfListListeners&) = delete;
  ~SelfListListeners() { cancel(); }

  // `owner` bounds the manager connection.
  void listen(QObject* owner, Hooks hooks);
  void cancel();
  [[nodiscard]] bool active() const { return _update.active(); }

private:
  QMetaObject::Connection _manager;
  streams::Subscription _update;
  streams::Subscription _added;
};

// A header click on `field` for group `groupId`: the group's saved sort steps
// on (a new key descending; the same key descending, ascending, none) and is
// saved in the manager, for this run only, and announced to the
// watchlist's own lists. None, nothing saved, when no
// watchlist sort key has that name.
std::optional<watchlist::WatchStocksSortInfo> stepGroupSort(int groupId, const QString& field);

// The header mark of `field`: the group's saved sort when its key has that
// name (case ignored), else none.
[[nodiscard]] std::optional<tables::RankSortInfo> groupSortMark(int groupId, const QString& field);

// The market of a system market group (2 Hong Kong, 3 US, 4 mainland); none
// for every other group.
[[nodiscard]] std::optional<core::MarketType> groupMarket(int groupId);

// Whether the price, change, amount and market-value headers sort in the
// group: not in group 1 nor in a custom group.
[[nodiscard]] bool sortsByPriceColumns(int groupId);

}  // namespace qorvi::module::main
