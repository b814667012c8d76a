// The rollover records as the broker's export sends them: a real .xlsx
// workbook, one sheet "StockInOut" with a header row and a row per record;
// the same records always make the same bytes.
#pragma once

#include "json/json.h"

#include <QByteArray>

namespace qorvi::sim {

inline constexpr char kRolloverSheet[] = "StockInOut";
// The header row, in column order.
inline constexpr const char* kRolloverColumns[] = {"accountNumber", "tradeDate",  "deliveryDate", "rolloverType",
                                                   "marketCode",    "stockCode",  "stockName",    "quantity",
                                                   "status"};

// Empty when the workbook could not be written.
[[nodiscard]] QByteArray rolloverWorkbook(const Json& records);

}  // namespace qorvi::sim
