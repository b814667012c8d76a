// A renderer draws one area of the chart (the main area or a pane) for the
// painter that owns it, reading all geometry through that painter.
#pragma once

#include <QSizeF>

class QPainter;

namespace qorvi::kline {

class StockBaseRenderer {
public:
  virtual ~StockBaseRenderer() = default;

  virtual void prepare(QPainter& painter, QSizeF size) = 0;
  virtual void renderBackground(QPainter& painter, QSizeF size) = 0;
  virtual void renderGrid(QPainter& painter, QSizeF size) = 0;
  virtual void renderChart(QPainter& painter, QSizeF size) = 0;
  virtual void renderXAxis(QPainter& painter, QSizeF size) = 0;
  virtual void renderYAxis(QPainter& painter, QSizeF size) = 0;
  virtual void renderCrossLine(QPainter& painter, QSizeF size) = 0;
  virtual void renderTopText(QPainter& painter, QSizeF size) = 0;
  virtual void renderMaxText(QPainter& painter, QSizeF size) = 0;
  virtual void renderMinText(QPainter& painter, QSizeF size) = 0;

  // The legend, the body and the extreme labels, in this order.
  void renderElements(QPainter& painter, QSizeF size) {
    renderTopText(painter, size);
    renderChart(painter, size);
    renderMaxText(painter, size);
    renderMinText(painter, size);
  }
};

}  // namespace qorvi::kline
