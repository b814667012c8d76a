#include "app/module/quotes/pages/stock_ranking/stock_ranking_header.h"

#include "app/module/quotes/pages/stock_ranking/stock_ranking_tile.h"

namespace qorvi::module::quotes {

using quote::StockSortField;
using quote::StockSortType;

StockRankingHeader::StockRankingHeader(StockSortField field, std::optional<StockSortType> type, OnSort onSort)
    : _onSort(std::move(onSort)) {
  _mark.field = quote::StockSortFieldExtend::sortFieldByTabId(quote::StockSortFieldExtend::value(field));
  _mark.type = field == StockSortField::fallRate ? StockSortType::asc : type.value_or(StockSortType::desc);
}

void StockRankingHeader::tap(StockSortField field) {
  _mark.tap(field);
  if (_onSort) _onSort(_mark.field, _mark.type);
}

table::GridCell StockRankingHeader::cell(int column, const theme::USListStyle& style) const {
  if (column <= 0) return usNameHeaderCell(style);
  const auto& fields = StockRankingTile::fields();
  if (column > static_cast<int>(fields.size())) return {};
  const StockSortField field = fields[static_cast<std::size_t>(column - 1)];
  return usHeaderCell(quote::StockSortFieldExtend::descriptionInPhase(field),
                      field == _mark.field ? std::optional<StockSortType>(_mark.type) : std::nullopt, style);
}

}  // namespace qorvi::module::quotes
