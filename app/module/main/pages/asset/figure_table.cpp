#include "app/module/main/pages/asset/figure_table.h"

#include "app_theme/app_theme.h"

#include <QPainter>
#include <QWidget>

namespace qorvi::module::main {

theme::AssetPageStyles assetStyles(const QWidget* w) { return theme::assetPageStyles(theme::AppTheme::of(w)); }

const QStaticText& FigureTextCache::text(const QString& text, const QFont& font, qreal width, Qt::TextElideMode mode) {
  if (_texts.size() > 512) _texts.clear();
  const Key key{text, font.pixelSize(), font.weight(), int(width), mode};
  auto it = _texts.find(key);
  if (it != _texts.end()) return *it;
  QStaticText laid(text);
  laid.setTextFormat(Qt::PlainText);
  laid.prepare(QTransform(), font);
  if (laid.size().width() > width) {
    laid.setText(QFontMetricsF(font).elidedText(text, mode, width));
    laid.prepare(QTransform(), font);
  }
  return *_texts.insert(key, laid);
}

void drawCachedText(QPainter& p, FigureTextCache& cache, const QRectF& box, Qt::Alignment horizontal,
                    const QString& text, const QFont& font, Qt::TextElideMode mode) {
  const QStaticText& laid = cache.text(text, font, box.width(), mode);
  const QSizeF size = laid.size();
  const qreal x = horizontal & Qt::AlignRight ? box.right() - size.width() : box.left();
  p.setFont(font);
  p.drawStaticText(QPointF(x, box.top() + (box.height() - size.height()) / 2), laid);
}

QRectF figureRowRect(const theme::AssetTableStyle& st, qreal left, qreal top, int row) {
  const qreal pitch = st.rowHeight + st.lineWidth;
  return {left, top + row * pitch + st.lineWidth, st.labelWidth + st.valueWidth, st.rowHeight};
}

qreal figureTableHeight(const theme::AssetTableStyle& st, int rows) {
  return rows * st.rowHeight + (rows + 1) * st.lineWidth;
}

void paintFigureRow(QPainter& p, const theme::AssetTableStyle& st, const QRectF& row, bool alternate,
                    const QString& label, const QString* value, const QWidget* context, FigureTextCache& cache) {
  p.fillRect(QRectF(row.left(), row.top() - st.lineWidth, row.width(), st.lineWidth), st.line);
  p.fillRect(row, alternate ? st.rowAltBg : st.rowBg);
  QFont f = context->font();
  f.setPixelSize(st.pixelSize);
  const QRectF labelBox(row.left() + st.cellPadding, row.top(), st.labelWidth - st.cellPadding, row.height());
  p.setPen(st.labelFg);
  drawCachedText(p, cache, labelBox, Qt::AlignLeft, label, f);
  if (!value) return;
  const QRectF valueBox(row.left() + st.labelWidth, row.top(), st.valueWidth - st.cellPadding, row.height());
  p.setPen(st.valueFg);
  drawCachedText(p, cache, valueBox, Qt::AlignRight, *value, f, Qt::ElideLeft);
}

void paintFigureLine(QPainter& p, const theme::AssetTableStyle& st, qreal left, qreal y, qreal width) {
  p.fillRect(QRectF(left, y, width, st.lineWidth), st.line);
}

}  // namespace qorvi::module::main
