// The compact position table: fifteen columns from code to currency, live
// figures replacing the server's where live quotes are on.
#pragma once

#include "app/module/utils/trade/table/table_header.h"
#include "app/module/utils/trade/table/table_items.h"

#include <vector>

class QWidget;

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::trade {

class PositionDataBuilder final {
public:
  PositionDataBuilder() = delete;

  [[nodiscard]] static std::vector<TableHeader> createHeader(const QWidget* context = nullptr);
  // One row of fifteen header cells.
  [[nodiscard]] static std::vector<std::vector<STableItem>> buildHeader(const QWidget* context);
  // One row of fifteen cells per position, in the list's order.
  [[nodiscard]] static std::vector<std::vector<TradeListItem>> buildTableData(
      QWidget* context, const std::vector<providers::TradePosition>& positions, const theme::AppTheme& theme);

  // Cell texts, shared with the tests.
  // Ratio as given, 2 decimals, signed, "%".
  [[nodiscard]] static QString signedPercent(std::optional<double> value);
  // Holding ratio: × 100, 2 decimals, no sign; any non-zero ratio at least 0.01%.
  [[nodiscard]] static QString holdingPercent(double ratio);
};

}  // namespace qorvi::module::trade
