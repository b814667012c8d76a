// The company-data tables: their cells (F10TableItem: the text in the
// primary text colour, aligned as the column says), headers and the
// conventions every tab's QorvTable shares (28 px header, zebra rows of the
// page background and the stripe colour, the hover colour).
#pragma once

#include "app/widgets/table/qorv_table_config.h"
#include "app_theme/f10_style.h"
#include "json/json.h"
#include "json/json.h"

#include <QString>

namespace qorvi::table {
class QorvTable;
}

namespace qorvi::module::quotes {

class F10TableItem final {
public:
  F10TableItem() = delete;

  [[nodiscard]] static table::GridCell cell(const QString& text, Qt::Alignment alignment, const theme::F10Style& style);
  // A cell in its own colour (rise, fall, grey).
  [[nodiscard]] static table::GridCell cell(const QString& text, Qt::Alignment alignment, const QColor& color,
                                            const theme::F10Style& style);
  // A right-aligned figure: shaped glyph by glyph when it is made of figures only.
  [[nodiscard]] static table::GridCell number(const QString& text, const QColor& color, const theme::F10Style& style);
  [[nodiscard]] static table::GridCell header(const QString& text, Qt::Alignment alignment, const theme::F10Style& style);
};

// A column of a given width showing `cell(row)` under `header`.
[[nodiscard]] table::TableColumnConfig f10Column(qreal width, std::function<table::GridCell()> header,
                                                 std::function<table::GridCell(int row)> cell, bool flex = false);

// The options every tab table starts from.
[[nodiscard]] table::QorvTableOptions f10TableOptions(const theme::F10Style& style, qreal rowHeight);

// A tab's table: the page background below its last row.
[[nodiscard]] table::QorvTable* f10Table(table::QorvTableConfig config, QWidget* parent);

// The text of a value in a server record: texts as they are, numbers as
// their decimal text, anything else empty.
[[nodiscard]] QString f10Text(const Json& record, const char* key);

}  // namespace qorvi::module::quotes
