// The view side of one chart: which slots are in view, zoom, the cross line and
// the display options handed to the painter, and the request of the shown
// data. One per chart, made by the chart when it prepares.
//
// Views read `state` freely and change it through `action`. "Notify" calls the
// owner's callback, which requests one repaint.
#pragma once

#include "app/module/utils/kline_chart/component/setting/chart_enums.h"
#include "app/module/utils/kline_chart/component/setting/kline_config.h"
#include "app/module/utils/kline_chart/model/kline_req.h"

#include <QPointF>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace qorvi::kline {

class StockChartModel final {
public:
  using SetState = std::function<void()>;

  struct _State {
    KLineConfig config;
    bool fullscreen = false;
    std::function<void(bool)> fullScreenHandler = [](bool) {};
    std::optional<double> preClose;
    // The day's limit-up and limit-down prices.
    std::optional<double> maxLimit;
    std::optional<double> minLimit;
    bool showPreCloseLine = true;
    bool showLatestPriceLine = true;
    bool showMaxMinValue = true;
    // Pressed pointers by the decimal text of their id: where each went down.
    std::map<QString, QPointF> tapDowns;
    bool crossLineFollowPrice = true;
    bool crossLineAutoClose = true;
    KlineReq klineReq;
    int windowSize = 20;
    int maxLength = 100;
    int minLengthLimit = 25;
    int startIndex = 0;
    int endIndex = 15;
    ElementStyle elementStyle = ElementStyle::solid;
    MainIndicator mainIndicator = MainIndicator::MA;
    std::vector<SecondaryIndicator> secondaryIndicators{SecondaryIndicator::MAVOL, SecondaryIndicator::MACD,
                                                        SecondaryIndicator::KDJ, SecondaryIndicator::RSI};
  };

  // The values `init` may overwrite; each one given replaces the state's.
  struct InitValues {
    std::optional<KlineReq> klineReq;
    std::optional<int> maxLength;
    std::optional<double> preClose;
    std::optional<bool> crossLineFollowPrice;
    std::optional<bool> crossLineAutoClose;
    std::optional<bool> showPreCloseLine;
    std::optional<bool> showLatestPriceLine;
    std::optional<bool> showMaxMinValue;
    std::optional<int> minLengthLimit;
    std::optional<int> startIndex;
    std::optional<int> endIndex;
    std::optional<ElementStyle> elementStyle;
    std::optional<MainIndicator> mainIndicator;
    std::optional<std::vector<SecondaryIndicator>> secondaryIndicators;
    std::optional<std::function<void(bool)>> fullScreenHandler;
    std::optional<bool> fullscreen;
  };

  class _Action final {
  public:
    explicit _Action(StockChartModel& model) : _model(model) {}

    // The loader's set-up after each load; no notification.
    void init(const InitValues& values);
    // The day's price limits; no notification.
    void setMaxLimit(std::optional<double> price);
    void setMinLimit(std::optional<double> price);
    // Notifies.
    void setPreClose(std::optional<double> price);
    // No notification.
    void setKlineReq(const KlineReq& req);
    // Forgets every pressed pointer; notifies.
    void clearTapDown();

  private:
    StockChartModel& _model;
  };

  StockChartModel(SetState setState, KlineReq klineReq, KLineConfig config = kDefaultKLineConfig);
  StockChartModel(const StockChartModel&) = delete;
  StockChartModel& operator=(const StockChartModel&) = delete;

  void notify() const {
    if (setState) setState();
  }

  SetState setState;
  _State state;
  _Action action{*this};
};

}  // namespace qorvi::kline
