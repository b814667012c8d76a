// The pulsing dot on the latest time-sharing point, painted over the chart by
// a second painter. Its state (when to show it, and in which colour) belongs
// to the chart component.
#pragma once

#include "app/module/utils/kline_chart/component/painter/stock_base_painter.h"

#include <QColor>
#include <functional>

namespace qorvi::kline {

class StockCandlePainter;

class BreathingLightPainter final : public StockBasePainter {
public:
  // `shouldPaint` is the owning state's answer to the repaint test.
  BreathingLightPainter(const StockCandlePainter& painter, std::function<bool()> shouldPaint, QColor color);

  // A dot of radius 3 at the latest point's slot centre and price; nothing
  // without a latest price or a place for it.
  void paint(QPainter& painter, QSizeF size) override;
  [[nodiscard]] bool shouldRepaint() const override { return _shouldPaint && _shouldPaint(); }

  // The state's test: the latest price is a number that differs from the one
  // before it, its y lies within the main grid, the window is not empty, and
  // later slots remain after the latest point (the day is still trading).
  [[nodiscard]] static bool shouldPaint(const StockCandlePainter& painter, double latestPrice,
                                        double previousLatestPrice);

private:
  const StockCandlePainter& _painter;
  std::function<bool()> _shouldPaint;
  QColor _color;
};

}  // namespace qorvi::kline
