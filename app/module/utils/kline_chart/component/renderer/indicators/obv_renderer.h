// The OBV pane: On-balance volume, its legend in magnitude units (25.000万).
#pragma once

#include "app/module/utils/kline_chart/component/renderer/indicators/line_pane_renderer.h"

namespace qorvi::kline {

class OBVRenderer final : public LinePaneRenderer {
public:
  OBVRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index);

  [[nodiscard]] static Spec spec();
};

}  // namespace qorvi::kline
