#include "app/module/utils/tables/table/table_export.h"

#include "app/core/utils/app_utils.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/completer.h"
#include "async/delay.h"
#include "error_guard/error_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QUuid>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>
#include <xlsxwriter.h>

namespace qorvi::module::tables {

namespace {

// Rows collected per turn of the event loop.
constexpr int kCollectSlice = 400;
constexpr QRgb kHeaderFill = 0xC0D9F4;
constexpr double kDefaultWidth = 14;
constexpr double kWidthStep = 0.00001;
constexpr int kMaxSignificantDigits = 15;
constexpr int kMaxSheetName = 31;

lxw_format_alignments xlsxAlign(DTItemAlign align) {
  switch (align) {
    case DTItemAlign::left:
      return LXW_ALIGN_LEFT;
    case DTItemAlign::center:
      return LXW_ALIGN_CENTER;
    case DTItemAlign::right:
      break;
  }
  return LXW_ALIGN_RIGHT;
}

// Sheet names are at most 31 characters, without []:*?/\.
QString validSheetName(const QString& name) {
  QString out;
  for (const QChar c : name) {
    if (QStringLiteral("[]:*?/\\").contains(c)) continue;
    out.append(c);
  }
  out = out.left(kMaxSheetName);
  return out.isEmpty() ? QStringLiteral("sheet1") : out;
}

// The formats of one workbook, one per (alignment, font colour).
class Formats final {
public:
  explicit Formats(lxw_workbook* book) : _book(book) {}
  lxw_format* cell(DTItemAlign align, std::optional<QRgb> color) {
    const auto key = std::make_tuple(static_cast<int>(align), color.has_value(), color.value_or(0));
    auto it = _cells.find(key);
    if (it != _cells.end()) return it->second;
    lxw_format* f = workbook_add_format(_book);
    format_set_align(f, xlsxAlign(align));
    if (color) format_set_font_color(f, *color & 0xFFFFFF);
    _cells.emplace(key, f);
    return f;
  }
  lxw_format* header(DTItemAlign align) {
    auto it = _headers.find(static_cast<int>(align));
    if (it != _headers.end()) return it->second;
    lxw_format* f = workbook_add_format(_book);
    format_set_align(f, xlsxAlign(align));
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_bg_color(f, kHeaderFill);
    _headers.emplace(static_cast<int>(align), f);
    return f;
  }

private:
  lxw_workbook* _book;
  std::map<std::tuple<int, bool, QRgb>, lxw_format*> _cells;
  std::map<int, lxw_format*> _headers;
};

QString errorText(lxw_error error) { return QString::fromUtf8(lxw_strerror(error)); }

std::optional<QString> fillSheet(lxw_workbook* book, lxw_worksheet* sheet, const ExportSheet& data) {
  Formats formats(book);
  const auto n = static_cast<lxw_col_t>(data.columns.size());
  for (lxw_col_t i = 0; i < n; ++i) {
    const ExportColumn& c = data.columns[i];
    const QByteArray title = c.title.toUtf8();
    if (const lxw_error e = worksheet_write_string(sheet, 0, i, title.constData(), formats.header(c.align))) {
      return errorText(e);
    }
    if (c.width && *c.width >= 0) worksheet_set_column(sheet, i, i, *c.width, nullptr);
  }
  if (data.rows.empty()) {
    const QByteArray empty = data.emptyText.toUtf8();
    lxw_format* centred = formats.cell(DTItemAlign::center, std::nullopt);
    const lxw_error e = n > 1 ? worksheet_merge_range(sheet, 1, 0, 1, n - 1, empty.constData(), centred)
                              : worksheet_write_string(sheet, 1, 0, empty.constData(), centred);
    return e ? std::optional(errorText(e)) : std::nullopt;
  }
  for (std::size_t r = 0; r < data.rows.size(); ++r) {
    const auto& row = data.rows[r];
    const auto rowIndex = static_cast<lxw_row_t>(r + 1);
    for (lxw_col_t i = 0; i < n && i < row.size(); ++i) {
      const ExportCell& cell = row[i];
      std::optional<QRgb> color;
      if (cell.color) color = cell.color->rgba();
      lxw_format* format = formats.cell(data.columns[i].align, color);
      lxw_error e = LXW_NO_ERROR;
      if (const std::optional<double> number = exportNumber(cell.content)) {
        e = worksheet_write_number(sheet, rowIndex, i, *number, format);
      } else {
        const QByteArray text = cell.content.toUtf8();
        e = worksheet_write_string(sheet, rowIndex, i, text.constData(), format);
      }
      if (e) return errorText(e);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> exportNumber(const QString& content) {
  const std::optional<double> value = parseDecimal(content);
  if (!value) return std::nullopt;
  qsizetype i = 0;
  if (i < content.size() && (content[i] == u'+' || content[i] == u'-')) ++i;
  if (i + 1 < content.size() && content[i] == u'0' && content[i + 1].isDigit()) return std::nullopt;
  int significant = 0;
  bool leading = true;
  for (; i < content.size() && content[i] != u'e' && content[i] != u'E'; ++i) {
    if (!content[i].isDigit()) continue;
    if (leading && content[i] == u'0') continue;
    leading = false;
    ++significant;
  }
  if (significant > kMaxSignificantDigits) return std::nullopt;
  return value;
}

QString exportColorName(const QColor& color) {
  return QStringLiteral("%1").arg(color.rgba(), 8, 16, QLatin1Char('0')).toLower();
}

QCoro::Task<ExportSheet> collectSheet(TableBaseViewModelBase& viewModel, QWidget* context,
                                      QHash<QString, double> columnWidths, QString sheetName,
                                      QStringList excludeColumns) {
  QPointer<TableBaseViewModelBase> vm(&viewModel);
  QPointer<QWidget> ctx(context);
  ExportSheet sheet;
  sheet.sheetName = std::move(sheetName);
  sheet.emptyText = l10n::L10n::of(context).no_data();
  std::vector<int> exported;
  for (int i = 0; i < vm->columnCount(); ++i) {
    const DTColumnItem& c = vm->columnAt(i);
    if (excludeColumns.contains(c.field)) continue;
    ExportColumn column{c.title(context), c.align, std::nullopt};
    const auto given = columnWidths.constFind(c.field);
    if (given != columnWidths.constEnd()) {
      if (*given >= 0) column.width = *given;
    } else {
      column.width = kDefaultWidth + kWidthStep * static_cast<double>(sheet.columns.size());
    }
    sheet.columns.push_back(std::move(column));
    exported.push_back(i);
  }
  const int rows = vm->rowCount();
  sheet.rows.reserve(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    // A long table is read a slice per turn, so the window keeps painting.
    if (r > 0 && r % kCollectSlice == 0) {
      QCoro::Task<void> pause = async::delay(std::chrono::milliseconds(0));
      co_await std::move(pause);
      if (!vm || r >= vm->rowCount()) break;
    }
    std::vector<ExportCell> row;
    row.reserve(exported.size());
    for (const int i : exported) {
      // The content as it is: the screen's private-mode mask does not apply.
      TableItemData data = vm->getItemData(ctx, i, r);
      row.push_back(ExportCell{std::move(data.content), data.contentColor});
    }
    sheet.rows.push_back(std::move(row));
  }
  co_return sheet;
}

std::optional<QString> writeSheet(const ExportSheet& sheet, const QString& path) {
  const QFileInfo target(path);
  const QString temporary =
      target.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
  const QByteArray tempPath = QFile::encodeName(temporary);
  lxw_workbook* book = workbook_new(tempPath.constData());
  if (!book) return QStringLiteral("cannot create the workbook");
  const QByteArray name = validSheetName(sheet.sheetName).toUtf8();
  lxw_worksheet* ws = workbook_add_worksheet(book, name.constData());
  if (!ws) ws = workbook_add_worksheet(book, nullptr);
  std::optional<QString> error = ws ? fillSheet(book, ws, sheet) : std::optional(QStringLiteral("cannot add the sheet"));
  const lxw_error closed = workbook_close(book);
  if (!error && closed != LXW_NO_ERROR) error = errorText(closed);
  if (!error && std::rename(tempPath.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
    error = QStringLiteral("cannot move the file into place");
  }
  if (error) QFile::remove(temporary);
  return error;
}

QCoro::Task<std::optional<QString>> writeSheetInBackground(ExportSheet sheet, QString path) {
  async::Completer<std::optional<QString>> done;
  auto guard = std::make_unique<QObject>();
  QPointer<QObject> receiver(guard.get());
  QThread* worker = QThread::create([done, receiver, sheet = std::move(sheet), path = std::move(path)]() mutable {
    std::optional<QString> result;
    try {
      // Freed here, not where the thread object is deleted (the UI thread).
      const ExportSheet owned = std::move(sheet);
      result = writeSheet(owned, path);
    } catch (const std::exception& e) {
      result = QString::fromUtf8(e.what());
    }
    QMetaObject::invokeMethod(
        receiver.data(), [done, result] { done.complete(result); }, Qt::QueuedConnection);
  });
  QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start();
  async::SharedFuture<std::optional<QString>> future = done.future();
  std::optional<QString> result = co_await future;
  co_return result;
}

QCoro::Task<void> TableBaseViewModelBase::exportTableToExcel(BuildContext context, QHash<QString, double> columnWidths,
                                                           QString fileName, QStringList excludeColumns) {
  QPointer<TableBaseViewModelBase> self(this);
  QPointer<QWidget> ctx(context);
  QCoro::Task<ExportSheet> collecting = collectSheet(*this, context, std::move(columnWidths), fileName, std::move(excludeColumns));
  ExportSheet sheet = co_await std::move(collecting);
  QCoro::Task<std::optional<QString>> asking = AppUtils::savePath(fileName + QStringLiteral(".xlsx"), QStringLiteral("xlsx"));
  const std::optional<QString> path = co_await std::move(asking);
  if (!path || path->isEmpty()) co_return;
  QCoro::Task<std::optional<QString>> writing = writeSheetInBackground(std::move(sheet), *path);
  const std::optional<QString> error = co_await std::move(writing);
  if (!error) co_return;
  // The user must not take a failed export for a saved file.
  ui::QORVLoading::showError(l10n::L10n::of(ctx).custom_export_failed());
  ErrorGuard::instance().reportMessage(QStringLiteral("ExportError"), *error);
}

}  // namespace qorvi::module::tables
