// The KDJ pane: K, D and J (9, 3, 3) with dashed levels 80, 50 and 20 labelled in place of a y axis; a candle gives points only when all three are numbers.
#pragma once

#include "app/module/utils/kline_chart/component/renderer/indicators/line_pane_renderer.h"

namespace qorvi::kline {

class KDJRenderer final : public LinePaneRenderer {
public:
  KDJRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index);

  [[nodiscard]] static Spec spec();
};

}  // namespace qorvi::kline
