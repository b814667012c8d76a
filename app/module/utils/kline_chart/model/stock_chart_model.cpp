#include "app/module/utils/kline_chart/model/stock_chart_model.h"

namespace qorvi::kline {

StockChartModel::StockChartModel(SetState setState, KlineReq klineReq, KLineConfig config)
    : setState(std::move(setState)) {
  state.config = config;
  state.klineReq = std::move(klineReq);
}

void StockChartModel::_Action::init(const InitValues& values) {
  auto& s = _model.state;
  auto take = [](auto& field, const auto& value) {
    if (value) field = *value;
  };
  take(s.klineReq, values.klineReq);
  take(s.maxLength, values.maxLength);
  if (values.preClose) s.preClose = *values.preClose;
  take(s.crossLineFollowPrice, values.crossLineFollowPrice);
  take(s.crossLineAutoClose, values.crossLineAutoClose);
  take(s.showPreCloseLine, values.showPreCloseLine);
  take(s.showLatestPriceLine, values.showLatestPriceLine);
  take(s.showMaxMinValue, values.showMaxMinValue);
  take(s.minLengthLimit, values.minLengthLimit);
  take(s.startIndex, values.startIndex);
  take(s.endIndex, values.endIndex);
  take(s.elementStyle, values.elementStyle);
  take(s.mainIndicator, values.mainIndicator);
  take(s.secondaryIndicators, values.secondaryIndicators);
  take(s.fullScreenHandler, values.fullScreenHandler);
  take(s.fullscreen, values.fullscreen);
}

void StockChartModel::_Action::setMaxLimit(std::optional<double> price) { _model.state.maxLimit = price; }

void StockChartModel::_Action::setMinLimit(std::optional<double> price) { _model.state.minLimit = price; }

void StockChartModel::_Action::setPreClose(std::optional<double> price) {
  _model.state.preClose = price;
  _model.notify();
}

void StockChartModel::_Action::setKlineReq(const KlineReq& req) { _model.state.klineReq = req; }

void StockChartModel::_Action::clearTapDown() {
  _model.state.tapDowns.clear();
  _model.notify();
}

}  // namespace qorvi::kline
