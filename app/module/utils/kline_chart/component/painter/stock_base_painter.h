// The paint entry of a chart painter. A painter is built for every build of
// the chart and asks to be repainted always: every frame is painted whole.
#pragma once

#include <QSizeF>

class QPainter;

namespace qorvi::kline {

class StockBasePainter {
public:
  virtual ~StockBasePainter() = default;
  virtual void paint(QPainter& painter, QSizeF size) = 0;
  [[nodiscard]] virtual bool shouldRepaint() const { return true; }
};

}  // namespace qorvi::kline
