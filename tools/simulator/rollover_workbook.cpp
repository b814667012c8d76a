#include "simulator/rollover_workbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace qorvi::sim {

QByteArray rolloverWorkbook(const Json& records) {
  // libxlsxwriter writes files only.
  QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QByteArray path = dir.filePath(QStringLiteral("export.xlsx")).toLocal8Bit();
  lxw_workbook* book = workbook_new(path.constData());
  if (!book) return {};
  // A fixed creation time: the same records make the same bytes.
  lxw_doc_properties properties{};
  properties.created = 1262304000;  // 2010-01-01 00:00 UTC
  workbook_set_properties(book, &properties);
  lxw_worksheet* sheet = workbook_add_worksheet(book, kRolloverSheet);
  lxw_col_t col = 0;
  for (const char* name : kRolloverColumns) worksheet_write_string(sheet, 0, col++, name, nullptr);
  lxw_row_t row = 1;
  for (const Json& record : records) {
    col = 0;
    for (const char* name : kRolloverColumns) {
      const auto it = record.find(name);
      if (it != record.end() && it->is_number()) {
        worksheet_write_number(sheet, row, col, it->get<double>(), nullptr);
      } else if (it != record.end() && it->is_string()) {
        worksheet_write_string(sheet, row, col, it->get<std::string>().c_str(), nullptr);
      }
      ++col;
    }
    ++row;
  }
  if (workbook_close(book) != LXW_NO_ERROR) return {};
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace qorvi::sim
