// The chart's water mark: the mark of the application's icon font, centred
// in the main grid, kept in the render cache for as long as the canvas width
// and the main height stay the same.
#pragma once

#include <QSizeF>

class QPainter;

namespace qorvi::kline {

class StockCandlePainter;

class KLineWatermark {
public:
  static void draw(QPainter& painter, QSizeF size, const StockCandlePainter& candlePainter);
};

}  // namespace qorvi::kline
