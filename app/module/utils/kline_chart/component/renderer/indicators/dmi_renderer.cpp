#include "app/module/utils/kline_chart/component/renderer/indicators/dmi_renderer.h"

namespace qorvi::kline {

DMIRenderer::DMIRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index)
    : LinePaneRenderer(painter, indicator, index, spec()) {}

LinePaneRenderer::Spec DMIRenderer::spec() {
  Spec spec;
  spec.title = QStringLiteral(" DMI(14,6) ");
  spec.series = {{QStringLiteral("PDI:"), 1}, {QStringLiteral(" MDI:"), 2}, {QStringLiteral(" ADX:"), 3},
                 {QStringLiteral(" ADXR:"), 4}};
  spec.read = [](const KlineVO& p) -> std::optional<Values> {
    if (!p.dmi) return std::nullopt;
    return Values{p.dmi->pdi, p.dmi->mdi, p.dmi->adx, p.dmi->adxr};
  };
  spec.missingValue = kNaN;
  return spec;
}

}  // namespace qorvi::kline
