// The columns of an index's constituent list and how each is sorted on the
// server: the name (sent as "symbol"), the price ("last") and the change rate
// ("changeRate"); ascending is sent as 0, descending as 1.
#pragma once

#include "app/quote/models/quote_model.h"
#include "utils/enum_support.h"

#include <QString>
#include <Qt>
#include <vector>

namespace qorvi::module::quotes {

QORVI_ENUM(StockListField, name, price, changeRate);
QORVI_ENUM(SortType, asc, desc);

// The list's sort: a column and its direction.
struct StockListSort {
  StockListField field = StockListField::changeRate;
  SortType type = SortType::desc;
  friend bool operator==(const StockListSort&, const StockListSort&) = default;
};

namespace StockListFieldExtend {

// Every column, in the order shown.
[[nodiscard]] const std::vector<StockListField>& all();
// The header text ("名称代码", "价格", "涨跌幅").
[[nodiscard]] QString displayText(StockListField field);
// The sort field the server takes.
[[nodiscard]] QString sortField(StockListField field);
// The column's share of the row: 100 for the name, 80 for the others.
[[nodiscard]] int flex(StockListField field);
[[nodiscard]] Qt::Alignment alignment(StockListField field);
// What a row shows in the column: the display name, the price text or the
// change-rate text of the quote.
[[nodiscard]] QString getValue(StockListField field, const quote::QuoteModel& model);

}  // namespace StockListFieldExtend

// 0 for ascending, 1 for descending.
[[nodiscard]] int sortTypeValue(SortType type);

// What a tap on `field` makes of `current`: the sorted column flips from
// descending to ascending and from anything else to descending; another
// column starts descending.
[[nodiscard]] StockListSort nextSort(const StockListSort& current, StockListField field);

}  // namespace qorvi::module::quotes
