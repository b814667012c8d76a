#include "app/module/utils/kline_chart/component/renderer/indicators/obv_renderer.h"

namespace qorvi::kline {

OBVRenderer::OBVRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index)
    : LinePaneRenderer(painter, indicator, index, spec()) {}

LinePaneRenderer::Spec OBVRenderer::spec() {
  Spec spec;
  spec.series = {{QStringLiteral("OBV:"), 1}};
  spec.read = [](const KlineVO& p) -> std::optional<Values> {
    if (!p.obv) return std::nullopt;
    return Values{p.obv->obv, kNaN, kNaN, kNaN};
  };
  spec.unitNumbers = true;
  spec.noSuffix = false;
  return spec;
}

}  // namespace qorvi::kline
