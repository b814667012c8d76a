// The action controller of one chart, over its two view models. The chart
// creates it when it prepares and hands it to its surface and its owner.
#pragma once

#include "app/module/utils/kline_chart/component/event/kline_action_controller.h"

#include <memory>

namespace qorvi::kline {

class StockChartModel;
class StockPriceModel;

class KLineActionControllerImpl final : public KLineActionController {
public:
  static constexpr int kZoomStep = 3;

  KLineActionControllerImpl(StockChartModel& chartModel, StockPriceModel& priceModel);
  ~KLineActionControllerImpl() override;
  KLineActionControllerImpl(const KLineActionControllerImpl&) = delete;
  KLineActionControllerImpl& operator=(const KLineActionControllerImpl&) = delete;

  void zoomIn() override;
  void zoomOut() override;
  void recoverZoom() override;
  // One bar left, or the window one slot left when the line is in the first
  // slot; then checks load-more.
  void crossLineMoveLeft() override;
  // One bar right, or the window one slot right from the last slot; never
  // right of the last real bar.
  void crossLineMoveRight() override;
  // Older bars are asked for when startIndex ≤ clamp(⌊n × 0.2⌋, 50, 100).
  // The answer shifts the window by its length so the same bars stay in
  // view, but only while the chart still shows what it was asked for: after
  // a reload or a symbol change in between it is dropped.
  QCoro::Task<void> handleLoadMore() override;
  [[nodiscard]] std::pair<int, int> getStartEndIndex() const override;
  [[nodiscard]] double elementWidth() const override;
  [[nodiscard]] double yAxisWidth() const override;
  [[nodiscard]] int xIndexInData(double x, double w) const override;

  // The load-more threshold for a list of n bars.
  [[nodiscard]] static int loadMoreThreshold(int n);

private:
  [[nodiscard]] bool isTimeSharing() const;
  void rebuild() const;

  StockChartModel& _chart;
  StockPriceModel& _price;
  // Load-more answers check it before touching the models.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::kline
