#include "app/widgets/table/qorv_table_config.h"

#include "app_core/log/qorv_log.h"

namespace qorvi::table {

namespace {

// Shown when zebraColors is empty, so the mistake cannot go unseen.
constexpr QRgb kMissingZebra = 0xFFF44336;

}  // namespace

TableColumnConfig TableColumnConfig::copyWith(std::function<GridCell(int rowIndex)> builder) const {
  TableColumnConfig c = *this;
  c.cellBuilder = std::move(builder);
  return c;
}

QorvTableConfig::QorvTableConfig(Options o) : QorvTableOptions(std::move(o)) {
  tableWidth = calculateTableWidth();
}

qreal QorvTableConfig::calculateTableWidth() const {
  if (fixedWidth) return *fixedWidth;
  qreal width = static_cast<qreal>(columns.size()) - 1;
  if (needBorderLeft) width += 1;
  if (needBorderRight) width += 1;
  for (const auto& c : columns) width += c.width;
  return width;
}

QorvTableConfig QorvTableConfig::copyWith(std::vector<TableColumnConfig> newColumns, int newRowCount,
                                          TableRowContainer wrapper) const {
  QorvTableConfig c = *this;
  c.columns = std::move(newColumns);
  c.rowCount = newRowCount;
  if (wrapper) c.tableRowContainer = std::move(wrapper);
  c.tableWidth = c.calculateTableWidth();
  return c;
}

QColor QorvTableConfig::rowColor(bool isHeader, int rowIndex) const {
  if (zebraColors.empty()) {
    app_core::QORVLog::debug(QStringLiteral("table row color error, please set config zebraColors"));
    return QColor::fromRgba(kMissingZebra);
  }
  if (isHeader) return zebraColors.back();
  return zebraColors[static_cast<std::size_t>(rowIndex) % zebraColors.size()];
}

TableCellConfig cellConfig(const TableColumnConfig& column, int rowIndex, bool isHeader,
                           std::optional<QColor> overrideColor) {
  if (overrideColor) return {overrideColor};
  if (!isHeader && column.cellColors && !column.cellColors->empty()) {
    return {(*column.cellColors)[static_cast<std::size_t>(rowIndex) % column.cellColors->size()]};
  }
  return {};
}

}  // namespace qorvi::table
