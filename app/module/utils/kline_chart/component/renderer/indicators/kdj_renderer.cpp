#include "app/module/utils/kline_chart/component/renderer/indicators/kdj_renderer.h"

namespace qorvi::kline {

KDJRenderer::KDJRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index)
    : LinePaneRenderer(painter, indicator, index, spec()) {}

LinePaneRenderer::Spec KDJRenderer::spec() {
  Spec spec;
  spec.title = QStringLiteral(" KDJ(9,3,3) ");
  spec.series = {{QStringLiteral("K:"), 1}, {QStringLiteral(" D:"), 2}, {QStringLiteral(" J:"), 3}};
  spec.read = [](const KlineVO& p) -> std::optional<Values> {
    if (!p.kdj) return std::nullopt;
    return Values{p.kdj->k, p.kdj->d, p.kdj->j, kNaN};
  };
  spec.allOrNone = true;
  spec.levels = Levels{{80, 50, 20}, 13, 8};
  return spec;
}

}  // namespace qorvi::kline
