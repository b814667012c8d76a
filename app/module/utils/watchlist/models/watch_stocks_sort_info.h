// The sort state of one column of a watchlist; the sort code updates it in place.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/widgets/table/table_elements.h"

#include <optional>

namespace qorvi::module::watchlist {

struct WatchStocksSortInfo final {
  core::SortKey sortKey = core::SortKey::Price;
  table::ColumnSortType sortType = table::ColumnSortType::NONE;
  bool showSortIcon = true;

  // Shows only the active column's arrow: this column takes the current
  // sort's type when it sorts by the same key, else NONE.
  void updateTypeWithCurrentSortInfo(const std::optional<WatchStocksSortInfo>& current) {
    sortType = current && current->sortKey == sortKey ? current->sortType : table::ColumnSortType::NONE;
  }
  friend bool operator==(const WatchStocksSortInfo&, const WatchStocksSortInfo&) = default;
};

}  // namespace qorvi::module::watchlist
