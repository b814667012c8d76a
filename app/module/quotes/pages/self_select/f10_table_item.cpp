#include "app/module/quotes/pages/self_select/f10_table_item.h"

#include "app/widgets/table/grid_view.h"
#include "app/widgets/table/qorv_table.h"
#include "json/json.h"

#include <QRegularExpression>
#include <cmath>

namespace qorvi::module::quotes {

table::GridCell F10TableItem::cell(const QString& text, Qt::Alignment alignment, const theme::F10Style& style) {
  return cell(text, alignment, style.cellFg, style);
}

table::GridCell F10TableItem::cell(const QString& text, Qt::Alignment alignment, const QColor& color,
                                   const theme::F10Style& style) {
  return table::GridCell::ofText(text, color, style.tableTextPixelSize, alignment | Qt::AlignVCenter,
                                 QMarginsF(style.cellPaddingH, 0, style.cellPaddingH, 0));
}

table::GridCell F10TableItem::number(const QString& text, const QColor& color, const theme::F10Style& style) {
  return table::GridCell::ofNumber(text, color, style.tableTextPixelSize, QMarginsF(style.cellPaddingH, 0, style.cellPaddingH, 0));
}

table::GridCell F10TableItem::header(const QString& text, Qt::Alignment alignment, const theme::F10Style& style) {
  return table::GridCell::ofText(text, style.headerFg, style.tableTextPixelSize, alignment | Qt::AlignVCenter,
                                 QMarginsF(style.cellPaddingH, 0, style.cellPaddingH, 0));
}

table::TableColumnConfig f10Column(qreal width, std::function<table::GridCell()> header,
                                   std::function<table::GridCell(int row)> cell, bool flex) {
  table::TableColumnConfig column;
  column.width = width;
  column.isFlex = flex;
  column.headerBuilder = std::move(header);
  column.cellBuilder = std::move(cell);
  return column;
}

table::QorvTableOptions f10TableOptions(const theme::F10Style& style, qreal rowHeight) {
  table::QorvTableOptions o;
  o.zebraColors = {style.background, style.stripe};
  o.hoverColor = style.hover;
  o.selectColor = style.hover;
  o.borderColor = style.dividerColor;
  o.mouseCursor = Qt::ArrowCursor;
  o.headerHeight = style.tableHeaderHeight;
  o.rowHeight = rowHeight;
  o.needBorderRight = false;
  return o;
}

table::QorvTable* f10Table(table::QorvTableConfig config, QWidget* parent) {
  auto* t = new table::QorvTable(std::move(config), nullptr, parent);
  QPalette pal = t->view()->viewport()->palette();
  pal.setColor(QPalette::Base, theme::F10Style::of(parent).background);
  t->view()->viewport()->setPalette(pal);
  return t;
}

QString f10Text(const Json& record, const char* key) {
  if (!record.is_object()) return {};
  const auto it = record.find(key);
  if (it == record.end() || it->is_null()) return {};
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  if (it->is_number_integer()) return QString::number(it->get<qint64>());
  if (it->is_number()) {
    const double v = it->get<double>();
    if (!std::isfinite(v)) return {};
    return QString::number(v, 'f', 10).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
  }
  if (it->is_boolean()) return it->get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
  return QString::fromStdString(it->dump());
}

}  // namespace qorvi::module::quotes
