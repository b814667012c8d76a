// How one element is to be painted: colour, fill or outline, stroke width.
#pragma once

#include <QColor>
#include <QPen>

namespace qorvi::kline {

enum class PaintingStyle { fill, stroke };

struct Paint {
  QColor color;
  PaintingStyle style = PaintingStyle::fill;
  double strokeWidth = 0;

  // A pen of this paint, flat caps.
  [[nodiscard]] QPen pen() const {
    QPen p(color);
    p.setWidthF(strokeWidth);
    p.setCapStyle(Qt::FlatCap);
    return p;
  }
};

}  // namespace qorvi::kline
