// The configuration of the house data table (QorvTable): its columns, row
// count, borders, colours and heights, rebuilt by the owner at every data
// change. Cells are painted: a column's builders give GridCell values.
#pragma once

#include "app/widgets/table/grid_cell.h"

#include <QColor>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::table {

struct TableColumnConfig {
  // Px; in the fixed layout with isFlex, a flex factor (its integer part).
  qreal width = 0;
  bool isFlex = false;
  // Body cell backgrounds cycled by row; none: the row colour shows.
  std::optional<std::vector<QColor>> cellColors;
  std::function<GridCell(int rowIndex)> cellBuilder;
  std::function<GridCell()> headerBuilder;

  [[nodiscard]] TableColumnConfig copyWith(std::function<GridCell(int rowIndex)> cellBuilder) const;
};

// Told when a body row comes into view (true) and when it leaves (false):
// the visible rows' watcher (quote subscriptions, row decorations).
using TableRowContainer = std::function<void(int rowIndex, bool visible)>;

// What a table is built from; the configuration adds what follows from it.
struct QorvTableOptions {
  std::vector<TableColumnConfig> columns;
  int rowCount = 0;
  std::optional<qreal> fixedWidth;
  bool needBorderTop = false;
  bool needBorderBottom = false;
  bool needBorderLeft = false;
  bool needBorderRight = true;
  QColor hoverColor;
  QColor borderColor;
  Qt::CursorShape mouseCursor = Qt::PointingHandCursor;
  std::vector<QColor> zebraColors;
  QColor selectColor;
  int pinColumnCount = 0;
  qreal headerHeight = 0;
  qreal rowHeight = 0;
  TableRowContainer tableRowContainer;
  bool isSupportHotKey = false;
  // The security a row shows: flashes follow it across re-sorts, and the
  // rows in view are asked for live quotes by it. None: rows have no identity.
  std::function<QString(int rowIndex)> rowIdentity;
};

struct QorvTableConfig : QorvTableOptions {
  using Options = QorvTableOptions;

  explicit QorvTableConfig(Options options);

  qreal tableWidth = 0;

  // New columns and row count; the wrapper given, or the current one.
  [[nodiscard]] QorvTableConfig copyWith(std::vector<TableColumnConfig> columns, int rowCount,
                                         TableRowContainer tableRowContainer = {}) const;

  // The row's colour: the header takes the last zebra colour.
  [[nodiscard]] QColor rowColor(bool isHeader, int rowIndex) const;

private:
  [[nodiscard]] qreal calculateTableWidth() const;
};

// What a row of the table is painted with.
struct TableRowConfig {
  bool isHeader = false;
  QColor rowColor;
  QColor selectColor;
  QColor hoverColor;
  QColor borderColor;
  Qt::CursorShape mouseCursor = Qt::PointingHandCursor;
  int pinColumnCount = 0;
  std::optional<qreal> fixedWidth;
  qreal height = 0;
  bool needBorderLeft = false;
  bool needBorderRight = true;
};

struct TableCellConfig {
  // None: transparent.
  std::optional<QColor> color;
};

// The colour a body cell shows: the override (select, then hover), else the
// column's cellColors by row, else none. The header never uses cellColors.
[[nodiscard]] TableCellConfig cellConfig(const TableColumnConfig& column, int rowIndex, bool isHeader,
                                         std::optional<QColor> overrideColor);

}  // namespace qorvi::table
