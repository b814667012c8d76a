#include "app/widgets/table/qorv_fill_blank_table.h"

#include <cmath>

namespace qorvi::table {

QorvFillBlankTable::QorvFillBlankTable(QorvTableConfig config, TableController* controller, QWidget* parent,
                                       clock::Clock& clock)
    : QWidget(parent), _config(std::move(config)), _table(new QorvTable(_config, controller, this, clock)) {
  _table->setSelectableRowCount(_config.rowCount);
  connect(_table, &QorvTable::rowTapped, this, [this](int row, int column) {
    if (row < _config.rowCount) Q_EMIT rowTapped(row, column);
  });
  connect(_table, &QorvTable::rowDoubleTapped, this, [this](int row, int column) {
    if (row < _config.rowCount) Q_EMIT rowDoubleTapped(row, column);
  });
  connect(_table, &QorvTable::rowContextRequested, this, [this](int row, int column, QPoint global) {
    if (row < _config.rowCount) Q_EMIT rowContextRequested(row, column, global);
  });
}

int QorvFillBlankTable::showRows(const QorvTableConfig& config, qreal height) {
  const qreal extent = config.rowHeight + 1;
  const qreal needed = config.rowCount * extent + config.headerHeight + 1;
  if (height <= needed || extent <= 0) return config.rowCount;
  const qreal free = height - (config.headerHeight + 1);
  int rows = static_cast<int>(std::floor(free / extent));
  const qreal rest = std::fmod(free, extent);
  if (rest - 1 > 0) ++rows;  // a partly shown last row
  return rows;
}

int QorvFillBlankTable::blankColumns(const QorvTableConfig& config, qreal width) {
  if (config.fixedWidth) return 0;
  qreal sum = 0;
  for (const auto& c : config.columns) sum += c.width + 1;
  if (width <= sum + kBlankColumnWidth) return 0;
  return static_cast<int>(std::floor((width - sum) / kBlankColumnWidth));
}

QorvTableConfig QorvFillBlankTable::fill(const QorvTableConfig& config, QSizeF size) {
  const int rows = showRows(config, size.height());
  const int blanks = blankColumns(config, size.width());
  const int dataRows = config.rowCount;
  std::vector<TableColumnConfig> columns;
  columns.reserve(config.columns.size() + static_cast<std::size_t>(blanks));
  for (const auto& c : config.columns) {
    if (rows <= dataRows) {
      columns.push_back(c);
      continue;
    }
    // Always over the caller's own builder, so data rows never turn blank.
    columns.push_back(c.copyWith([builder = c.cellBuilder, dataRows](int row) {
      return row < dataRows && builder ? builder(row) : GridCell();
    }));
  }
  for (int i = 0; i < blanks; ++i) {
    TableColumnConfig blank;
    blank.width = kBlankColumnWidth;
    blank.cellBuilder = [](int) { return GridCell(); };
    blank.headerBuilder = [] { return GridCell(); };
    columns.push_back(std::move(blank));
  }
  TableRowContainer wrapper;
  if (config.tableRowContainer) {
    wrapper = [inner = config.tableRowContainer, dataRows](int row, bool visible) {
      if (row < dataRows) inner(row, visible);
    };
  }
  QorvTableConfig shown = config.copyWith(std::move(columns), rows, std::move(wrapper));
  // Blank rows show no security.
  if (config.rowIdentity && rows > dataRows) {
    shown.rowIdentity = [inner = config.rowIdentity, dataRows](int row) {
      return row < dataRows ? inner(row) : QString();
    };
  }
  return shown;
}

void QorvFillBlankTable::setConfig(QorvTableConfig config) {
  _config = std::move(config);
  recompute();
}

void QorvFillBlankTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _table->setGeometry(rect());
  recompute();
}

void QorvFillBlankTable::recompute() {
  _table->setSelectableRowCount(_config.rowCount);
  _table->setConfig(fill(_config, size()));
}

}  // namespace qorvi::table
