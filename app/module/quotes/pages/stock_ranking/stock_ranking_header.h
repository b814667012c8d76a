// The sortable header of the US stock ranking: "名称代码" over the name
// column, then one title per value column with the sort arrows on the marked
// one. "fallRate" (the losers' ranking) is marked as "涨跌幅" ascending while
// the list's requests keep asking for "fallRate".
#pragma once

#include "app/module/quotes/pages/widgets/us_list_cells.h"

#include <functional>

namespace qorvi::module::quotes {

class StockRankingHeader final {
public:
  using OnSort = std::function<void(quote::StockSortField, quote::StockSortType)>;

  StockRankingHeader(quote::StockSortField field, std::optional<quote::StockSortType> type, OnSort onSort);

  [[nodiscard]] quote::StockSortField markedField() const { return _mark.field; }
  [[nodiscard]] quote::StockSortType markedType() const { return _mark.type; }
  // A tap on a value column's title: the mark moves or turns, then the list hears it.
  void tap(quote::StockSortField field);
  // Column 0 is the name column; 1… the value columns in tile order.
  [[nodiscard]] table::GridCell cell(int column, const theme::USListStyle& style) const;

private:
  USListSortMark _mark;
  OnSort _onSort;
};

}  // namespace qorvi::module::quotes
