#include "app/widgets/chips/chip_grid_layout.h"

#include <algorithm>

namespace qorvi::ui {

int ChipGridLayout::rows() const {
  const int n = std::max(columns, 1);
  return (count + n - 1) / n;
}

QSizeF ChipGridLayout::cellSize(qreal width) const {
  const int n = std::max(columns, 1);
  const qreal w = std::max<qreal>(0, (width - (n - 1) * horizontalGap) / n);
  return {w, cellRatio > 0 ? w / cellRatio : 0};
}

QRectF ChipGridLayout::cellRect(int index, qreal width) const {
  const int n = std::max(columns, 1);
  const QSizeF cell = cellSize(width);
  const int row = index / n;
  const int column = index % n;
  return {QPointF(column * (cell.width() + horizontalGap), row * (cell.height() + verticalGap)), cell};
}

qreal ChipGridLayout::height(qreal width) const {
  const int r = rows();
  if (r == 0) return 0;
  return r * cellSize(width).height() + (r - 1) * verticalGap;
}

int ChipGridLayout::hitTest(QPointF point, qreal width) const {
  for (int i = 0; i < count; ++i) {
    if (cellRect(i, width).contains(point)) return i;
  }
  return -1;
}

}  // namespace qorvi::ui
