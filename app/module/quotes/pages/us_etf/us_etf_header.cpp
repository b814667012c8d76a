#include "app/module/quotes/pages/us_etf/us_etf_header.h"

#include "app/module/quotes/pages/us_etf/us_etf_tile.h"

namespace qorvi::module::quotes {

USEtfHeader::USEtfHeader(quote::StockSortField field, quote::StockSortType type, OnSort onSort)
    : _mark{field, type}, _onSort(std::move(onSort)) {}

void USEtfHeader::tap(quote::StockSortField field) {
  _mark.tap(field);
  if (_onSort) _onSort(_mark.field, _mark.type);
}

table::GridCell USEtfHeader::cell(int column, const theme::USListStyle& style) const {
  if (column <= 0) return usNameHeaderCell(style);
  const auto& fields = USEtfTile::fields();
  if (column > static_cast<int>(fields.size())) return {};
  const quote::StockSortField field = fields[static_cast<std::size_t>(column - 1)];
  return usHeaderCell(quote::StockSortFieldExtend::description(field),
                      field == _mark.field ? std::optional(_mark.type) : std::nullopt, style);
}

}  // namespace qorvi::module::quotes
