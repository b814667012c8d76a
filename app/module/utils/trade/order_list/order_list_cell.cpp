#include "app/module/utils/trade/order_list/order_list_cell.h"

#include "app/core/utils/symbol_utils.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/order_list_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::module::trade::order_list {
namespace {

QFont lineFont(const OrderCellLine& line, qreal pixelSize) {
  QFont f;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  f.setWeight(static_cast<QFont::Weight>(line.weight));
  return f;
}

qreal glyphWidth(const OrderCellLine& line) {
  return line.glyph ? line.pixelSize + theme::OrderListTableStyle{}.statusGap : 0;
}

}  // namespace

OrderListCell::OrderListCell(OrderCellLine first, std::optional<OrderCellLine> second, Qt::Alignment alignment,
                             QMarginsF padding)
    : _first(std::move(first)), _second(std::move(second)), _alignment(alignment), _padding(padding) {}

qreal OrderListCell::fittedPixelSize(const OrderCellLine& line, qreal width) {
  qreal size = line.pixelSize;
  while (size > line.minPixelSize && QFontMetricsF(lineFont(line, size)).horizontalAdvance(line.text) > width) {
    size = std::max(line.minPixelSize, size - 1);
  }
  return size;
}

void OrderListCell::paintLine(QPainter& painter, const OrderCellLine& line, const QRectF& box) const {
  qreal lead = glyphWidth(line);
  QSizeF badge;
  if (!line.badgeSymbol.isEmpty()) {
    badge = core::SymbolUtils::marketTagSize(line.badgeSymbol);
    lead += badge.width() + theme::OrderListTableStyle{}.statusGap;
  }
  const qreal room = std::max<qreal>(0, box.width() - lead);
  const QFont font = lineFont(line, fittedPixelSize(line, room));
  const QFontMetricsF fm(font);
  const QString text = fm.elidedText(line.text, Qt::ElideRight, room);
  const qreal textW = std::min(room, fm.horizontalAdvance(text));
  qreal x = (_alignment & Qt::AlignRight) ? box.right() - lead - textW : box.left();
  if (line.glyph) {
    const QRectF g(x, box.center().y() - line.pixelSize / 2, line.pixelSize, line.pixelSize);
    theme::paintIconGlyph(painter, g, *line.glyph, line.pixelSize, line.color);
    x += glyphWidth(line);
  }
  if (!badge.isEmpty()) {
    core::SymbolUtils::paintMarketTag(painter, QPointF(x, box.center().y() - badge.height() / 2), line.badgeSymbol);
    x += badge.width() + theme::OrderListTableStyle{}.statusGap;
  }
  painter.setFont(font);
  painter.setPen(line.color);
  painter.drawText(QRectF(x, box.top(), textW + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   text);
}

void OrderListCell::paint(QPainter& painter, const QRectF& rect, const table::CellPaintState&) const {
  const QRectF inner = rect.marginsRemoved(_padding);
  const qreal firstH = QFontMetricsF(lineFont(_first, _first.pixelSize)).height();
  if (!_second) {
    paintLine(painter, _first, QRectF(inner.left(), inner.center().y() - firstH / 2, inner.width(), firstH));
    return;
  }
  const qreal gap = theme::OrderListTableStyle{}.lineGap;
  const qreal secondH = QFontMetricsF(lineFont(*_second, _second->pixelSize)).height();
  const qreal top = inner.center().y() - (firstH + gap + secondH) / 2;
  paintLine(painter, _first, QRectF(inner.left(), top, inner.width(), firstH));
  paintLine(painter, *_second, QRectF(inner.left(), top + firstH + gap, inner.width(), secondH));
}

}  // namespace qorvi::module::trade::order_list
