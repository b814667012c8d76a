#include "app/widgets/table/grid_cell.h"

namespace qorvi::table {

GridCell GridCell::ofText(QString text, QColor color, qreal pixelSize, Qt::Alignment alignment, QMarginsF padding,
                          int weight) {
  GridCell c;
  c.kind = Kind::text;
  c.text = std::move(text);
  c.color = color;
  c.pixelSize = pixelSize;
  c.alignment = alignment;
  c.padding = padding;
  c.weight = weight;
  return c;
}

GridCell GridCell::ofNumber(QString text, QColor color, qreal pixelSize, QMarginsF padding, int weight) {
  GridCell c = ofText(std::move(text), color, pixelSize, Qt::AlignRight | Qt::AlignVCenter, padding, weight);
  c.kind = Kind::number;
  return c;
}

GridCell GridCell::ofGlyph(char32_t glyph, QColor color, qreal pixelSize, Qt::Alignment alignment) {
  GridCell c;
  c.kind = Kind::glyph;
  c.glyph = glyph;
  c.color = color;
  c.pixelSize = pixelSize;
  c.alignment = alignment;
  return c;
}

GridCell GridCell::ofSvg(QString path, QColor color, qreal size, Qt::Alignment alignment) {
  GridCell c;
  c.kind = Kind::svg;
  c.text = std::move(path);
  c.color = color;
  c.pixelSize = size;
  c.alignment = alignment;
  return c;
}

GridCell GridCell::ofElement(std::shared_ptr<const CellElement> element) {
  GridCell c;
  c.kind = Kind::element;
  c.element = std::move(element);
  return c;
}

}  // namespace qorvi::table
