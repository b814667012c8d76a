#include "app/module/utils/kline_chart/component/painter/breathing_light_painter.h"

#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"
#include "app/module/utils/kline_chart/component/renderer/stock_main_renderer.h"

#include <QPainter>
#include <cmath>

namespace qorvi::kline {

BreathingLightPainter::BreathingLightPainter(const StockCandlePainter& painter, std::function<bool()> shouldPaint,
                                             QColor color)
    : _painter(painter), _shouldPaint(std::move(shouldPaint)), _color(std::move(color)) {}

void BreathingLightPainter::paint(QPainter& painter, QSizeF /*size*/) {
  const double price = _painter.latestPrice();
  if (std::isnan(price)) return;
  const int index = _painter.latestIndex();
  if (index < 0) return;
  const double y = _painter.mainRenderer().toCanvasY(price);
  const double x = _painter.elementCenter(index);
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  QColor solid = _color;
  solid.setAlpha(255);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(solid);
  painter.drawEllipse(QPointF(_painter.yAxisWidth() + x, y), 3, 3);
}

bool BreathingLightPainter::shouldPaint(const StockCandlePainter& painter, double latestPrice,
                                        double previousLatestPrice) {
  if (std::isnan(latestPrice) || painter.visibleData().empty()) return false;
  // No previous price counts as the same price.
  if (std::isnan(previousLatestPrice) || latestPrice == previousLatestPrice) return false;
  const StockMainRenderer& main = painter.mainRenderer();
  const double y = main.toCanvasY(latestPrice);
  if (!(y >= main.gridTopY() && y <= painter.mainHeight())) return false;
  return painter.latestIndex() != int(painter.visibleData().size()) - 1;
}

}  // namespace qorvi::kline
