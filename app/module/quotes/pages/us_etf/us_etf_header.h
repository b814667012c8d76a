// The sortable header of the US ETF list: "名称代码", then one title per
// value column with the sort arrows on the marked one; the ranking's flip rule.
#pragma once

#include "app/module/quotes/pages/widgets/us_list_cells.h"

#include <functional>

namespace qorvi::module::quotes {

class USEtfHeader final {
public:
  using OnSort = std::function<void(quote::StockSortField, quote::StockSortType)>;

  USEtfHeader(quote::StockSortField field, quote::StockSortType type, OnSort onSort);

  [[nodiscard]] quote::StockSortField markedField() const { return _mark.field; }
  [[nodiscard]] quote::StockSortType markedType() const { return _mark.type; }
  void tap(quote::StockSortField field);
  // Column 0 is the name column; 1… the value columns in tile order.
  [[nodiscard]] table::GridCell cell(int column, const theme::USListStyle& style) const;

private:
  USListSortMark _mark;
  OnSort _onSort;
};

}  // namespace qorvi::module::quotes
