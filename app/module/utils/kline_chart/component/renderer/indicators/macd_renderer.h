// The MACD pane (12, 26, 9): the histogram in rise and fall colours from the
// zero line, then the DIF and DEA lines; its scale pads the spread by a tenth.
#pragma once

#include "app/module/utils/kline_chart/component/renderer/indicators/line_pane_renderer.h"

namespace qorvi::kline {

class MACDRenderer final : public LinePaneRenderer {
public:
  MACDRenderer(StockCandlePainter& painter, SecondaryIndicator indicator, int index);

  void drawElements(QPainter& painter) override;

  [[nodiscard]] static Spec spec();
};

}  // namespace qorvi::kline
