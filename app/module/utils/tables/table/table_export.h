// Spreadsheet export of a desktop data table: what the table shows, as an
// xlsx sheet with a coloured header row, each column aligned as on screen, and
// numbers where a cell reads as one. The sheet is collected on the UI thread a
// slice at a time, written by libxlsxwriter on a worker thread to a temporary
// file beside the target and renamed over it, so a failure never leaves a
// partial file and the window never stalls.
#pragma once

#include "app/module/utils/tables/table/table_item_data.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module::tables {

class TableBaseViewModelBase;

// The value a cell is written as: a number only for a plain decimal (sign,
// digits, point, exponent) without a leading zero before another digit and of
// at most 15 significant digits, so codes such as "00700" and order numbers of
// 19 digits stay text.
[[nodiscard]] std::optional<double> exportNumber(const QString& content);

// A font colour as the export names it: ARGB in 8 lower-case hex digits.
[[nodiscard]] QString exportColorName(const QColor& color);

struct ExportColumn {
  QString title;
  DTItemAlign align = DTItemAlign::right;
  // None: the library's default width.
  std::optional<double> width;
};

struct ExportCell {
  QString content;
  std::optional<QColor> color;
};

struct ExportSheet {
  QString sheetName;
  std::vector<ExportColumn> columns;
  std::vector<std::vector<ExportCell>> rows;
  // The merged row of an empty table.
  QString emptyText;
};

// The sheet of `viewModel` as it shows now; widths from `columnWidths` by
// field key (a negative one is not applied), else 14 + 0.00001 × i.
[[nodiscard]] QCoro::Task<ExportSheet> collectSheet(TableBaseViewModelBase& viewModel, QWidget* context,
                                                    QHash<QString, double> columnWidths, QString sheetName,
                                                    QStringList excludeColumns);

// Writes `sheet` to `path` (a temporary file beside it, then renamed over it).
// Any thread. Nothing on success, else the error, with no file left behind.
[[nodiscard]] std::optional<QString> writeSheet(const ExportSheet& sheet, const QString& path);
// The same on a worker thread.
[[nodiscard]] QCoro::Task<std::optional<QString>> writeSheetInBackground(ExportSheet sheet, QString path);

}  // namespace qorvi::module::tables
