// The DMI pane: PDI, MDI, ADX and ADXR (14, 6); a candle without the record shows "--" in the legend.
#pragma once

#include "app/module/utils/kline_chart/component/renderer/indicators/line_pane_renderer.h"

namespace qorvi::kline {

class DMIRenderer final : public LinePaneRenderer {
public:
  DMIRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index);

  [[nodiscard]] static Spec spec();
};

}  // namespace qorvi::kline
