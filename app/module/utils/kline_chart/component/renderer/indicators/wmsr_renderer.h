// The WMSR pane: Williams %R over 14 bars.
#pragma once

#include "app/module/utils/kline_chart/component/renderer/indicators/line_pane_renderer.h"

namespace qorvi::kline {

class WMSRRenderer final : public LinePaneRenderer {
public:
  WMSRRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index);

  [[nodiscard]] static Spec spec();
};

}  // namespace qorvi::kline
