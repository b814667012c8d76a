#include "app/module/utils/kline_chart/component/renderer/indicators/wmsr_renderer.h"

namespace qorvi::kline {

WMSRRenderer::WMSRRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index)
    : LinePaneRenderer(painter, indicator, index, spec()) {}

LinePaneRenderer::Spec WMSRRenderer::spec() {
  Spec spec;
  spec.title = QStringLiteral(" WMSR(14) ");
  spec.series = {{QStringLiteral("WR:"), 4}};
  spec.read = [](const KlineVO& p) -> std::optional<Values> {
    if (!p.wr) return std::nullopt;
    return Values{p.wr->r, kNaN, kNaN, kNaN};
  };
  return spec;
}

}  // namespace qorvi::kline
