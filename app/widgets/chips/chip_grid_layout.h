// The geometry of a grid of chips: columns of equal width with a gap between
// them, cells of a fixed width-to-height ratio, rows with their own gap and
// no outer margin. The grid is only as high as its rows.
#pragma once

#include <QRectF>

namespace qorvi::ui {

struct ChipGridLayout {
  int count = 0;
  int columns = 1;
  qreal horizontalGap = 0;
  qreal verticalGap = 0;
  // Width ÷ height of a cell.
  qreal cellRatio = 1;

  [[nodiscard]] int rows() const;
  [[nodiscard]] QSizeF cellSize(qreal width) const;
  [[nodiscard]] QRectF cellRect(int index, qreal width) const;
  [[nodiscard]] qreal height(qreal width) const;
  // The cell under `point`; -1 in a gap or outside.
  [[nodiscard]] int hitTest(QPointF point, qreal width) const;
};

}  // namespace qorvi::ui
