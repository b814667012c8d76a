// A cell of the order list tables: one or two lines, each a text that
// shrinks to a smallest size and is then cut with an ellipsis; a line may
// open with an icon-font glyph (the order status) or the security's market
// badge. Painted; the table builds one per visible cell.
#pragma once

#include "app/widgets/table/grid_cell.h"

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <optional>

namespace qorvi::module::trade::order_list {

struct OrderCellLine {
  QString text;
  QColor color;
  qreal pixelSize = 15;
  // The text shrinks down to this size before it is cut.
  qreal minPixelSize = 12;
  int weight = 400;
  std::optional<char32_t> glyph;
  // A symbol whose market badge goes before the text.
  QString badgeSymbol;
};

class OrderListCell final : public table::CellElement {
public:
  OrderListCell(OrderCellLine first, std::optional<OrderCellLine> second, Qt::Alignment alignment, QMarginsF padding);

  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override;

  [[nodiscard]] const OrderCellLine& first() const { return _first; }
  [[nodiscard]] const std::optional<OrderCellLine>& second() const { return _second; }
  // The size the line's text is drawn at in `width`.
  [[nodiscard]] static qreal fittedPixelSize(const OrderCellLine& line, qreal width);

private:
  void paintLine(QPainter& painter, const OrderCellLine& line, const QRectF& box) const;

  OrderCellLine _first;
  std::optional<OrderCellLine> _second;
  Qt::Alignment _alignment;
  QMarginsF _padding;
};

}  // namespace qorvi::module::trade::order_list
