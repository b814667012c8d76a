#include "app/module/utils/profiles/profiles_table.h"

#include "app_theme/app_theme.h"
#include "app_theme/profile_style.h"
#include "app_theme/styles.h"
#include "app_theme/table_style.h"

#include <QPainter>
#include <QTextLayout>
#include <numeric>

namespace qorvi::module::profiles {

ProfileCell tableHeader(std::optional<QColor> color, const QString& text, bool alignLeft) {
  return {text, std::move(color), alignLeft, 1, true};
}

ProfileCell tableCell(std::optional<QColor> color, const QString& text, bool alignLeft) {
  QString shown = text;
  shown.remove(QStringLiteral("<br>"));
  return {shown, std::move(color), alignLeft, theme::ProfileTableStyle{}.cellMaxLines, false};
}

ProfileTable::ProfileTable(Options options, QWidget* parent) : QWidget(parent), _o(std::move(options)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  theme::AppTheme::repaintOnChange(this);
}

QFont ProfileTable::cellFont(bool header) const {
  const theme::ProfileTableStyle s;
  QFont f = font();
  f.setPixelSize(header ? s.headerPixelSize : s.cellPixelSize);
  f.setWeight(QFont::Normal);
  return f;
}

std::vector<qreal> ProfileTable::columnWidths(qreal width) const {
  const theme::ProfileTableStyle s;
  const qreal total = std::accumulate(_o.flex.begin(), _o.flex.end(), 0.0);
  const qreal gaps = s.cellGap * std::max<qreal>(0, static_cast<qreal>(_o.flex.size()) - 1);
  const qreal free = std::max<qreal>(0, width - 2 * s.sidePadding - gaps);
  std::vector<qreal> out;
  for (const qreal f : _o.flex) out.push_back(total > 0 ? free * f / total : 0);
  return out;
}

QStringList ProfileTable::linesOf(const ProfileCell& cell, qreal width) const {
  const QFont f = cellFont(cell.header);
  const QFontMetricsF fm(f);
  if (cell.maxLines <= 1) return {fm.elidedText(cell.text, Qt::ElideRight, width)};
  // Line breaks of the text break lines here too.
  QString text = cell.text;
  text.replace(u'\n', QChar::LineSeparator);
  QTextLayout layout(text, f);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QList<QPair<int, int>> ranges;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(std::max<qreal>(1, width));
    ranges.append({line.textStart(), line.textLength()});
  }
  layout.endLayout();
  QStringList out;
  for (int i = 0; i < ranges.size() && i < cell.maxLines; ++i) {
    const bool cut = i == cell.maxLines - 1 && ranges.size() > cell.maxLines;
    QString piece = cut ? text.mid(ranges[i].first) : text.mid(ranges[i].first, ranges[i].second);
    piece.replace(QChar::LineSeparator, u' ');
    piece = piece.trimmed();
    // The last line allowed takes the rest of the text, cut with an ellipsis.
    out << (cut ? fm.elidedText(piece + QChar(0x2026), Qt::ElideRight, width) : piece);
  }
  if (out.isEmpty()) out << QString();
  return out;
}

qreal ProfileTable::rowHeight(int row, const std::vector<qreal>& widths) const {
  const theme::ProfileTableStyle s;
  const qreal line = QFontMetricsF(cellFont(false)).height();
  int lines = 1;
  const auto& cells = _o.rows[static_cast<std::size_t>(row)];
  for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
    lines = std::max(lines, static_cast<int>(linesOf(cells[c], widths[c]).size()));
  }
  return lines * line + 2 * s.cellPaddingV;
}

int ProfileTable::heightForWidth(int width) const {
  const theme::ProfileTableStyle s;
  const auto widths = columnWidths(width);
  qreal h = s.headerHeight;
  for (int r = 0; r < rowCount(); ++r) h += rowHeight(r, widths);
  return static_cast<int>(std::ceil(h));
}

QSize ProfileTable::sizeHint() const {
  const int w = std::max(width(), 320);
  return {w, heightForWidth(w)};
}

QRectF ProfileTable::cellRect(int row, int column) const {
  const theme::ProfileTableStyle s;
  const auto widths = columnWidths(width());
  if (column < 0 || column >= static_cast<int>(widths.size()) || row < -1 || row >= rowCount()) return {};
  qreal x = s.sidePadding;
  for (int c = 0; c < column; ++c) x += widths[static_cast<std::size_t>(c)] + s.cellGap;
  if (row < 0) return {x, 0, widths[static_cast<std::size_t>(column)], s.headerHeight};
  qreal y = s.headerHeight;
  for (int r = 0; r < row; ++r) y += rowHeight(r, widths);
  return {x, y, widths[static_cast<std::size_t>(column)], rowHeight(row, widths)};
}

QStringList ProfileTable::shownLines(int row, int column) const {
  const auto widths = columnWidths(width());
  if (row < 0 || row >= rowCount() || column < 0 || column >= static_cast<int>(widths.size())) return {};
  const auto& cells = _o.rows[static_cast<std::size_t>(row)];
  if (column >= static_cast<int>(cells.size())) return {};
  return linesOf(cells[static_cast<std::size_t>(column)], widths[static_cast<std::size_t>(column)]);
}

void ProfileTable::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::ProfileTableStyle s = theme::ProfileStyles::of(this).table;
  const auto paintCell = [&](const ProfileCell& cell, const QRectF& box, Qt::Alignment vertical) {
    const QFont f = cellFont(cell.header);
    const qreal line = QFontMetricsF(f).height();
    const QStringList lines = linesOf(cell, box.width());
    p.setFont(f);
    p.setPen(cell.color.value_or(cell.header ? s.headerFg : s.cellFg));
    const qreal textH = line * static_cast<qreal>(lines.size());
    qreal y = vertical & Qt::AlignTop ? box.top() + s.cellPaddingV : box.center().y() - textH / 2;
    const Qt::Alignment h = cell.alignLeft ? Qt::AlignLeft : Qt::AlignRight;
    for (const QString& text : lines) {
      p.drawText(QRectF(box.left(), y, box.width(), line), h | Qt::AlignVCenter, text);
      y += line;
    }
  };
  for (int c = 0; c < columnCount() && c < static_cast<int>(_o.header.size()); ++c) {
    paintCell(_o.header[static_cast<std::size_t>(c)], cellRect(-1, c), Qt::AlignVCenter);
  }
  p.fillRect(QRectF(s.sidePadding, s.headerHeight - s.line, width() - 2 * s.sidePadding, s.line), s.lineColor);
  for (int r = 0; r < rowCount(); ++r) {
    const auto& cells = _o.rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < columnCount() && c < static_cast<int>(cells.size()); ++c) {
      paintCell(cells[static_cast<std::size_t>(c)], cellRect(r, c), _o.cellAlignment);
    }
  }
}

big_table::TableColumn buildProfileTableColumn(
    const QString& key, const QString& title, qreal width, Qt::Alignment alignment, bool fixed,
    std::function<QVariant(const QVariant& value, const QVariantMap& row, const QString& key)> formatter) {
  big_table::TableColumn column;
  column.key = key;
  column.title = title;
  column.width = width;
  column.fixed = fixed;
  column.sortable = false;
  column.expand = false;
  column.alignment = alignment;
  column.formatter = std::move(formatter);
  column.cellBuilder = [alignment, fixed](const QVariant& value, const QVariantMap&, const QString&) {
    const theme::BigTableStyle& s = theme::AppTheme::instance().styles().bigTable;
    const QString text = !value.isValid() || value.isNull() ? QStringLiteral("--") : value.toString();
    const theme::ProfileTableStyle table;
    const qreal side = fixed ? table.pinnedCellPadding : table.detailCellPadding;
    // The tab's cell size: an amount ("-1604.94万") fits a 100-wide column whole.
    return table::GridCell::ofText(text, s.bodyFg, table.cellPixelSize, alignment, QMarginsF(side, 0, side, 0));
  };
  return column;
}

}  // namespace qorvi::module::profiles
