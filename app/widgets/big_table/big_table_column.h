// A column of the big tables: which value of a row map it shows, its title,
// width and alignment, whether it stays in place (pinned) and sorts, and how
// its cell is painted.
#pragma once

#include "app/widgets/table/grid_cell.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace qorvi::big_table {

struct TableColumn {
  QString key;
  QString title;
  qreal width = 0;
  // Stays in place when the row scrolls sideways (only the unbroken leading
  // run of fixed columns counts).
  bool fixed = false;
  bool sortable = false;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  // Rows that do not scroll sideways: takes the free width.
  bool expand = false;
  std::function<table::GridCell(const QVariant& value, const QVariantMap& row, const QString& key)> cellBuilder;
  std::function<QVariant(const QVariant& value, const QVariantMap& row, const QString& key)> formatter;
};

// The unbroken run of fixed columns at the start.
[[nodiscard]] int fixedColumnCount(const std::vector<TableColumn>& columns);

}  // namespace qorvi::big_table
