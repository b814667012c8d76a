#include "app/module/utils/kline_chart/indicator/indicator_type.h"

namespace qorvi::kline::indicator {

QString toString(IndicatorType type) { return utils::enumText(type); }

std::optional<IndicatorType> indicatorTypeOf(profile::ChartIndex index) {
  using profile::ChartIndex;
  switch (index) {
    case ChartIndex::ma: return IndicatorType::ma;
    case ChartIndex::boll: return IndicatorType::boll;
    case ChartIndex::ema: return IndicatorType::ema;
    case ChartIndex::sar: return IndicatorType::sar;
    case ChartIndex::mavol: return IndicatorType::mavol;
    case ChartIndex::macd: return IndicatorType::macd;
    case ChartIndex::kdj: return IndicatorType::kdj;
    case ChartIndex::rsi: return IndicatorType::rsi;
    case ChartIndex::dmi: return IndicatorType::dmi;
    case ChartIndex::wr: return IndicatorType::wr;
    case ChartIndex::obv: return IndicatorType::obv;
    case ChartIndex::amount: return std::nullopt;
  }
  return std::nullopt;
}

std::vector<IndicatorType> indicatorTypesOf(const std::vector<profile::ChartIndex>& indices) {
  std::vector<IndicatorType> out;
  out.reserve(indices.size());
  for (auto index : indices) {
    if (auto type = indicatorTypeOf(index)) out.push_back(*type);
  }
  return out;
}

}  // namespace qorvi::kline::indicator
