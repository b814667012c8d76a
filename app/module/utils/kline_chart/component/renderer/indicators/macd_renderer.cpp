#include "app/module/utils/kline_chart/component/renderer/indicators/macd_renderer.h"

#include "app/module/utils/kline_chart/component/painter/stock_candle_painter.h"

#include <QPainter>
#include <cmath>
#include <utility>
#include <vector>

namespace qorvi::kline {

namespace {

constexpr std::size_t kDif = 0;
constexpr std::size_t kDea = 1;
constexpr std::size_t kHistogram = 2;

}  // namespace

MACDRenderer::MACDRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index)
    : LinePaneRenderer(painter, indicator, index, spec()) {}

LinePaneRenderer::Spec MACDRenderer::spec() {
  Spec spec;
  spec.title = QStringLiteral(" MACD(12,26,9) ");
  spec.series = {{QStringLiteral("DIF:"), 1}, {QStringLiteral(" DEA:"), 2}, {QStringLiteral(" MACD:"), 3}};
  spec.read = [](const KlineVO& p) -> std::optional<Values> {
    if (!p.macd) return std::nullopt;
    return Values{p.macd->diff, p.macd->dea, p.macd->macd, kNaN};
  };
  spec.macdRange = true;
  return spec;
}

void MACDRenderer::drawElements(QPainter& painter) {
  if (!hasRange()) return;
  const StockCandlePainter& p = this->painter();
  const double zero = toCanvasY(0);
  QPen pen;
  pen.setWidthF(p.lineWidth());
  pen.setCapStyle(Qt::FlatCap);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Rising and falling bars in one call each: a pen change per bar costs more than the bar.
  std::vector<QLineF> rising;
  std::vector<QLineF> falling;
  const YScale toY = yScale();
  for (const Entry& e : records()) {
    const double v = e.values[kHistogram];
    if (std::isnan(v)) continue;
    const double x = e.slot * p.elementWidth() + p.elementWidth() / 2;
    const double y = toY(v);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(zero)) continue;
    // 0 counts as a fall.
    (v > 0 ? rising : falling).emplace_back(QPointF(x, zero), QPointF(x, y));
  }
  for (const auto& [bars, color] : {std::pair{&rising, p.theme().riseColor}, std::pair{&falling, p.theme().fallColor}}) {
    if (bars->empty()) continue;
    pen.setColor(color);
    painter.setPen(pen);
    painter.drawLines(bars->data(), int(bars->size()));
  }
  // The lines follow the candles that have a histogram value.
  const auto hasHistogram = [](const Entry& e) { return !std::isnan(e.values[kHistogram]); };
  drawSeries(painter, seriesPoints(kDif, hasHistogram), lineColor(1));
  drawSeries(painter, seriesPoints(kDea, hasHistogram), lineColor(2));
}

}  // namespace qorvi::kline
