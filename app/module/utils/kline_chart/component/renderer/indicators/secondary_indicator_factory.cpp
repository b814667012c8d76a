#include "app/module/utils/kline_chart/component/renderer/indicators/secondary_indicator_factory.h"

#include "app/module/utils/kline_chart/component/renderer/indicators/dmi_renderer.h"
#include "app/module/utils/kline_chart/component/renderer/indicators/kdj_renderer.h"
#include "app/module/utils/kline_chart/component/renderer/indicators/macd_renderer.h"
#include "app/module/utils/kline_chart/component/renderer/indicators/mavol_renderer.h"
#include "app/module/utils/kline_chart/component/renderer/indicators/obv_renderer.h"
#include "app/module/utils/kline_chart/component/renderer/indicators/rsi_renderer.h"
#include "app/module/utils/kline_chart/component/renderer/indicators/wmsr_renderer.h"

namespace qorvi::kline {

namespace {

template <class Renderer>
SecondaryIndicatorFactory::Builder builder() {
  return [](StockCandlePainter& painter, SecondaryIndicator indicator, int index) {
    return std::make_unique<Renderer>(painter, indicator, index);
  };
}

}  // namespace

SecondaryIndicatorFactory::SecondaryIndicatorFactory()
    : _builders{{SecondaryIndicator::MAVOL, builder<MAVOLRenderer>()}, {SecondaryIndicator::MACD, builder<MACDRenderer>()},
                {SecondaryIndicator::KDJ, builder<KDJRenderer>()},     {SecondaryIndicator::RSI, builder<RSIRenderer>()},
                {SecondaryIndicator::DMI, builder<DMIRenderer>()},     {SecondaryIndicator::OBV, builder<OBVRenderer>()},
                {SecondaryIndicator::WMSR, builder<WMSRRenderer>()}} {}

std::unique_ptr<StockIndicatorRenderer> SecondaryIndicatorFactory::build(StockCandlePainter& painter,
                                                                         SecondaryIndicator indicator,
                                                                         int index) const {
  const auto it = _builders.find(indicator);
  if (it == _builders.end()) return nullptr;
  return it->second(painter, indicator, index);
}

}  // namespace qorvi::kline
