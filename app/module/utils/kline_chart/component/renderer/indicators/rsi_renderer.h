// The RSI pane: RSI over 6, 12 and 24 bars with dashed levels 70, 50 and 30 labelled in place of a y axis.
#pragma once

#include "app/module/utils/kline_chart/component/renderer/indicators/line_pane_renderer.h"

namespace qorvi::kline {

class RSIRenderer final : public LinePaneRenderer {
public:
  RSIRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index);

  [[nodiscard]] static Spec spec();
};

}  // namespace qorvi::kline
