#include "app/module/utils/kline_chart/component/renderer/indicators/rsi_renderer.h"

namespace qorvi::kline {

RSIRenderer::RSIRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index)
    : LinePaneRenderer(painter, indicator, index, spec()) {}

LinePaneRenderer::Spec RSIRenderer::spec() {
  Spec spec;
  spec.title = QStringLiteral(" RSI(6,12,24) ");
  spec.series = {{QStringLiteral("RSI1:"), 1}, {QStringLiteral(" RSI2:"), 2}, {QStringLiteral(" RSI3:"), 3}};
  spec.read = [](const KlineVO& p) -> std::optional<Values> {
    if (!p.rsi) return std::nullopt;
    return Values{p.rsi->rsi1, p.rsi->rsi2, p.rsi->rsi3, kNaN};
  };
  spec.levels = Levels{{70, 50, 30}, 12, std::nullopt};
  return spec;
}

}  // namespace qorvi::kline
