#include "app/module/main/pages/asset/figure_table.h"

#include "app_theme/app_theme.h"

#include <QPainter>
#include <QWidget>

namespace qorvi::module::main {

theme::AssetPageStyles assetStyles(const QWidget* w) { return theme::assetPageStyles(theme::AppTheme::of(w)); }

QRectF figureRowRect(const theme::AssetTableStyle& st, qreal left, qreal top, int row) {
  const qreal pitch = st.rowHeight + st.lineWidth;
  return {left, top + row * pitch + st.lineWidth, st.labelWidth + st.valueWidth, st.rowHeight};
}

qreal figureTableHeight(const theme::AssetTableStyle& st, int rows) {
  return rows * st.rowHeight + (rows + 1) * st.lineWidth;
}

void paintFigureRow(QPainter& p, const theme::AssetTableStyle& st, const QRectF& row, bool alternate,
                    const QString& label, const QString* value, const QWidget* context) {
  p.fillRect(QRectF(row.left(), row.top() - st.lineWidth, row.width(), st.lineWidth), st.line);
  p.fillRect(row, alternate ? st.rowAltBg : st.rowBg);
  QFont f = context->font();
  f.setPixelSize(st.pixelSize);
  p.setFont(f);
  const QFontMetricsF fm(f);
  const QRectF labelBox(row.left() + st.cellPadding, row.top(), st.labelWidth - st.cellPadding, row.height());
  p.setPen(st.labelFg);
  p.drawText(labelBox, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(label, Qt::ElideRight, labelBox.width()));
  if (!value) return;
  const QRectF valueBox(row.left() + st.labelWidth, row.top(), st.valueWidth - st.cellPadding, row.height());
  p.setPen(st.valueFg);
  p.drawText(valueBox, Qt::AlignVCenter | Qt::AlignRight, fm.elidedText(*value, Qt::ElideLeft, valueBox.width()));
}

void paintFigureLine(QPainter& p, const theme::AssetTableStyle& st, qreal left, qreal y, qreal width) {
  p.fillRect(QRectF(left, y, width, st.lineWidth), st.line);
}

}  // namespace qorvi::module::main
